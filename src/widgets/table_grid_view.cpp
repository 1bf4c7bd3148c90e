// SPDX-License-Identifier: MIT
#include "widgets/table_grid_view.h"

#include "tables/table_grid_model.h"
#include "widgets/dialog_frame.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Edits list columns with a drop-down of the column's texts; other columns as text.
class GridDelegate final : public QStyledItemDelegate
{
public:
    explicit GridDelegate(TableGridModel *model, QObject *parent) : QStyledItemDelegate(parent), m_model(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const GridColumn &column = m_model->column(index.column());
        if (column.kind != CellKind::DropDown)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *list = new QComboBox(parent);
        list->addItems(column.items);
        // A choice is the whole edit: it is stored at once, as a typed cell is at Enter.
        auto *self = const_cast<GridDelegate *>(this);
        connect(list, &QComboBox::activated, self, [self, list] {
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        return list;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            if (list->currentIndex() >= 0)
                model->setData(index, list->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Check boxes stand centred in their cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_model->column(index.column()).kind != CellKind::CheckBox) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        QStyleOptionViewItem box = cell;
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        box.rect = checkRect(option, index);
        box.state &= ~QStyle::State_HasFocus;
        box.state |= box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }

    // A click on the centred box, or Space, toggles it.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (m_model->column(index.column()).kind != CellKind::CheckBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(model->flags(index) & Qt::ItemIsUserCheckable))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton || !checkRect(option, index).contains(mouse->position().toPoint()))
                return false;
            if (event->type() == QEvent::MouseButtonDblClick)
                return true; // the press before it toggled already
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default:
            return false;
        }
        const bool ticked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const quint32 background = m_model->column(index.column()).background)
            option->backgroundBrush = QColor::fromRgba(background);
    }

private:
    // Where the check box of a cell stands: centred in it, at the style's size.
    QRect checkRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget *widget = cell.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QSize size = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget).size();
        return QStyle::alignedRect(cell.direction, Qt::AlignCenter, size, cell.rect);
    }

    TableGridModel *m_model;
};

} // namespace

TableGridView::TableGridView(TableGridModel *model, QWidget *parent) : QTableView(parent), m_model(model)
{
    // Rows of one fixed height, set before the model arrives: the headers then lay out the
    // hundreds of rows once instead of measuring each.
    verticalHeader()->hide(); // column 0 holds the row numbers
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setModel(model);
    setItemDelegate(new GridDelegate(model, this));
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    applyColumnWidths();
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, &TableGridView::headerDoubleClicked);
    connect(this, &QAbstractItemView::pressed, this, &TableGridView::cellPressed);
    if (model->rowCount() > 0)
        setCurrentIndex(model->index(0, 1));
}

int TableGridView::currentDataRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? TableGridModel::dataRow(current) : 1;
}

void TableGridView::applyColumnWidths()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnWidth(column, m_model->column(column).width);
}

void TableGridView::keyPressEvent(QKeyEvent *event)
{
    // Enter moves on to the next field and never reaches the grid; from the last column it
    // goes to column 1 of the next row, from the last row back to row 1.
    if (m_enterJumps && isEnterKey(event) && state() != QAbstractItemView::EditingState) {
        const QModelIndex current = currentIndex();
        const int row = current.isValid() ? TableGridModel::dataRow(current) : 1;
        const int column = current.isValid() ? qMax(1, current.column()) : 1;
        const GridCell next = nextJumpCell(row, column, m_model->grid().lastColumn(), m_model->grid().rowCapacity());
        setCurrentIndex(m_model->index(next.row - 1, next.column));
        event->accept();
        return;
    }
    // Without the jump Enter belongs to the grid: it opens the current cell's editor and never
    // reaches the dialog, whose OK would otherwise check and save half-typed tables.
    if (isEnterKey(event) && state() != QAbstractItemView::EditingState) {
        edit(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TableGridView::viewportEvent(QEvent *event)
{
    // The whole text of a cell that its column cuts, as its tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.isValid() && !text.isEmpty()
            && fontMetrics().horizontalAdvance(text) + 6 > columnWidth(index.column())) {
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TableGridView::headerDoubleClicked(int column)
{
    if (!m_headerDoubleClickSizes)
        return;
    // The widest text of the column, its title included, with no margin added.
    const QFontMetrics metrics = fontMetrics();
    int widest = horizontalHeader()->fontMetrics().horizontalAdvance(
        m_model->headerData(column, Qt::Horizontal).toString());
    for (int row = 0; row < m_model->rowCount(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(m_model->index(row, column).data().toString()));
    setColumnWidth(column, widest);
}

void TableGridView::cellPressed(const QModelIndex &index)
{
    if (index.isValid() && index.column() == 0)
        selectRow(index.row());
}
