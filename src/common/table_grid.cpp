// SPDX-License-Identifier: MIT
#include "common/table_grid.h"

#include "common/text_rules.h"

#include <QStringView>

#include <algorithm>

namespace {

bool isBlank(const QString &text)
{
    // A cell of only blanks or control characters counts as empty, both for the used part and for
    // the paste question.
    return trimText(text).isEmpty();
}

} // namespace

TableGrid::TableGrid(const TableDescription &description)
    : m_description(description)
{
    // Negative sizes are clamped to zero so the cell count below can never be negative.
    m_description.lastColumn = std::max(m_description.lastColumn, 0);
    m_description.Row_Capacity = std::max(m_description.Row_Capacity, 0);
    reset();
}

void TableGrid::reset()
{
    // The product is taken in qsizetype, and fill resizes the list to exactly that many cells.
    m_cells.fill(QString(), qsizetype(rowCapacity()) * lastColumn());
    if (m_description.enableText.isEmpty() || lastColumn() < 1)
        return;
    for (int r = 1; r <= rowCapacity(); ++r)
        m_cells[index(r, 1)] = m_description.enableText;
}

QString TableGrid::cell(int row, int column) const
{
    // Out-of-range reads give empty text, so a Key_Column outside the columns makes usedRowCount
    // see row 1 as blank and return 0.
    if (!isDataRow(row) || !isDataColumn(column))
        return QString();
    return m_cells.at(index(row, column));
}

void TableGrid::setCell(int row, int column, const QString &text)
{
    if (isDataRow(row) && isDataColumn(column))
        m_cells[index(row, column)] = text;
}

QStringList TableGrid::row(int rowNumber) const
{
    if (!isDataRow(rowNumber))
        return QStringList();
    // Rows are stored back to back, so row r is lastColumn cells from index (r - 1) * lastColumn:
    // with 4 columns, row 3 is cells 8 to 11.
    return m_cells.sliced(index(rowNumber, 1), lastColumn());
}

void TableGrid::setRow(int rowNumber, const QStringList &cells)
{
    if (!isDataRow(rowNumber))
        return;
    const qsizetype count = std::min<qsizetype>(cells.size(), lastColumn());
    const qsizetype first = index(rowNumber, 1);
    for (qsizetype i = 0; i < count; ++i)
        m_cells[first + i] = cells.at(i);
}

void TableGrid::setRows(const QList<QStringList> &rows)
{
    const qsizetype count = std::min<qsizetype>(rows.size(), rowCapacity());
    for (qsizetype i = 0; i < count; ++i)
        setRow(int(i) + 1, rows.at(i));
}

void TableGrid::clearRow(int rowNumber, bool withEnable)
{
    const auto first = m_cells.begin() + index(rowNumber, 1);
    std::fill(first, first + lastColumn(), QString());
    if (withEnable && lastColumn() >= 1)
        *first = m_description.enableText;
}

int usedRowCount(const TableGrid &table)
{
    // With rows 1, 2 and 4 filled and row 3 blank, the count is 2: row 4 is outside the used part.
    for (int r = 1; r <= table.rowCapacity(); ++r) {
        if (isBlank(table.cell(r, table.description().Key_Column)))
            return r - 1;
    }
    return table.rowCapacity();
}

QList<QStringList> usedRows(const TableGrid &table)
{
    const int count = usedRowCount(table);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int r = 1; r <= count; ++r)
        rows.append(table.row(r));
    return rows;
}

void Grid_Delete_Row(int row, TableGrid &table)
{
    if (!table.isDataRow(row))
        return;
    // Rows row + 1 .. last land on row .. last - 1; the last row is then emptied.
    const auto begin = table.m_cells.begin();
    // Writing through begin() detaches a shared copy first. Capacity 3, deleting row 1: rows 2 and
    // 3 become rows 1 and 2, and row 3 is cleared.
    std::move(begin + table.index(row + 1, 1), table.m_cells.end(),
              begin + table.index(row, 1));
    table.clearRow(table.rowCapacity(), false);
}

