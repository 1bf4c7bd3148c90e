// SPDX-License-Identifier: MIT
// The window of the project check: the warnings of the open project's files, one line each,
// and the map of the data memory under them. It reads the files at every showing and on
// refresh(); a double click on a warning or a click on a used byte asks for that table row.
#pragma once

#include "analysis/project_check.h"
#include "widgets/dialog_frame.h"

class ByteMapView;
class QLabel;
class QPrinter;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct ProjectFiles;

class ProjectCheckWindow final : public FramedDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectCheckWindow)
public:
    // files gives the paths at every showing; it belongs to the programme and outlives the window.
    explicit ProjectCheckWindow(const ProjectFiles &files, QWidget *parent = nullptr);

    // Reads the files again and shows what they give.
    void refresh();
    [[nodiscard]] const ProjectCheck &check() const { return m_check; }

    // Prints the map on the first page and the warnings after it.
    void printOn(QPrinter &printer) const;

    QLabel *L_Summary = nullptr;
    QTreeWidget *LV_Warnings = nullptr;
    ByteMapView *Map = nullptr;
    QPushButton *Btn_Print = nullptr;
    QPushButton *Btn_Close = nullptr;

signals:
    // The user asks to see this row in its table.
    void openRow(RowRef row);

protected:
    void FormShow() override;

private:
    void Btn_PrintClick();
    void warningActivated(QTreeWidgetItem *item);
    void byteClicked(DataArea area, int byte);

    const ProjectFiles &m_files;
    ProjectCheck m_check;
};
