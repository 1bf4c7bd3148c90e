// SPDX-License-Identifier: MIT
// The dialog that creates a new project folder.
#pragma once

#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"


class Messages;
class Prompter;
class QLabel;
class QLineEdit;

class TFNew_Project final : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFNew_Project)
public:
    // projectsDir: the workspace's PROJECTS folder, where the new project's folder is made.
    // The catalogue and the folder text are read at each use and must outlive the dialog.
    TFNew_Project(const Messages &messages, const QString &projectsDir, Prompter &prompter,
                  QWidget *parent = nullptr);

    void Set_Lang() override;

    // The name of the project created at this showing, as typed; empty until OK creates one.
    [[nodiscard]] const QString &createdName() const { return m_createdName; }

    QLineEdit *E_New_Proj = nullptr;

public slots:
    // Creates the project's folders; on success keeps the name and closes with OK, else tells why.
    void Btn_OKClick();

protected:
    // Empties the name box for a new name.
    void FormShow() override;
    [[nodiscard]] QWidget *initialFocus() const override;

private:

    const Messages &m_messages;
    const QString &m_projectsDir;
    Prompter &m_prompter;
    QString m_createdName;
    TitlePanel *m_header = nullptr;
    DialogButtons m_buttons;
    QLabel *m_label1 = nullptr;
};
