// SPDX-License-Identifier: MIT
// What every access-table dialog shares: the title panel, the row of six buttons (OK, Cancel,
// Delete Row, Insert Row, Copy Row, Paste Row) acting on the table of the visible page, the
// per-table copied flags over the programme's row clipboard, the table options of the
// settings, and OK as check, then save, then close. A dialog adds its pages and tables, its
// checks, its file and the follow-ups its tables need after an edit.
#pragma once

#include "common/file_io.h"
#include "common/file_read.h"
#include "common/table_grid.h"
#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class Messages;
class Prompter;
class QPushButton;
class TableGridView;
class TitlePanel;
struct Settings;

class AccessTableDialog : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AccessTableDialog)

public:
    // Catalogue numbers of the dialog's texts: caption, description line, the six captions
    // (OK, Cancel, Delete, Insert, Copy, Paste) and their six hints.
    struct Texts {
        int caption;
        int description;
        int firstButtonCaption;
        int firstButtonHint;
    };

    // messages, settings, prompter and rowClipboard belong to the programme and outlive the
    // dialog; settings gives the two table options at every showing.
    AccessTableDialog(const Messages &messages, const Settings &settings, Prompter &prompter,
                      QStringList &rowClipboard, Texts texts, int width, int height, QWidget *parent = nullptr);

    void Set_Lang() override;

    TitlePanel *titlePanel() const { return m_title; }

    // At the next showing only, once the file is read: the page of table index (in the order
    // the tables were added) in view and its data row (1 for the first) the current one.
    void showRowAtNextShowing(int index, int row);
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_DelRow = nullptr;
    QPushButton *Btn_InsRow = nullptr;
    QPushButton *Btn_CopyRow = nullptr;
    QPushButton *Btn_PasteRow = nullptr;

public slots:
    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();

protected:
    // The area between the title panel and the buttons, where the dialog puts its pages.
    [[nodiscard]] QRect pageArea() const;
    // Lays the six buttons out left to right in their caption order (OK, Cancel, Delete,
    // Insert, Copy, Paste), each width x 28 pixels, the first at left, gap pixels apart.
    void placeButtonsInRow(int left, int width, int gap);
    // Tells the user what a showing's read of the file left out or could not load: a warning
    // for rows beyond the tables, an error for a file that gives empty tables; nothing when the
    // file was loaded or is missing.
    void tellLoadProblem(const ReadOutcome &outcome);
    // Registers a table; tables are numbered in the order they are added.
    void addTable(TableGridView *view);
    [[nodiscard]] TableGridView *table(int index) const { return m_tables.at(index); }
    [[nodiscard]] int tableCount() const { return int(m_tables.size()); }

    // The table of the visible page.
    [[nodiscard]] virtual int visibleTable() const = 0;
    // Brings the page of table index into view.
    virtual void showTable(int index) = 0;
    // The text of the delete question, the row number follows it.
    [[nodiscard]] virtual QString deleteQuestion() const = 0;
    // The first broken rule as the error box shows it, or nothing.
    [[nodiscard]] virtual std::optional<QString> Controllo_dati() const = 0;
    // Writes the file anew from the tables.
    [[nodiscard]] virtual FileResult saveTables() = 0;
    // Runs after a row was deleted, inserted or pasted in table index (a recompute, say).
    virtual void rowsChanged(int index) { Q_UNUSED(index); }

    // The showing: the options applied and the copied flags cleared; then the dialog's
    // loadTables(), which resets the tables and reads the file.
    void FormShow() final;
    virtual void loadTables() = 0;
    [[nodiscard]] QWidget *initialFocus() const override;

    const Messages &m_messages;
    Prompter &m_prompter;

private:
    // Row of the current cell of table index, 1 when none.
    [[nodiscard]] int currentRow(int index) const;
    void refresh(int index);

    const Settings &m_settings;
    QStringList &m_rowClipboard;
    Texts m_texts;
    TitlePanel *m_title = nullptr;
    QList<TableGridView *> m_tables;
    CopiedFlags m_copied{0};
    std::optional<std::pair<int, int>> m_rowToShow; // table index, data row
};
