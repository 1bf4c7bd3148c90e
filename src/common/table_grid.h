// SPDX-License-Identifier: MIT
// The access tables as plain values: rows of text cells, the used part, the row routines
// behind the Delete, Insert, Copy and Paste buttons, the Enter-key field jump and the
// "Error row " report. No widgets: the table dialogs, the command-line tool and the tests
// share these, and an undo command can wrap each row routine.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Shape of one access table. Columns 1 to lastColumn hold data; column 0 (the row
// numbers) and row 0 (the titles) belong to the view, not to the value.
struct TableDescription {
    int lastColumn = 0;        // data columns 1 to lastColumn
    int Row_Capacity = 0;      // data rows 1 to Row_Capacity
    int Key_Column = 1;        // the used part ends at the first row with this cell blank
    QList<int> checkBoxColumns; // columns whose cells hold "Y" or "N"
    QString enableText;        // column 1 after a reset ("Y" in the IO-Link tables; empty for none)
    bool enable_default = false; // Insert Row puts enableText in column 1 (tables with an Enable box)

    [[nodiscard]] bool isCheckBoxColumn(int column) const { return checkBoxColumns.contains(column); }

    friend bool operator==(const TableDescription &, const TableDescription &) = default;
};

// One access table's cells, rows 1 to Row_Capacity by columns 1 to lastColumn, stored row
// after row in one implicitly shared list: copying a 512-row table is one reference count,
// the first edit of a copy detaches it once.
class TableGrid
{
public:
    // A table with no rows and no columns.
    TableGrid() = default;
    // A table of the description's shape, in its reset state.
    explicit TableGrid(const TableDescription &description);

    [[nodiscard]] const TableDescription &description() const { return m_description; }
    [[nodiscard]] int rowCapacity() const { return m_description.Row_Capacity; }
    [[nodiscard]] int lastColumn() const { return m_description.lastColumn; }

    // True for row 1 to rowCapacity(); true for column 1 to lastColumn().
    [[nodiscard]] bool isDataRow(int row) const { return row >= 1 && row <= rowCapacity(); }
    [[nodiscard]] bool isDataColumn(int column) const { return column >= 1 && column <= lastColumn(); }

    // Every cell empty, then the description's enableText in column 1 of every row.
    void reset();

    // Text of a cell; empty outside the data rows and columns.
    [[nodiscard]] QString cell(int row, int column) const;
    // Sets a cell's text as typed; does nothing outside the data rows and columns.
    void setCell(int row, int column, const QString &text);

    // Columns 1 to lastColumn of a row, in order; empty outside the data rows.
    [[nodiscard]] QStringList row(int row) const;
    // Row takes cells in column order: missing trailing cells keep their text, extra cells
    // are ignored; does nothing outside the data rows.
    void setRow(int row, const QStringList &cells);
    // Row i + 1 takes rows[i] as setRow does; rows beyond the capacity are ignored.
    void setRows(const QList<QStringList> &rows);

    friend bool operator==(const TableGrid &, const TableGrid &) = default;

private:
    friend void Grid_Delete_Row(int row, TableGrid &table);
    friend void Grid_Insert_Row(int row, TableGrid &table, bool enable_default);

    // Columns 1 to lastColumn of a data row emptied, then enableText in column 1 when withEnable.
    void clearRow(int row, bool withEnable);
    [[nodiscard]] qsizetype index(int row, int column) const
    {
        return qsizetype(row - 1) * lastColumn() + (column - 1);
    }

    TableDescription m_description;
    QStringList m_cells; // Row_Capacity * lastColumn texts, row 1 first
};

// Number of rows in the used part: the rows before the first whose Key_Column cell is empty
// after trimming blanks and control characters; all rows when there is none.
[[nodiscard]] int usedRowCount(const TableGrid &table);
// The used rows, each as columns 1 to lastColumn in order (what a table file holds).
[[nodiscard]] QList<QStringList> usedRows(const TableGrid &table);

