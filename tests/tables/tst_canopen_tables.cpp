// SPDX-License-Identifier: MIT
// The CANopen tables as grid values: the rules of each table in order, the used part, the
// columns the grids show, and each file's rows through the grids and back.
#include "tables/canopen_tables.h"

#include "messages/messages.h"
#include "support/test_files.h"
#include "tables/pdo_file.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds one message catalogue on the first call and returns the same instance after that, so
// every expected error text and every column title below is looked up in the default messages.
const Messages &catalogue()
{
    static const Messages messages = [] {
        Messages m;
        m.Fill_Default_Messages();
        return m;
    }();
    return messages;
}

enum Document { Server, Client, Pdo };

// Any value other than Server or Client selects the PDO document, so the enum order must match the
// data rows' int(which).
const CanopenDocument &document(int which)
{
    switch (which) {
    case Server:
        return sdoServerDocument();
    case Client:
        return sdoClientDocument();
    default:
        return pdoDocument();
    }
}

// A row of table (0 first, 1 second) of a document that passes every rule.
QStringList goodRow(int which, int table)
{
    // Eight address bytes, 0 to 7, each inside 0..1499, so a PDO row of dimension 8 passes every
    // address rule.
    const QStringList eight{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
    switch (which) {
    case Server:
        // The server row has Index 0x2000 (the lowest allowed) and N Byte 4, so all four address
        // bytes are checked. Both server tables use this same row.
        return {u"0x2000"_s, u"0"_s, u"4"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"m"_s};
    case Client:
        if (table == 0)
            return {u"5"_s, u"0x1000"_s, u"0"_s, u"4"_s, u"100"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"m"_s};
        // The write table has one extra cell, "Y" for On Change at grid column 6, so every address
        // column shifts right by one. Poll 100 suits both the read range (from 1) and the write
        // range (from 0).
        return {u"5"_s, u"0x1000"_s, u"0"_s, u"4"_s, u"100"_s, u"Y"_s, u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"m"_s};
    default:
        if (table == 0)
            return QStringList{u"0x181"_s, u"8"_s} + eight + QStringList{u"0"_s, u"m"_s};
        // Transmit has Send Time 10 at column 11 and "N" for On Change at column 12, where receive
        // has TimeOut 0 and then the mnemonic.
        return QStringList{u"0x201"_s, u"8"_s} + eight + QStringList{u"10"_s, u"N"_s, u"m"_s};
    }
}

using Edits = QList<std::pair<int, QString>>; // column, text

} // namespace

class TestCanopenTables : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void firstTableFirstAndRowNumbers();
    void usedPartEndsAtBlankKey();
    void layouts_data();
    void layouts();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void filesTheGridsCannotHold();
};

