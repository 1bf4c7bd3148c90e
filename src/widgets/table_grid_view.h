// SPDX-License-Identifier: MIT
// The grid of an access table: a table view over a TableGridModel with the conventions every
// table dialog shares: column widths, a drop-down editor for list columns, the Enter-key field
// jump, the header double click that fits a column to its widest text, a click on the row
// number that selects the row, and the whole text of a cut cell as its tooltip.
#pragma once

#include <QTableView>

class TableGridModel;

class TableGridView final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableGridView)

public:
    explicit TableGridView(TableGridModel *model, QWidget *parent = nullptr);

    [[nodiscard]] TableGridModel *gridModel() const { return m_model; }

    // The two table options of the settings, read at each key press and double click.
    void setEnterJumps(bool on) { m_enterJumps = on; }
    void setHeaderDoubleClickSizes(bool on) { m_headerDoubleClickSizes = on; }

    // The data row of the current cell (1 for the first), 1 when there is none.
    [[nodiscard]] int currentDataRow() const;

    // Sets each column to its width from the layout.
    void applyColumnWidths();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void headerDoubleClicked(int column);
    void cellPressed(const QModelIndex &index);

    TableGridModel *m_model;
    bool m_enterJumps = false;
    bool m_headerDoubleClickSizes = false;
};