void Grid_Insert_Row(int row, TableGrid &table, bool enable_default)
{
    if (!table.isDataRow(row))
        return;
    // Rows row .. last - 1 land on row + 1 .. last; the old last row is overwritten.
    const auto begin = table.m_cells.begin();
    // The source stops where the last row begins, so each row shifts one row down: capacity 3,
    // inserting at 2 moves row 2 to row 3 and clears row 2.
    std::move_backward(begin + table.index(row, 1), begin + table.index(table.rowCapacity(), 1),
                       table.m_cells.end());
    table.clearRow(row, enable_default);
}

void Grid_Copy_Row(const TableGrid &table, int row, QStringList &clipboard)
{
    clipboard = table.row(row);
}

PasteDecision Grid_Paste_Row(const TableGrid &table, int row, bool copied_here,
                             const QStringList &clipboard)
{
    // Refusals come before the overwrite question; a row outside the data rows reads as blank and
    // gets PasteNow, and pasteRow then changes nothing.
    if (!copied_here)
        return PasteDecision::RefuseNotCopied;
    if (clipboard.size() != table.lastColumn())
        return PasteDecision::RefuseWrongWidth;
    for (int column = 1; column <= table.lastColumn(); ++column) {
        // Check-box cells are skipped, so a row whose only non-blank cells are check boxes pastes
        // without asking.
        if (!table.description().isCheckBoxColumn(column) && !isBlank(table.cell(row, column)))
            return PasteDecision::AskOverwrite;
    }
    return PasteDecision::PasteNow;
}

void pasteRow(TableGrid &table, int row, const QStringList &clipboard)
{
    if (clipboard.size() == table.lastColumn())
        table.setRow(row, clipboard);
}

CopiedFlags::CopiedFlags(int tableCount)
    : m_flags(std::max(tableCount, 0), false)
{
}

void CopiedFlags::setCopiedIn(int table)
{
    if (table < 0 || table >= tableCount())
        return;
    m_flags.fill(false);
    m_flags[table] = true;
}

bool CopiedFlags::copiedHere(int table) const
{
    return table >= 0 && table < tableCount() && m_flags.at(table);
}

void CopiedFlags::clearAll()
{
    m_flags.fill(false);
}

GridCell nextJumpCell(int row, int column, int lastColumn, int rowCapacity)
{
    // A column at or beyond lastColumn falls through to the next row: with 5 columns and 10 rows,
    // (3, 5) goes to (4, 1) and (10, 5) to (1, 1).
    if (column < lastColumn)
        return {row, column + 1};
    if (row < rowCapacity)
        return {row + 1, 1};
    return {1, 1};
}

QString errorRowText(const QString &prefix, int row, const QString &ruleText,
                     std::optional<int> appended)
{
    QString text = prefix + QString::number(row) + ruleText;
    if (appended)
        text += QString::number(*appended);
    return text;
}

QString errorRowFormatText(const QString &format, int row, int lowest, int highest)
{
    return fillIntPlaceholders(format, {row, lowest, highest});
}

QString fillIntPlaceholders(const QString &format, const QList<int> &values)
{
    static constexpr QStringView placeholder = u"%d";
    QString text;
    text.reserve(format.size() + 16 * values.size());
    qsizetype from = 0;
    for (const int value : values) {
        const qsizetype at = format.indexOf(placeholder, from);
        if (at < 0)
            break;
        text += QStringView(format).sliced(from, at - from);
        text += QString::number(value);
        // from moves past each placeholder it replaced: "row %d: %d to %d" with 3, 0 and 15 gives
        // "row 3: 0 to 15".
        from = at + placeholder.size();
    }
    // Whatever follows the last filled placeholder is copied as is, unfilled placeholders
    // included.
    text += QStringView(format).sliced(from);
    return text;
}