// One good row with edits, alone in its table (the other table empty); the text is exactly
// what the error box shows, empty when the row passes.
void TestCanopenTables::rules_data()
{
    // edits are (grid column, text) pairs applied over the good row. Column 1 is the first data
    // column.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("table");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("error");

    const auto row = [](const char *name, int which, int table, const Edits &edits, const QString &error) {
        QTest::newRow(name) << which << table << edits << error;
    };
    // Shared by every server case that breaks the Index rule of the first table.
    const QString serverIndexRead = u"Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"_s;
    row("server: good rows pass", Server, 0, {}, {});
    row("server: index 0x5FFF", Server, 0, {{1, u"0x5FFF"_s}}, {});
    // 24575 is 0x5FFF in decimal, so decimal and 0x forms give the same upper bound. The next case
    // shows that a $ prefix is read as hex too.
    row("server: index 24575", Server, 0, {{1, u"24575"_s}}, {});
    row("server: index $2000", Server, 1, {{1, u"$2000"_s}}, {});
    row("server: index 0x6000", Server, 0, {{1, u"0x6000"_s}}, serverIndexRead);
    row("server: index 0x1FFF", Server, 0, {{1, u"0x1FFF"_s}}, serverIndexRead);
    // Without a prefix, 2000 is decimal, which is below 0x2000 (8192).
    row("server: index 2000 is decimal", Server, 0, {{1, u"2000"_s}}, serverIndexRead);
    // The cell is not trimmed before parsing, so a trailing space makes the Index fail.
    row("server: index with a trailing blank", Server, 0, {{1, u"0x2000 "_s}}, serverIndexRead);
    // An Index of blanks counts as a blank key. The row ends the used part, so the bad SubIndex
    // "x" is never checked.
    row("server: index of blanks ends the table", Server, 0, {{1, u"   "_s}, {2, u"x"_s}}, {});
    row("server: sub-index 256", Server, 1, {{2, u"256"_s}},
        u"Error row 1!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"_s);
    row("server: size 3", Server, 1, {{3, u"3"_s}}, u"Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4"_s);
    // N Byte 1 stops the checks after Address Byte1 (column 4). Columns 5 to 7 may hold "x",
    // nothing or -5.
    row("server: size 1 leaves bytes 2 to 4 free", Server, 0,
        {{3, u"1"_s}, {5, u"x"_s}, {6, QString()}, {7, u"-5"_s}}, {});
    row("server: size 2 leaves bytes 3 and 4 free", Server, 0, {{3, u"2"_s}, {6, u"x"_s}, {7, u"1500"_s}}, {});
    row("server: size 2 checks byte 2", Server, 0, {{3, u"2"_s}, {5, u"1500"_s}},
        u"Error row 1!! [SDO in Read] Address Byte2 must be between 0 and 1499"_s);
    // The good row already has N Byte 4, so an empty Byte4 is enough to fail.
    row("server: size 4 checks byte 4", Server, 1, {{7, QString()}},
        u"Error row 1!! [SDO in Write] Address Byte4 must be between 0 and 1499"_s);
    // 0x5DB is 1499, the top of the address range, written in hex.
    row("server: position 1499 and 0x5DB", Server, 0, {{4, u"1499"_s}, {5, u"0x5DB"_s}}, {});
    row("server: position -1", Server, 0, {{4, u"-1"_s}},
        u"Error row 1!! [SDO in Read] Address Byte1 must be between 0 and 1499"_s);

    row("client: good rows pass", Client, 0, {}, {});
    row("client: device 1 and 127", Client, 1, {{1, u"127"_s}}, {});
    row("client: device 0", Client, 0, {{1, u"0"_s}}, u"Error row 1!! [SDO Read] Device ID must be between 1 and 127"_s);
    // 0x80 is 128, one past the device limit.
    row("client: device 128", Client, 1, {{1, u"0x80"_s}},
        u"Error row 1!! [SDO Write] Device ID must be between 1 and 127"_s);
    row("client: index 0xFFFF", Client, 0, {{2, u"0xFFFF"_s}}, {});
    row("client: index 0x0FFF", Client, 0, {{2, u"0x0FFF"_s}},
        u"Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"_s);
    row("client: index 65536", Client, 1, {{2, u"65536"_s}},
        u"Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"_s);
    // With only the device left, the row is still checked, and the blank Index is the first rule
    // it breaks.
    row("client: only a device", Client, 0, {{2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}},
        u"Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"_s);
    row("client: read poll 0", Client, 0, {{5, u"0"_s}},
        u"Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"_s);
    // Poll Time 0 fails in the read table but passes in the write table, whose range starts at 0.
    row("client: write poll 0", Client, 1, {{5, u"0"_s}}, {});
    row("client: poll 100000000", Client, 0, {{5, u"100000000"_s}}, {});
    row("client: poll 100000001", Client, 1, {{5, u"100000001"_s}},
        u"Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"_s);
    // An empty On Change cell stands for an untouched check box and is accepted.
    row("client: on change untouched", Client, 1, {{6, QString()}}, {});
    // In the write table Address Byte2 sits at column 8, one column later than in the read table,
    // because On Change is at column 6.
    row("client: write size 2 checks byte 2 after on change", Client, 1, {{4, u"2"_s}, {8, u"x"_s}},
        u"Error row 1!! [SDO Write] Address Byte2 must be between 0 and 1499"_s);
    // N Byte 3, Poll Time 0 and Byte1 -1 are all bad. Only the N Byte error is reported, so the
    // size is checked before the later rules.
    row("client: size before poll before addresses", Client, 0, {{4, u"3"_s}, {5, u"0"_s}, {6, u"-1"_s}},
        u"Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"_s);

    row("PDO: good rows pass", Pdo, 0, {}, {});
    row("PDO: COB-ID 0x7FF", Pdo, 0, {{1, u"0x7FF"_s}}, {});
    row("PDO: COB-ID 2047", Pdo, 1, {{1, u"2047"_s}}, {});
    row("PDO: COB-ID 0x800", Pdo, 0, {{1, u"0x800"_s}},
        u"Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"_s);
    // A COB-ID that is not a number gets the same range message.
    row("PDO: COB-ID a name", Pdo, 1, {{1, u"Motor"_s}},
        u"Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"_s);
    row("PDO: dimension 0", Pdo, 0, {{2, u"0"_s}}, u"Error row 1!! [Receive PDO] Dimension must be between 1 and 8"_s);
    row("PDO: dimension 9", Pdo, 1, {{2, u"9"_s}}, u"Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"_s);
    // Dimension 3 checks only B1 to B3 (columns 3 to 5). Column 6 (B4) and column 10 (B8) are
    // ignored.
    row("PDO: dimension 3 leaves bytes 4 to 8 free", Pdo, 0, {{2, u"3"_s}, {6, u"x"_s}, {10, u"-1"_s}}, {});
    // Column 8 is B6 and column 10 is B8. Both are bad, but only B6 is reported.
    row("PDO: dimension 8 reports the first bad byte", Pdo, 1, {{8, u"1500"_s}, {10, u"x"_s}},
        u"Error row 1!! [Transmit PDO] Address Byte6 must be between 0 and 1499"_s);
    row("PDO: time-out 65535", Pdo, 0, {{11, u"65535"_s}}, {});
    row("PDO: time-out 65536", Pdo, 0, {{11, u"65536"_s}},
        u"Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"_s);
    row("PDO: send time 0", Pdo, 1, {{11, u"0"_s}}, {});
    // Column 11 is TimeOut in the receive table and Send Time in the transmit table, and the two
    // have different ranges.
    row("PDO: send time 100000001", Pdo, 1, {{11, u"100000001"_s}},
        u"Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"_s);
    // An empty B1 is reported before the TimeOut of -1.
    row("PDO: addresses before the time", Pdo, 0, {{3, u""_s}, {11, u"-1"_s}},
        u"Error row 1!! [Receive PDO] Address Byte1 must be between 0 and 1499"_s);
}

