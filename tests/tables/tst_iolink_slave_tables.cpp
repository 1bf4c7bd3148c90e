// SPDX-License-Identifier: MIT
// The IO-Link tables as grid values: packing, Length defaults, the checks at OK, file rows.
#include "tables/iolink_slave_tables.h"

#include "messages/messages.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

namespace P = ProcessDataColumn;
namespace V = VariableColumn;

// A process data row that passes every rule: Enable, Name, Length, Gradient, Offset, Unit Code.
QStringList goodProcessData(const QString &length)
{
    // Cells run from column 1 on, in the order given above. Unit Code 1000 is the lowest value the
    // rules accept, and Length is left to the caller because it decides the packing.
    return {u"Y"_s, u"Item"_s, length, u"1"_s, u"0"_s, u"1000"_s};
}

// A variable that passes every rule with empty process data.
QStringList goodVariable()
{
    // Read and Write positions 0 suit empty process data. The tests that fill process data set
    // Position Read, and Position Write where needed, to the lowest position past it.
    return {u"Y"_s, u"100"_s, u"Speed"_s, u"Read Write"_s, u"16"_s, u"1,5"_s, u"0"_s, u"1000"_s,
            u"0"_s,  u"0"_s,   u"0"_s,     u"0"_s,          u"0"_s};
}

// Built once on the first call and shared by every test; the error texts compared below come from
// its default messages.
const Messages &catalogue()
{
    static const Messages messages = [] {
        Messages m;
        m.Fill_Default_Messages();
        return m;
    }();
    return messages;
}

std::optional<TableCheckFailure> check(const IOLinkTables &tables)
{
    // ',' is passed as the decimal separator for the Gradient checks.
    return Controllo_dati(tables, catalogue(), u',');
}

} // namespace

class TestIOLinkSlaveTables : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void usedPartAndDisabledRows();
    void positions();
    void lengthDefaults();
    void fileRows();
    void layouts();
};

// One rule broken per row of the table; the text is exactly what the error box shows.
void TestIOLinkSlaveTables::rules_data()
{
    QTest::addColumn<int>("table");  // 0 input, 1 output, 2 variables
    QTest::addColumn<int>("column"); // the cell changed in row 1 of that table
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: every rule holds

    const auto pd = [](const char *name, int table, int column, const QString &text, const QString &expected) {
        QTest::newRow(name) << table << column << text << expected;
    };
    // An Index written in hex, 0x40, is accepted. This row is the baseline, with no rule broken.
    pd("all rules hold", 2, V::Index, u"0x40"_s, QString());
    // A Name made only of blanks counts as empty.
    pd("input name blank", 0, P::Name, u"  "_s, u"Error row 1!! [Process Data Input] Name Cannot be Empty"_s);
    pd("input length 0", 0, P::Length, u"0"_s, u"Error row 1!! [Process Data Input] Length must be between 1 and 256"_s);
    pd("input length 257", 0, P::Length, u"257"_s, u"Error row 1!! [Process Data Input] Length must be between 1 and 256"_s);
    // A leading blank in Length is accepted and a trailing one is not, as these two rows pin down.
    pd("input length leading blank", 0, P::Length, u" 8"_s, QString());
    pd("input length trailing blank", 0, P::Length, u"8 "_s, u"Error row 1!! [Process Data Input] Length must be between 1 and 256"_s);
    pd("input gradient", 0, P::Gradient, u"1.2.3"_s, u"Error row 1!! [Process Data Input] Gradient must be a valid float value"_s);
    pd("input offset empty", 0, P::Offset, QString(), u"Error row 1!! [Process Data Input] Offset must be a valid integer value"_s);
    pd("input unit code 999", 0, P::UnitCode, u"999"_s, u"Error row 1!! [Process Data Input] Unit Code must be between 1000 and 65535"_s);
    // "$FFFF" is read as hex, 65535, the upper bound.
    pd("input unit code 65535", 0, P::UnitCode, u"$FFFF"_s, QString());
    pd("output name", 1, P::Name, QString(), u"Error row 1!! [Process Data Output] Name Cannot be Empty"_s);
    pd("output unit code", 1, P::UnitCode, u"65536"_s, u"Error row 1!! [Process Data Output] Unit Code must be between 1000 and 65535"_s);
    // 59 is one below the lowest Index allowed.
    pd("index 59", 2, V::Index, u"59"_s, u"Error row 1!! [Variables] Index must be between 60 and 65535"_s);
    pd("variable name", 2, V::Name, QString(), u"Error row 1!! [Variables] Name Cannot be Empty"_s);
    pd("access", 2, V::Access, QString(), u"Error row 1!! [Variables] Access Cannot be Empty"_s);
    pd("variable length", 2, V::Length, u"x"_s, u"Error row 1!! [Variables] Length must be between 1 and 256"_s);
    pd("variable gradient", 2, V::Gradient, u"e5"_s, u"Error row 1!! [Variables] Gradient must be a valid float value"_s);
    pd("variable offset", 2, V::Offset, QString(), u"Error row 1!! [Variables] Offset must be a valid integer value"_s);
    pd("variable unit code", 2, V::UnitCode, u"0"_s, u"Error row 1!! [Variables] Unit Code must be between 1000 and 65535"_s);
    pd("default value", 2, V::DefaultValue, QString(), u"Error row 1!! [Variables] Default Value must be a valid integer value"_s);
    // The input row's 8 bits fill position 0, so the lower bound is 1. This message has two blanks
    // before 1399 and the write message has one, and the texts are compared exactly.
    pd("position read beyond the area", 2, V::PositionRead, u"1400"_s,
       u"Error row 1!! [Variables] Position Read must be between 1 and  1399"_s);
    pd("start bit read", 2, V::StartBitRead, u" "_s, u"Error row 1!! [Variables] Start Read Bit Cannot be Empty"_s);
    pd("position write negative", 2, V::PositionWrite, u"-1"_s,
       u"Error row 1!! [Variables] Position Write must be between 1 and 1399"_s);
    pd("start bit write", 2, V::StartBitWrite, QString(), u"Error row 1!! [Variables] Start Write Bit Cannot be Empty"_s);
}

