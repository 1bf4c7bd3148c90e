// SPDX-License-Identifier: MIT
// An access table as an item model: row numbers, titles and hints, check boxes, read-only cells.
#include "tables/table_grid_model.h"

#include "messages/messages.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small table: Enable (check box), Name, Access (drop-down), Position (read-only).
GridLayout smallLayout()
{
    GridLayout layout;
    layout.table.lastColumn = 4;
    layout.table.Row_Capacity = 5;
    layout.table.Key_Column = 2;
    layout.table.checkBoxColumns = {1};
    layout.table.enableText = u"Y"_s;
    layout.columns = {GridColumn::readOnly(1716, 0, 40), GridColumn::checkBox(1717, 1732, 50),
                      GridColumn::text(1719, 1734, 100),
                      GridColumn::dropDown(1720, 1735, 70, {u"Read Only"_s, u"Write Only"_s}),
                      GridColumn::readOnly(1726, 1741, 100)};
    return layout;
}

} // namespace

class TestTableGridModel : public QObject
{
    Q_OBJECT

private slots:
    void shapeAndHeaders();
    void checkBoxesAndEdits();
};

void TestTableGridModel::shapeAndHeaders()
{
    Messages messages;
    messages.Fill_Default_Messages();
    TableGridModel model(smallLayout(), messages);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.data(model.index(4, 0)).toString(), u"5"_s);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"N"_s);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"Enable"_s);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), u"Insert the Name of Variable"_s);

    // A new language reaches the header.
    QVERIFY(messages.loadLanguageBytes("STR1719 = Nome\n").ok());
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    model.languageChanged();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), u"Nome"_s);
}

void TestTableGridModel::checkBoxesAndEdits()
{
    Messages messages;
    messages.Fill_Default_Messages();
    TableGridModel model(smallLayout(), messages);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy edited(&model, &TableGridModel::cellEdited);

    // The reset state ticks Enable; " y" reads as ticked, an empty text as unticked.
    const QModelIndex enable = model.index(0, 1);
    QCOMPARE(model.data(enable, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(model.data(enable, Qt::DisplayRole), QVariant());
    model.grid().setCell(2, 1, u" y"_s);
    model.grid().setCell(3, 1, QString());
    model.gridChanged(2, 3);
    QCOMPARE(model.data(model.index(1, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(model.data(model.index(2, 1), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

    // A click stores "N" or "Y"; typing into a check box or a read-only cell is refused.
    QVERIFY(model.setData(enable, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(model.grid().cell(1, 1), u"N"_s);
    QVERIFY(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model.grid().cell(3, 1), u"Y"_s);
    QVERIFY(!model.setData(enable, u"x"_s, Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 4), u"7"_s, Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 0), u"9"_s, Qt::EditRole));
    QVERIFY(!(model.flags(model.index(0, 4)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable);

    // Texts are kept exactly as typed, blanks included.
    QVERIFY(model.setData(model.index(4, 2), u" Speed "_s, Qt::EditRole));
    QCOMPARE(model.grid().cell(5, 2), u" Speed "_s);
    QCOMPARE(edited.size(), 3);
    QCOMPARE(edited.last(), (QList<QVariant>{5, 2}));
}

QTEST_GUILESS_MAIN(TestTableGridModel)
#include "tst_table_grid_model.moc"