// Each case checks a single row 1 in its table while the other table stays empty. When a row
// fails, the test also checks that the failure names the table it was put in.
void TestCanopenTables::rules()
{
    QFETCH(int, which);
    QFETCH(int, table);
    QFETCH(Edits, edits);
    QFETCH(QString, error);
    const CanopenTableSet &set = document(which).tables;
    CanopenGrids grids = emptyGrids(set);
    grids[size_t(table)].setRow(1, goodRow(which, table));
    for (const auto &[column, text] : edits)
        grids[size_t(table)].setCell(1, column, text);
    // No value means every used row passed. The first failure carries its table, row and message
    // text.
    const std::optional<TableCheckFailure> failure = Controllo_dati(set, grids, catalogue());
    QCOMPARE(failure ? failure->text : QString(), error);
    if (failure)
        QCOMPARE(failure->table, table);
}

// The first table is checked through before the second; the message names the grid row; a
// corrected table lets the next error show.
void TestCanopenTables::firstTableFirstAndRowNumbers()
{
    for (int which : {Server, Client, Pdo}) {
        const CanopenTableSet &set = document(which).tables;
        CanopenGrids grids = emptyGrids(set);
        // 30 is the PDO capacity. The SDO tables hold far more rows (256 or 500), so 12 covers
        // only part of them.
        const int last = which == Pdo ? 30 : 12;
        for (int row = 1; row <= last; ++row) {
            grids[0].setRow(row, goodRow(which, 0));
            grids[1].setRow(row, goodRow(which, 1));
        }
        // Grid column 2 holds SubIndex, Index or Dimension depending on the document, and -1 is
        // out of range for each. The failure reported must still be the first table's last row,
        // not row 1 of the second table.
        grids[1].setCell(1, 2, u"-1"_s);
        grids[0].setCell(last, 2, u"-1"_s);
        std::optional<TableCheckFailure> failure = Controllo_dati(set, grids, catalogue());
        QVERIFY(failure);
        QCOMPARE(failure->table, 0);
        QCOMPARE(failure->row, last);
        QVERIFY2(failure->text.startsWith(u"Error row %1!! ["_s.arg(last)), qPrintable(failure->text));

        // Restoring the cell from the good row lets the second table's row-1 error come through.
        grids[0].setCell(last, 2, goodRow(which, 0).at(1));
        failure = Controllo_dati(set, grids, catalogue());
        QVERIFY(failure);
        QCOMPARE(failure->table, 1);
        QVERIFY2(failure->text.startsWith(u"Error row 1!! ["_s), qPrintable(failure->text));
    }
}

