// SPDX-License-Identifier: MIT
// The grid view of the access tables: Enter jump, header double click, row selection, lists.
#include "widgets/table_grid_view.h"

#include "messages/messages.h"
#include "tables/table_grid_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Four columns with room for three rows: a read-only column 0, a check box column, a text column
// 60 pixels wide and a drop-down offering three texts. Three rows is what makes the Enter test
// wrap from row 3 back to row 1.
GridLayout layout()
{
    GridLayout grid;
    grid.table.lastColumn = 3;
    grid.table.Row_Capacity = 3;
    grid.table.Key_Column = 2;
    grid.table.checkBoxColumns = {1};
    grid.table.enableText = u"Y"_s;
    grid.columns = {GridColumn::readOnly(1716, 0, 40), GridColumn::checkBox(1717, 1732, 50),
                    GridColumn::text(1718, 1733, 60),
                    GridColumn::dropDown(1720, 1735, 70, {u"Read Only"_s, u"Write Only"_s, u"Read Write"_s})};
    return grid;
}

// A dialog holding a grid and a default OK button, as the table dialogs do.
struct Fixture {
    Messages messages;
    QDialog dialog;
    TableGridModel *model = nullptr;
    TableGridView *view = nullptr;
    QPushButton *ok = nullptr;

    // The dialog must be exposed and the view focused before key and mouse events are sent, or
    // they would not reach the view.
    Fixture()
    {
        messages.Fill_Default_Messages();
        model = new TableGridModel(layout(), messages, &dialog);
        view = new TableGridView(model, &dialog);
        ok = new QPushButton(u"OK"_s, &dialog);
        ok->setDefault(true);
        auto *box = new QVBoxLayout(&dialog);
        box->addWidget(view);
        box->addWidget(ok);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        view->setFocus();
    }
    // Rows are counted from 1 here, as the grid's cells are, while model rows start at 0, so at(1,
    // c) is model row 0.
    QModelIndex at(int row, int column) const { return model->index(row - 1, column); }
};

} // namespace

class TestTableGridView : public QObject
{
    Q_OBJECT

private slots:
    void enterJumpsAndWraps();
    void enterWithoutJumpStaysInTheGrid();
    void headerDoubleClickFitsOnlyWhenOn();
    void rowNumberSelectsTheRow();
    void dropDownStoresTheChosenText();
    void spaceTogglesACheckBox();
    void clickOnTheCentredBoxToggles();
};

void TestTableGridView::enterJumpsAndWraps()
{
    Fixture f;
    QSignalSpy accepted(&f.dialog, &QDialog::accepted);
    // With jumping on, Enter moves one cell right and goes from the last column to column 1 of the
    // next row. It never falls through to the default OK button.
    f.view->setEnterJumps(true);
    f.view->setCurrentIndex(f.at(1, 2));
    QTest::keyClick(f.view, Qt::Key_Return);
    QCOMPARE(f.view->currentIndex(), f.at(1, 3));
    QTest::keyClick(f.view, Qt::Key_Enter);
    QCOMPARE(f.view->currentIndex(), f.at(2, 1));
    // Row 3 is the last row, so Return from its last column wraps to row 1, column 1, skipping
    // column 0.
    f.view->setCurrentIndex(f.at(3, 3));
    QTest::keyClick(f.view, Qt::Key_Return);
    QCOMPARE(f.view->currentIndex(), f.at(1, 1));
    QCOMPARE(accepted.size(), 0);
}

void TestTableGridView::enterWithoutJumpStaysInTheGrid()
{
    Fixture f;
    QSignalSpy clicked(f.ok, &QPushButton::clicked);
    f.view->setCurrentIndex(f.at(2, 2));
    QTest::keyClick(f.view, Qt::Key_Return);
    QCOMPARE(f.view->currentIndex(), f.at(2, 2));
    // Either an index widget or a line edit editor shows that Enter started editing the cell
    // instead of moving.
    QVERIFY(f.view->indexWidget(f.at(2, 2)) || f.view->findChild<QLineEdit *>()); // Enter opened the cell
    QCOMPARE(clicked.size(), 0);
}

void TestTableGridView::headerDoubleClickFitsOnlyWhenOn()
{
    Fixture f;
    f.model->grid().setCell(2, 2, u"a text far wider than sixty pixels of column"_s);
    // gridChanged tells the view the cell changed, so the header double click measures the new
    // text.
    f.model->gridChanged(2, 2);
    emit f.view->horizontalHeader()->sectionDoubleClicked(2);
    // With the option off, the double click leaves the 60-pixel width set by the layout.
    QCOMPARE(f.view->columnWidth(2), 60);

    f.view->setHeaderDoubleClickSizes(true);
    emit f.view->horizontalHeader()->sectionDoubleClicked(2);
    // With it on, the column takes exactly the text's advance width, with no margin added.
    QCOMPARE(f.view->columnWidth(2),
             f.view->fontMetrics().horizontalAdvance(u"a text far wider than sixty pixels of column"_s));
}

void TestTableGridView::rowNumberSelectsTheRow()
{
    Fixture f;
    // A click in column 0 of row 2 selects every column of model row 1.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, f.view->visualRect(f.at(2, 0)).center());
    const QModelIndexList selected = f.view->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), f.model->columnCount());
    for (const QModelIndex &index : selected)
        QCOMPARE(index.row(), 1);
}

void TestTableGridView::dropDownStoresTheChosenText()
{
    Fixture f;
    f.view->setCurrentIndex(f.at(1, 3));
    f.view->edit(f.at(1, 3));
    auto *list = f.view->findChild<QComboBox *>();
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so it is emitted here. The text stored is the third
    // item of the layout's list.
    emit list->activated(2); // the user picks "Read Write" from the open list
    QCOMPARE(f.model->grid().cell(1, 3), u"Read Write"_s);
}

// The keyboard reaches a check box as the mouse does: Space stores "N", then "Y" again.
void TestTableGridView::spaceTogglesACheckBox()
{
    Fixture f;
    QSignalSpy edited(f.model, &TableGridModel::cellEdited);
    f.view->setCurrentIndex(f.at(2, 1));
    // The cell starts as "Y", so the first Space stores "N". Each toggle emits cellEdited once,
    // two in all.
    QTest::keyClick(f.view, Qt::Key_Space);
    QCOMPARE(f.model->grid().cell(2, 1), u"N"_s);
    QTest::keyClick(f.view, Qt::Key_Space);
    QCOMPARE(f.model->grid().cell(2, 1), u"Y"_s);
    QCOMPARE(edited.size(), 2);
}

// The box stands in the middle of its cell: a click there toggles it, one at the cell's left edge does not.
void TestTableGridView::clickOnTheCentredBoxToggles()
{
    Fixture f;
    const QRect cell = f.view->visualRect(f.at(1, 1));
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.model->grid().cell(1, 1), u"N"_s);
    // A click two pixels inside the left edge lies outside the centred box and leaves "N"
    // unchanged.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
    QCOMPARE(f.model->grid().cell(1, 1), u"N"_s);
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.model->grid().cell(1, 1), u"Y"_s);
}

QTEST_MAIN(TestTableGridView)
#include "tst_table_grid_view.moc"
