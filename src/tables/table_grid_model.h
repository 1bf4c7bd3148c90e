// SPDX-License-Identifier: MIT
// An access table as an item model for a grid view: column 0 holds the row numbers, columns 1
// to last the cells of a TableGrid; the header row holds the column titles with their hints.
// Check-box columns show "Y" as ticked and any other text as unticked; a click stores "Y" or
// "N". Qt Core only: the view, its delegates and the dialogs sit on top.
#pragma once

#include "common/table_grid.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class Messages;

// How a data column shows and takes its cells.
enum class CellKind {
    Text,     // typed as text
    CheckBox, // "Y" or "N" through a check box
    DropDown, // one of items, chosen from a list
    ReadOnly, // shown, never edited (computed by the dialog)
};

// One column of an access table.
struct GridColumn {
    int titleMessage = 0; // catalogue number of its title
    int hintMessage = 0;  // catalogue number of its header hint; 0 for none
    int width = 60;       // pixels
    CellKind kind = CellKind::Text;
    QStringList items;    // the drop-down's texts
    quint32 background = 0; // the cells' colour as 0xAARRGGBB; 0 keeps the view's own

    // The same column with its cells in the colour rgb (0xRRGGBB).
    [[nodiscard]] GridColumn tinted(quint32 rgb) const
    {
        GridColumn copy = *this;
        copy.background = 0xFF000000u | rgb;
        return copy;
    }

    [[nodiscard]] static GridColumn text(int title, int hint, int width) { return {title, hint, width, CellKind::Text, {}, 0}; }
    [[nodiscard]] static GridColumn checkBox(int title, int hint, int width)
    {
        return {title, hint, width, CellKind::CheckBox, {}, 0};
    }
    [[nodiscard]] static GridColumn readOnly(int title, int hint, int width)
    {
        return {title, hint, width, CellKind::ReadOnly, {}, 0};
    }
    [[nodiscard]] static GridColumn dropDown(int title, int hint, int width, QStringList items)
    {
        return {title, hint, width, CellKind::DropDown, std::move(items), 0};
    }
};

// Everything the views need to show one table: the grid's shape and its columns. columns[0]
// is the row-number column ("N"), columns[c] describes data column c.
struct GridLayout {
    TableDescription table;
    QList<GridColumn> columns;
};

class TableGridModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableGridModel)

public:
    // messages gives the titles and hints and must outlive the model.
    TableGridModel(GridLayout layout, const Messages &messages, QObject *parent = nullptr);

    [[nodiscard]] const GridLayout &layout() const { return m_layout; }
    [[nodiscard]] const GridColumn &column(int column) const { return m_layout.columns.at(column); }

    // The cells; after changing them through grid(), call gridChanged() for the rows touched.
    [[nodiscard]] const TableGrid &grid() const { return m_grid; }
    [[nodiscard]] TableGrid &grid() { return m_grid; }
    // Replaces every cell at once (a showing, a load).
    void setGrid(const TableGrid &grid);
    // Tells the views that the cells of rows first to last changed.
    void gridChanged(int firstRow, int lastRow);
    // Tells the views that the titles and hints changed with the language.
    void languageChanged();

    // Model row r shows data row r + 1; model column c shows data column c (0: the number).
    [[nodiscard]] static int dataRow(const QModelIndex &index) { return index.row() + 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A cell took a new text from the user (typed, chosen or clicked); data row and column.
    void cellEdited(int row, int column);

private:
    GridLayout m_layout;
    const Messages &m_messages;
    TableGrid m_grid;
};