// Rows after the first blank key are neither checked nor saved.
void TestCanopenTables::usedPartEndsAtBlankKey()
{
    const CanopenTableSet &set = sdoServerDocument().tables;
    CanopenGrids grids = emptyGrids(set);
    grids[0].setRow(1, goodRow(Server, 0));
    grids[0].setRow(2, goodRow(Server, 0));
    // Row 3 has text only in SubIndex. Its Index is empty, so the used part ends at row 2 and row
    // 4's out-of-range 0x9999 is never seen.
    grids[0].setCell(3, 2, u"garbage"_s); // row 3's Index is empty
    grids[0].setRow(4, {u"0x9999"_s});
    QVERIFY(!Controllo_dati(set, grids, catalogue()));
    // Only the two used rows of the first table become file rows.
    const SdoServerData data = canopenDataFrom<SdoServerFile>(grids);
    QCOMPARE(data.SDO_Read.size(), 2);
    QVERIFY(data.SDO_Write.isEmpty());
}

// Titles, hints, capacities, check boxes and the columns' attributes of each table.
void TestCanopenTables::layouts_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("lastHint");
    QTest::addColumn<QList<int>>("checkBoxes");
    QTest::addColumn<int>("attributes");
    QTest::addColumn<int>("width"); // all columns

    // Both server tables share these titles.
    const QStringList server{u"N"_s, u"Index"_s, u"SubIndex"_s, u"N Byte"_s, u"Add Byte1"_s, u"Add Byte2"_s,
                             u"Add Byte3"_s, u"Add Byte4"_s, u"Mnemonic"_s};
    const QStringList clientHead{u"N"_s, u"ID Device"_s, u"Index"_s, u"SubIndex"_s, u"N Byte"_s, u"Poll Time"_s};
    const QStringList clientTail{u"Add Byte1"_s, u"Add Byte2"_s, u"Add Byte3"_s, u"Add Byte4"_s, u"Mnemonic"_s};
    const QStringList pdoHead{u"N"_s, u"COB-ID"_s, u"Dimension"_s, u"Add B1"_s, u"Add B2"_s, u"Add B3"_s,
                              u"Add B4"_s, u"Add B5"_s, u"Add B6"_s, u"Add B7"_s, u"Add B8"_s};
    const QString sdoMnemonicHint = u"Insert a description of the CANopen SDO Request"_s;
    const QString pdoMnemonicHint = u"Insert a description of the CANopen PDO Frame"_s;
    // The capacities are 500 server rows, 256 client rows and 30 PDO rows. The widths are sums
    // over every column, column 0 included.
    QTest::newRow("server read") << int(Server) << 0 << 500 << server << sdoMnemonicHint << QList<int>{}
                                 << int(SdoServerRow::attributes().size()) << 711;
    QTest::newRow("server write") << int(Server) << 1 << 500 << server << sdoMnemonicHint << QList<int>{}
                                  << int(SdoServerRow::attributes().size()) << 711;
    QTest::newRow("client read") << int(Client) << 0 << 256 << clientHead + clientTail << sdoMnemonicHint
                                 << QList<int>{} << int(SdoClientReadRow::attributes().size()) << 763;
    // On Change is grid column 6 here, just after Poll Time, and it is the only check box.
    QTest::newRow("client write") << int(Client) << 1 << 256 << clientHead + QStringList{u"On Change"_s} + clientTail
                                  << sdoMnemonicHint << QList<int>{6} << int(SdoClientWriteRow::attributes().size())
                                  << 763;
    QTest::newRow("PDO receive") << int(Pdo) << 0 << 30 << pdoHead + QStringList{u"TimeOut"_s, u"Mnemonic"_s}
                                 << pdoMnemonicHint << QList<int>{} << int(PdoReceiveRow::attributes().size()) << 768;
    // On Change sits at grid column 12 in the transmit table, after Send Time.
    QTest::newRow("PDO transmit") << int(Pdo) << 1 << 30
                                  << pdoHead + QStringList{u"Send Time"_s, u"On Change"_s, u"Mnemonic"_s}
                                  << pdoMnemonicHint << QList<int>{12} << int(PdoTransmitRow::attributes().size())
                                  << 768;
}