// Delete Row: rows below row move up one, the last row is emptied (no enableText).
// Does nothing outside the data rows. The dialog runs the table's follow-up afterwards
// (the IO-Link process data tables recompute their positions).
void Grid_Delete_Row(int row, TableGrid &table);

// Insert Row: row and the rows below it move down one, the last row's texts are lost; row is
// emptied and, when enable_default is true, gets the description's enableText in column 1.
// Does nothing outside the data rows.
void Grid_Insert_Row(int row, TableGrid &table, bool enable_default);

// Copy Row: clipboard (the programme's Row_Clipboard) is emptied and receives columns 1 to
// lastColumn of row; it stays empty for a row outside the data rows.
void Grid_Copy_Row(const TableGrid &table, int row, QStringList &clipboard);

// What Paste Row does next. The values are the catalogue numbers of the message to show.
enum class PasteDecision {
    PasteNow = 0,            // paste without asking
    AskOverwrite = 1500,     // "Row Already used. Do you want to overwrite the values?"; paste after Yes only
    RefuseWrongWidth = 1501, // "Error in the Copy values!!! ...": the clipboard does not fit the table
    RefuseNotCopied = 1502,  // "Error!!! Copy a valid row before Paste it": nothing copied in this table
};

// Catalogue number of the message a decision shows; 0 for PasteNow.
[[nodiscard]] constexpr int pasteMessageNumber(PasteDecision decision)
{
    return static_cast<int>(decision);
}

// Paste Row, first step: refuse when nothing was copied in this table since the dialog was
// shown (copied_here false), then when the clipboard is not lastColumn texts long; ask first
// when a cell of row outside the check-box columns is non-blank after trimming. Changes nothing.
[[nodiscard]] PasteDecision Grid_Paste_Row(const TableGrid &table, int row, bool copied_here,
                                           const QStringList &clipboard);

// Paste Row, second step (after PasteNow, or AskOverwrite answered Yes): columns 1 to
// lastColumn of row take the clipboard's texts unchecked. Does nothing outside the data rows
// or when the clipboard is not lastColumn texts long.
void pasteRow(TableGrid &table, int row, const QStringList &clipboard);

// The Copied_Flag of each table of one dialog (tables 0 to count - 1): set for the table
// whose row was copied last while the dialog was open. Indices outside the range are ignored.
class CopiedFlags
{
public:
    explicit CopiedFlags(int tableCount);

    // After Copy Row in table: its flag set, every other flag cleared.
    void setCopiedIn(int table);
    // The copied_here of Paste Row in table.
    [[nodiscard]] bool copiedHere(int table) const;
    // At every showing of the dialog: a row copied before can no longer be pasted.
    void clearAll();
    [[nodiscard]] int tableCount() const { return int(m_flags.size()); }

private:
    QList<bool> m_flags;
};

// A cell of a table, row 1 to Row_Capacity, column 1 to last.
struct GridCell {
    int row = 1;
    int column = 1;

    friend bool operator==(const GridCell &, const GridCell &) = default;
};

// The cell the Enter key moves to: one column right; from the last column (or beyond) to
// column 1 of the next row; from the last row to row 1, column 1. Read-only columns count
// like any other.
[[nodiscard]] GridCell nextJumpCell(int row, int column, int lastColumn, int rowCapacity);

// The report of a broken rule: the dialog's "Error row " text, the row in decimal, the rule's
// text and the appended value in decimal when there is one, joined without separators.
[[nodiscard]] QString errorRowText(const QString &prefix, int row, const QString &ruleText,
                                   std::optional<int> appended = std::nullopt);

// The report of a rule whose text carries its own "Error row %d" part: the text alone, its
// "%d" placeholders filled with the row, the lowest and the highest allowed value, in order.
[[nodiscard]] QString errorRowFormatText(const QString &format, int row, int lowest, int highest);

// Replaces each "%d" in format, left to right, with the next value in decimal; placeholders
// left over when the values run out stay as they are, values left over are ignored. Nothing
// else in the text is interpreted, so any catalogue or language-file text is safe here.
[[nodiscard]] QString fillIntPlaceholders(const QString &format, const QList<int> &values);
