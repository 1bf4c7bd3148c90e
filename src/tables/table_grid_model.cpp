// SPDX-License-Identifier: MIT
#include "tables/table_grid_model.h"

#include "messages/messages.h"
#include "tables/table_file.h"

using namespace Qt::StringLiterals;

TableGridModel::TableGridModel(GridLayout layout, const Messages &messages, QObject *parent)
    : QAbstractTableModel(parent), m_layout(std::move(layout)), m_messages(messages), m_grid(m_layout.table)
{
    // The layout needs one entry per grid column plus the row-number column 0, because data,
    // setData, flags and headerData all look up columns.at(column).
    Q_ASSERT(m_layout.columns.size() == m_layout.table.lastColumn + 1);
}

void TableGridModel::setGrid(const TableGrid &grid)
{
    Q_ASSERT(grid.description() == m_layout.table);
    m_grid = grid;
    // Model rows cover data rows 1 to rowCapacity, so the whole table is announced as changed.
    gridChanged(1, m_grid.rowCapacity());
}

void TableGridModel::gridChanged(int firstRow, int lastRow)
{
    // An empty range or an empty grid would make index() produce invalid indexes, so nothing is
    // emitted.
    if (firstRow > lastRow || m_grid.rowCapacity() == 0)
        return;
    // Data row r is model row r - 1, so data rows 3 to 5 become model rows 2 to 4. Column 0 holds
    // only row numbers and never changes, so the range starts at column 1.
    emit dataChanged(index(firstRow - 1, 1), index(lastRow - 1, columnCount() - 1));
}

void TableGridModel::languageChanged()
{
    // Titles and hints are looked up in the messages on every request, so signalling every section
    // is enough for the views to fetch them again.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TableGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.rowCapacity();
}

int TableGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.lastColumn() + 1;
}

QVariant TableGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = dataRow(index);
    const int column = index.column();
    if (column == 0)
        return role == Qt::DisplayRole ? QVariant(QString::number(row)) : QVariant();

    const QString text = m_grid.cell(row, column);
    const bool checkBox = m_layout.columns.at(column).kind == CellKind::CheckBox;
    switch (role) {
    case Qt::DisplayRole:
        // A check-box cell shows only its tick, not its stored text. EditRole below still returns
        // the raw text.
        return checkBox ? QVariant() : QVariant(text);
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        return checkBox ? QVariant(checkBoxChecked(text) ? Qt::Checked : Qt::Unchecked) : QVariant();
    default:
        return {};
    }
}

bool TableGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() == 0)
        return false;
    const int row = dataRow(index);
    const int column = index.column();
    const CellKind kind = m_layout.columns.at(column).kind;
    QString text;
    // A check box takes only a check-state change, stored as "Y" or "N". Text and drop-down
    // columns take only an edit. Read-only cells refuse every change and return false, as column 0
    // does.
    if (role == Qt::CheckStateRole && kind == CellKind::CheckBox)
        text = value.value<Qt::CheckState>() == Qt::Checked ? CheckedText.toString() : UncheckedText.toString();
    else if (role == Qt::EditRole && kind != CellKind::CheckBox && kind != CellKind::ReadOnly)
        text = value.toString();
    else
        return false;
    m_grid.setCell(row, column, text);
    emit dataChanged(index, index);
    // cellEdited fires only here, for user changes. Changes made through grid() and then
    // gridChanged() never emit it.
    emit cellEdited(row, column);
    return true;
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0)
        return base;
    switch (m_layout.columns.at(index.column()).kind) {
    case CellKind::CheckBox:
        return base | Qt::ItemIsUserCheckable;
    case CellKind::ReadOnly:
        return base;
    case CellKind::Text:
    case CellKind::DropDown:
        break;
    }
    // Text and drop-down columns reach here and are editable.
    return base | Qt::ItemIsEditable;
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns get the base class's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_layout.columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return m_messages[column.titleMessage];
    case Qt::ToolTipRole:
        // A hint number of 0 means no hint, so no tooltip is given.
        return column.hintMessage > 0 ? QVariant(m_messages[column.hintMessage]) : QVariant();
    default:
        return {};
    }
}