void TestCanopenTables::layouts()
{
    QFETCH(int, which);
    QFETCH(int, table);
    QFETCH(int, capacity);
    QFETCH(QStringList, titles);
    QFETCH(QString, lastHint);
    QFETCH(QList<int>, checkBoxes);
    QFETCH(int, attributes);
    QFETCH(int, width);
    const GridLayout &layout = document(which).tables.tables[size_t(table)].layout;
    QCOMPARE(layout.table.Row_Capacity, capacity);
    // lastColumn equals the number of attributes because grid column 0 is not an attribute.
    QCOMPARE(layout.table.lastColumn, attributes); // grid column i + 1 is attribute i
    QStringList shown;
    int total = 0;
    for (const GridColumn &column : layout.columns) {
        shown.append(catalogue()[column.titleMessage]);
        total += column.width;
        // A check-box list entry is a grid column index, where index 0 is the first title.
        QCOMPARE(column.kind == CellKind::CheckBox, checkBoxes.contains(int(shown.size() - 1)));
    }
    QCOMPARE(shown, titles);
    QCOMPARE(total, width);
    QCOMPARE(layout.table.checkBoxColumns, checkBoxes);
    QCOMPARE(layout.columns[0].hintMessage, 0);
    QCOMPARE(catalogue()[layout.columns.constLast().hintMessage], lastHint);
    // The tint is ORed with 0xFF000000, so its top byte is always 0xFF.
    QCOMPARE(layout.columns[1].background, 0xFF000000u | CanopenTint::Identity);
    QCOMPARE(layout.columns.constLast().background, 0xFF000000u | CanopenTint::Mnemonic);
}