void TestIOLinkSlaveTables::rules()
{
    QFETCH(int, table);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    IOLinkTables tables;
    // Every table gets one valid row with Length 8, so each process data table uses only position
    // 0, and the positions of 1 set below are the lowest accepted.
    tables.input.setRow(1, goodProcessData(u"8"_s));
    tables.output.setRow(1, goodProcessData(u"8"_s));
    tables.variables.setRow(1, goodVariable());
    tables.variables.setCell(1, V::PositionRead, u"1"_s);
    tables.variables.setCell(1, V::PositionWrite, u"1"_s);
    // The array follows the table numbers of the data, so grids[table] is the grid the data row
    // names.
    TableGrid *grids[] = {&tables.input, &tables.output, &tables.variables};
    grids[table]->setCell(1, column, text);

    const std::optional<TableCheckFailure> failure = check(tables);
    // One failure at most is returned. With a single cell changed, it must point at that table,
    // row 1 and that column.
    QCOMPARE(failure ? failure->text : QString(), expected);
    if (failure) {
        QCOMPARE(failure->table, table);
        QCOMPARE(failure->row, 1);
        QCOMPARE(failure->column, column);
    }
}

// Positions are held to the packed process data; disabled rows and rows below the used
// part are not checked at all.
void TestIOLinkSlaveTables::usedPartAndDisabledRows()
{
    IOLinkTables tables;
    // Rows 1 and 2 take 3 + 6 = 9 bits, filling positions 0 and 1.
    tables.input.setRow(1, goodProcessData(u"3"_s));
    tables.input.setRow(2, goodProcessData(u"6"_s));
    // Enable "N" is why Length 999 breaks no rule and adds no bits. The non-empty Length still
    // keeps the row in the used part and in the saved file.
    tables.input.setRow(3, {u"N"_s, QString(), u"999"_s}); // disabled, invalid, still used
    tables.input.setRow(5, {u"Y"_s, QString(), u"1"_s});   // below the blank key of row 4
    tables.variables.setRow(1, goodVariable());
    tables.variables.setCell(1, V::PositionRead, u"1"_s);
    const std::optional<TableCheckFailure> failure = check(tables);
    QVERIFY(failure);
    // With positions 0 and 1 taken, the lowest Position Read is 2.
    QCOMPARE(failure->text, u"Error row 1!! [Variables] Position Read must be between 2 and  1399"_s);

    tables.variables.setCell(1, V::PositionRead, u"2"_s);
    QCOMPARE(check(tables), std::nullopt);
    QCOMPARE(ioLinkDataFrom(tables).Process_Data_Input.size(), 3); // the disabled row is saved
}

void TestIOLinkSlaveTables::positions()
{
    // In a fresh table each of rows 1 to 3 below takes 5 bits.
    TableGrid table(ioLinkProcessDataTable());
    for (int row = 1; row <= 3; ++row)
        table.setRow(row, goodProcessData(u"5"_s));
    table.setCell(4, P::Length, u"x"_s); // enabled, not a number: placed, adds nothing
    table.setCell(6, P::Length, u"2"_s); // after an empty Length: the loop goes on
    // Fills Position and Start Bit of each placed row from a running bit count, 8 bits to a
    // position.
    Compile_Pos_Bit(table);
    const auto place = [&](int row) -> QString { return table.cell(row, P::Position) + u'.' + table.cell(row, P::StartBit); };
    QCOMPARE(place(1), u"0.0"_s);
    QCOMPARE(place(2), u"0.5"_s);
    // Row 3 starts at bit 10, which is position 1, bit 2.
    QCOMPARE(place(3), u"1.2"_s);
    // Rows 1 to 3 end at bit 15, so row 4 sits at 1.7.
    QCOMPARE(place(4), u"1.7"_s);
    // An empty Length leaves both cells empty.
    QCOMPARE(place(5), u"."_s);
    // Row 4 added no bits, so row 6 also starts at bit 15.
    QCOMPARE(place(6), u"1.7"_s);

    // Disabling the first moves the others down; the disabled row keeps its texts.
    table.setCell(1, P::Enable, u" n"_s);
    Compile_Pos_Bit(table);
    QCOMPARE(place(1), u"0.0"_s);
    QCOMPARE(place(2), u"0.0"_s);
    QCOMPARE(place(3), u"0.5"_s);

    // Deleting shifts each later row up by one.
    Grid_Delete_Row(2, table);
    Compile_Pos_Bit(table);
    QCOMPARE(place(2), u"0.0"_s); // the former row 3
    QCOMPARE(table.cell(IOLinkRowCapacity, P::Enable), QString()); // the emptied last row
}

