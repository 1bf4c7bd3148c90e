// SPDX-License-Identifier: MIT
// What the four access tables share: the row/attribute tables, the used part of a grid and
// the check-box rule. Their files are read and written by the table-file engine (table_engine.h).
#pragma once

#include "common/table_grid.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>

// One attribute of a row element: its name in the file and the row member holding its text.
// In every table, attribute i of the row is grid column i + 1 (column 0 is the row number).
template <typename Row>
struct TableAttribute {
    const char *name;
    QString Row::*cell;
};

// True for a cell that is empty after trimming blanks and control characters.
[[nodiscard]] bool isBlankCell(const QString &text);

// A check-box cell as the grids read it: trimmed, upper-cased, checked only for "Y".
[[nodiscard]] bool checkBoxChecked(const QString &text);

// The texts a check-box cell stores.
inline constexpr QStringView CheckedText = u"Y";
inline constexpr QStringView UncheckedText = u"N";

// Every row struct has:
//   static const std::array<TableAttribute<Row>, N> &attributes();  // in file order
//   static constexpr int keyAttribute;   // index in attributes() of the grid's key column
//   static constexpr int rowCapacity;    // rows of the grid, the most a list may hold
//   QStringList missingAttributes;       // names the row element lacked when read (file order);
//                                        // such a cell holds its default text
// Rows are compared with ==, missingAttributes included.

// True when the row element carried the attribute (always true for rows not read from a file).
template <typename Row>
[[nodiscard]] bool attributePresent(const Row &row, QStringView name)
{
    return !row.missingAttributes.contains(name);
}

// The file name of the attribute whose text the row keeps in cell.
template <typename Row>
[[nodiscard]] QLatin1StringView attributeName(QString Row::*cell)
{
    for (const TableAttribute<Row> &attribute : Row::attributes()) {
        if (attribute.cell == cell)
            return QLatin1StringView(attribute.name);
    }
    return {}; // every cell member is one of the row's attributes
}

// attributePresent for the attribute kept in cell.
template <typename Row>
[[nodiscard]] bool attributePresent(const Row &row, QString Row::*cell)
{
    return attributePresent(row, QString(attributeName(cell)));
}

// The row's cells in attribute (grid column 1 to last) order.
template <typename Row>
[[nodiscard]] QStringList rowCells(const Row &row)
{
    QStringList cells;
    cells.reserve(qsizetype(Row::attributes().size()));
    for (const TableAttribute<Row> &attribute : Row::attributes())
        cells.append(row.*attribute.cell);
    return cells;
}

// A row from cells in attribute order; missing trailing cells keep the row's default text,
// extra cells are ignored.
template <typename Row>
[[nodiscard]] Row rowFromCells(const QStringList &cells)
{
    Row row;
    const auto &attributes = Row::attributes();
    for (std::size_t i = 0; i < attributes.size() && qsizetype(i) < cells.size(); ++i)
        row.*attributes[i].cell = cells.at(qsizetype(i));
    return row;
}

// The grid's used part: the rows before the first whose key cell is empty after trimming
// blanks (all rows when there is none). Files hold only the used part.
template <typename Row>
[[nodiscard]] qsizetype usedRowCount(const QList<Row> &rows)
{
    const QString Row::*key = Row::attributes()[Row::keyAttribute].cell;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (isBlankCell(rows.at(i).*key))
            return i;
    }
    return rows.size();
}

template <typename Row>
[[nodiscard]] QList<Row> usedPart(const QList<Row> &rows)
{
    return rows.first(usedRowCount(rows));
}

// A grid as a showing fills it from a file's list: reset, then row i + 1 from rows[i]; rows
// beyond the grid's capacity are left out.
template <typename Row>
void fillGrid(TableGrid &grid, const QList<Row> &rows)
{
    grid.reset();
    const qsizetype count = qMin<qsizetype>(rows.size(), grid.rowCapacity());
    for (qsizetype i = 0; i < count; ++i)
        grid.setRow(int(i + 1), rowCells(rows.at(i)));
}

// The grid's used part as the rows of its file's list.
template <typename Row>
[[nodiscard]] QList<Row> usedRowsAs(const TableGrid &grid)
{
    QList<Row> rows;
    for (const QStringList &cells : usedRows(grid))
        rows.append(rowFromCells<Row>(cells));
    return rows;
}