// A full file through the grids and back is the same file, byte for byte.
void TestCanopenTables::fileRoundTrip_data()
{
    QTest::addColumn<int>("which");
    // OK with both tables empty writes exactly these bytes: no XML declaration, and the trailing
    // comment.
    QTest::addColumn<QByteArray>("emptyFile"); // what OK writes with both tables empty
    QTest::newRow("SDO server") << int(Server)
                                << QByteArray("<SDO_Server_CANopen><SDO_Read></SDO_Read><SDO_Write></SDO_Write>"
                                              "</SDO_Server_CANopen><!--SW_VERSION = 1.003-->");
    QTest::newRow("SDO client") << int(Client)
                                << QByteArray("<SDO_Client_CANopen><SDO_Read></SDO_Read><SDO_Write></SDO_Write>"
                                              "</SDO_Client_CANopen><!--SW_VERSION = 1.003-->");
    QTest::newRow("PDO") << int(Pdo)
                         << QByteArray("<PDO_CANopen><Receive_PDO></Receive_PDO><Transmit_PDO></Transmit_PDO>"
                                       "</PDO_CANopen><!--SW_VERSION = 1.003-->");
}

void TestCanopenTables::fileRoundTrip()
{
    QFETCH(int, which);
    QFETCH(QByteArray, emptyFile);
    const CanopenDocument &doc = document(which);
    CanopenGrids grids = emptyGrids(doc.tables);
    // Both tables are filled up to rowCapacity. Each mnemonic gets spaces, <, & and quotes, so
    // escaping and untrimmed text must survive the trip.
    for (int table = 0; table < 2; ++table) {
        TableGrid &grid = grids[size_t(table)];
        for (int row = 1; row <= grid.rowCapacity(); ++row) {
            QStringList cells = goodRow(which, table);
            cells.last() = u" <Row & \"%1\"> "_s.arg(row); // kept verbatim, not trimmed
            grid.setRow(row, cells);
        }
    }
    // This empties the first check box of the second table's row 2. If that table has no check
    // box, the default column 2 is emptied instead.
    grids[1].setCell(2, grids[1].description().checkBoxColumns.value(0, 2), QString()); // an untouched box
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xml"_s);
    QVERIFY(doc.save(path, grids).ok);
    const CanopenLoad load = doc.load(path);
    QCOMPARE(load.outcome.status, ReadStatus::Loaded);
    QVERIFY(load.grids == grids);
    const QByteArray bytes = fileBytes(path);
    QVERIFY(!bytes.startsWith("<?xml"));
    QVERIFY(bytes.endsWith("<!--SW_VERSION = 1.003-->"));
    // Saving the loaded grids again must give the same bytes, so the written form does not drift
    // between saves.
    QVERIFY(doc.save(path, load.grids).ok);
    QCOMPARE(fileBytes(path), bytes);

    // Empty grids must give the exact empty file, and that file must load without any error
    // status.
    QVERIFY(doc.save(path, emptyGrids(doc.tables)).ok);
    QCOMPARE(fileBytes(path), emptyFile);
    QCOMPARE(doc.load(path).outcome.status, ReadStatus::Loaded);
}

// A file longer than a grid loads what fits; one the grids cannot show gives empty grids.
void TestCanopenTables::filesTheGridsCannotHold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"PDO_CANopen.xml"_s);
    // 31 receive rows against a capacity of 30. The load reports TooManyRows and keeps the first
    // 30.
    writeFile(path, "<PDO_CANopen><Receive_PDO>" + QByteArray(R"(<row COB-ID="1"/>)").repeated(31)
                        + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
    CanopenLoad load = pdoDocument().load(path);
    QCOMPARE(load.outcome.status, ReadStatus::TooManyRows);
    QCOMPARE(usedRowCount(load.grids[0]), 30);

    // Transmit_PDO is absent, so the load reports ListMissing. Even the receive row is dropped,
    // and both grids come back empty.
    writeFile(path, R"(<PDO_CANopen><Receive_PDO><row COB-ID="1"/></Receive_PDO></PDO_CANopen>)");
    load = pdoDocument().load(path);
    QCOMPARE(load.outcome.status, ReadStatus::ListMissing);
    QVERIFY(load.grids == emptyGrids(pdoDocument().tables));
}

// The tables are plain values and need no widgets, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestCanopenTables)
#include "tst_canopen_tables.moc"