void TestIOLinkSlaveTables::lengthDefaults()
{
    TableGrid table(ioLinkProcessDataTable());
    table.setCell(1, P::Length, u"8"_s);
    // An Offset that is already filled in is kept.
    table.setCell(1, P::Offset, u"-3"_s);
    fillLengthDefaults(table, 1);
    // A grid row is a list whose element 0 is column 1, so mid(Gradient - 1, 3) takes Gradient,
    // Offset and Unit Code.
    QCOMPARE(table.row(1).mid(P::Gradient - 1, 3), (QStringList{u"1"_s, u"-3"_s, u"1000"_s}));
}

// A showing fills the tables from the file's rows (the first 512, Access filtered, a missing
// Enable shown ticked); OK writes back exactly the used parts.
void TestIOLinkSlaveTables::fileRows()
{
    IOLinkSlaveData data;
    // 515 variables, three more than the table holds, with Index values from 100 upward.
    for (int i = 0; i < IOLinkRowCapacity + 3; ++i) {
        IOLinkVariableRow row;
        row.Index = QString::number(100 + i);
        // "read only" differs in case from the accepted text, so it shows as an empty Access.
        row.Access = i == 0 ? u"read only"_s : u"Write Only"_s;
        data.Variables.append(row);
    }
    IOLinkProcessDataRow noEnable;
    noEnable.Length = u"4"_s;
    // Marks Enable as absent from the file, and an absent Enable shows as ticked.
    noEnable.missingAttributes = {u"Enable"_s};
    data.Process_Data_Input.append(noEnable);

    const IOLinkTables tables = ioLinkTablesFrom(data);
    QCOMPARE(tables.variables.cell(1, V::Access), QString());
    QCOMPARE(tables.variables.cell(2, V::Access), u"Write Only"_s);
    // Row 512 holds the 512th file row, Index 100 + 511.
    QCOMPARE(tables.variables.cell(IOLinkRowCapacity, V::Index), QString::number(100 + IOLinkRowCapacity - 1));
    QCOMPARE(tables.input.cell(1, P::Enable), u"Y"_s);
    QCOMPARE(tables.input.cell(2, P::Enable), u"Y"_s); // reset state below the file's rows

    const IOLinkSlaveData saved = ioLinkDataFrom(tables);
    // Only the 512 loaded variables are saved; the 3 beyond the table are dropped.
    QCOMPARE(saved.Variables.size(), IOLinkRowCapacity);
    QCOMPARE(saved.Process_Data_Input.size(), 1);
    QCOMPARE(saved.Process_Data_Input.constFirst().Length, u"4"_s);
    // No output row has a Length, so none of that table is saved.
    QCOMPARE(saved.Process_Data_Output.size(), 0);
}

// The columns the grids show, titled from the catalogue, in file order.
void TestIOLinkSlaveTables::layouts()
{
    // Each column's title is looked up in the catalogue by its message.
    const auto titles = [](const GridLayout &layout) {
        QStringList texts;
        for (const GridColumn &column : layout.columns)
            texts.append(catalogue()[column.titleMessage]);
        return texts;
    };
    const QStringList processData{u"N"_s,      u"Enable"_s,   u"Name"_s,      u"Length"_s,
                                  u"Gradient"_s, u"Offset"_s, u"Unit Code"_s, u"Position"_s,
                                  u"Start Bit"_s, u"Description"_s, u"Mnemonic"_s};
    QCOMPARE(titles(ioLinkProcessDataLayout(true)), processData);
    // The process data layout has the same titles whichever flag it is given.
    QCOMPARE(titles(ioLinkProcessDataLayout(false)), processData);
    QCOMPARE(titles(ioLinkVariableLayout()),
             (QStringList{u"N"_s, u"Enable"_s, u"Index"_s, u"Name"_s, u"Access"_s, u"Length"_s, u"Gradient"_s,
                          u"Offset"_s, u"Unit Code"_s, u"Default Value"_s, u"Position Read"_s,
                          u"Start Bit Read"_s, u"Position Write"_s, u"Start Bit Write"_s, u"Description"_s,
                          u"Mnemonic"_s}));
    // The Gradient column also carries a hint message.
    QCOMPARE(catalogue()[ioLinkProcessDataLayout(false).columns.at(P::Gradient).hintMessage],
             u"Insert the Gradient to use with Process Data"_s);
    // The Start Bit Read column offers 8 items.
    QCOMPARE(ioLinkVariableLayout().columns.at(V::StartBitRead).items.size(), 8);
}

QTEST_GUILESS_MAIN(TestIOLinkSlaveTables)
#include "tst_iolink_slave_tables.moc"
