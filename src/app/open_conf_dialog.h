// SPDX-License-Identifier: MIT
// The dialog that lists the existing projects and hands back the chosen name.
#pragma once

#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"

#include <QStringList>

class Messages;
struct ProjectState;
class QLabel;
class QListWidget;

class TFOpenConf final : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFOpenConf)
public:
    // projectsDir: the workspace's PROJECTS folder, listed at each showing; project: the open
    // project, whose name is chosen first. All three are read at each use and must outlive the dialog.
    TFOpenConf(const Messages &messages, const QString &projectsDir, const ProjectState &project,
               QWidget *parent = nullptr);

    void Set_Lang() override;

    // Fills SL with the project folders.
    void Load_Existing_Configuration();

    QStringList SL;     // project names found at the last showing
    QString Name_Conf;  // the name handed back; kept between showings
    QListWidget *ListBox1 = nullptr;

public slots:
    void ListBox1Click();

protected:
    // Lists the project folders and chooses the open project, else the first.
    void FormShow() override;
    [[nodiscard]] QWidget *initialFocus() const override;

private:

    const Messages &m_messages;
    const QString &m_projectsDir;
    const ProjectState &m_project;
    TitlePanel *m_header = nullptr;
    DialogButtons m_buttons;
    QLabel *m_label1 = nullptr;
};
