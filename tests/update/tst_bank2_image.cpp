// SPDX-License-Identifier: MIT
// Bank 2: the CANopen rule tables and the IO-Link slave area, and the counts bank 1 keeps of them.
#include "image_test_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ImageTest;

namespace {

// Prints the compile error as a warning when compiling fails, so a failed QVERIFY(result.ok())
// shows why; the result is returned unchanged.
CompileResult compiled(const ProjectSources &sources)
{
    const CompileResult result = Compile_Images(sources);
    if (!result.ok())
        qWarning("%s", qPrintable(result.error));
    return result;
}

// Cast to int for the ruleBytes data column and back to File in ruleBytes.
enum class File { SdoServer, SdoClient, Pdo };

// A project whose only file is the CANopen file `file` with rows in its first or second list.
ProjectSources canopenProject(File file, bool secondList, const QByteArray &rows)
{
    // The rows go into exactly one of the file's two lists; the other list is empty.
    const QByteArray first = secondList ? QByteArray() : rows;
    const QByteArray second = secondList ? rows : QByteArray();
    switch (file) {
    // The designated initialiser leaves every other source at its default, so only this one file
    // is present.
    case File::SdoServer: return {.sdoServer = sdoServer(first, second)};
    case File::SdoClient: return {.sdoClient = sdoClient(first, second)};
    case File::Pdo: return {.pdo = pdo(first, second)};
    }
    // Only reached for a value outside the three enumerators.
    return {};
}

} // namespace

class TestBank2Image : public QObject
{
    Q_OBJECT

private slots:
    void emptyProject();
    void ruleBytes_data();
    void ruleBytes();
    void countsAndPlacement();
    void fullTablesFit_data();
    void fullTablesFit();
    void ioLinkVariablesUpToTheDialogsRows();
    void compileErrors_data();
    void compileErrors();
    void processDataBits();
    void minCycleTime_data();
    void minCycleTime();
    void variableRecords();
};

void TestBank2Image::emptyProject()
{
    const CompileResult result = compiled({});
    QVERIFY(result.ok());
    const QByteArray &bank2 = result.images.bank2;

    // 57372 is 0xE01C: a 0xE000-byte rule area followed by a 28-byte header, with no variable
    // records.
    QCOMPARE(bank2.size(), 57372);
    const QByteArray unused = unusedEntry();
    // The rule area holds 0xE000 / 32 = 1792 entries of 32 bytes; in an empty project each one
    // must be the unused pattern.
    for (qsizetype at = 0; at < 0xE000; at += 32) {
        if (bank2.sliced(at, 32) != unused)
            QFAIL(qPrintable(u"entry at 0x%1 is not the unused pattern"_s.arg(qlonglong(at), 4, 16, QChar(u'0'))));
    }
    // com 0, cycle time 0, no records, no events, first record at 0x8E01C, no process data.
    QCOMPARE(bank2.sliced(0xE000).toHex(' '),
             hex("00 00 0000 00000000 00000000 1CE00800 00000000 00000000 00000000").toHex(' '));
    // Six 32-bit counts from 0x0AC to 0x0C0, one per list. All are zero when there are no rules.
    for (qsizetype at = 0x0AC; at < 0x0C4; at += 4)
        QCOMPARE(u32(result.images.bank1, at), 0u);
}

void TestBank2Image::ruleBytes_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("secondList");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("tableOffset");
    QTest::addColumn<int>("countOffset");
    QTest::addColumn<QByteArray>("expected");

    // The File values are stored as int because the column is typed int.
    const int server = int(File::SdoServer);
    const int client = int(File::SdoClient);
    const int pdo = int(File::Pdo);

    //                                 cob_id   index sub dev time     slots 1 to 8                             n  mode
    QTest::newRow("SDO server read, 2 bytes")
        << server << false
        << QByteArray(R"(<row Index="0x2000" SubIndex="1" NByte="2" Address_B1="10" Address_B2="11" Address_B3="" Address_B4="" Mnemonic=""/>)")
        << 0x0000 << 0x0AC << hex("00000000 0020 01 00 00000000 0000 0000 0000 0000 0A00 0B00 0000 0000 02 00 0000");
    // "$2001" is read as hex 0x2001. Address_B1 1499 is 0x05DB, stored low byte first as "DB05".
    // With NByte 1, Address_B2 "junk" is never read.
    QTest::newRow("SDO server read, 1 byte, other positions not read")
        << server << false << QByteArray(R"(<row Index="$2001" SubIndex="0" NByte="1" Address_B1="1499" Address_B2="junk"/>)")
        << 0x0000 << 0x0AC << hex("00000000 0120 00 00 00000000 0000 0000 0000 0000 DB05 0000 0000 0000 01 00 0000");
    // NByte 3 reads only B1 and B2; B3 and B4 stay zero while n is still 03.
    QTest::newRow("SDO server read, 3 bytes reads two positions")
        << server << false << QByteArray(R"(<row Index="0x2000" SubIndex="0" NByte="3" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4"/>)")
        << 0x0000 << 0x0AC << hex("00000000 0020 00 00 00000000 0000 0000 0000 0000 0100 0200 0000 0000 03 00 0000");
    // The second list goes to the write table at 0x4000, counted at 0x0B0, and sets the mode byte
    // to 01. 24575 is 0x5FFF, stored as "FF5F".
    QTest::newRow("SDO server write, 4 bytes")
        << server << true
        << QByteArray(R"(<row Index="24575" SubIndex="255" NByte="4" Address_B1="0" Address_B2="1" Address_B3="2" Address_B4="3"/>)")
        << 0x4000 << 0x0B0 << hex("00000000 FF5F FF 00 00000000 0000 0000 0000 0000 0000 0100 0200 0300 04 01 0000");
    // The client table adds the device byte (05) and the poll time: 1000 is 0x3E8, stored as
    // "E8030000".
    QTest::newRow("SDO client read")
        << client << false
        << QByteArray(R"(<row Device_ID="5" Index="0x1018" SubIndex="1" NByte="4" Poll_Time="1000" Address_B1="20" Address_B2="21" Address_B3="22" Address_B4="23"/>)")
        << 0x8000 << 0x0B4 << hex("00000000 1810 01 05 E8030000 0000 0000 0000 0000 1400 1500 1600 1700 04 00 0000");
    // On_Change "Y" turns the write mode byte from 01 into 03.
    QTest::newRow("SDO client write, on change")
        << client << true
        << QByteArray(R"(<row Device_ID="127" Index="0x6200" SubIndex="1" NByte="1" Poll_Time="0" On_Change="Y" Address_B1="30"/>)")
        << 0xA000 << 0x0B8 << hex("00000000 0062 01 7F 00000000 0000 0000 0000 0000 1E00 0000 0000 0000 01 03 0000");
    // Only the exact text "Y" counts as on change. "N", empty, lower-case "y" and " Y" all give
    // mode 01, unlike the IO-Link Enable, which takes "y".
    for (const char *text : {"N", "", "y", " Y"}) {
        QTest::addRow("SDO client write, On_Change \"%s\"", text)
            << client << true
            << R"(<row Device_ID="2" Index="0x6200" SubIndex="1" NByte="1" Poll_Time="100" On_Change=")" + QByteArray(text)
                   + R"(" Address_B1="30"/>)"
            << 0xA000 << 0x0B8 << hex("00000000 0062 01 02 64000000 0000 0000 0000 0000 1E00 0000 0000 0000 01 01 0000");
    }
    // A missing On_Change attribute is the same as any text other than "Y".
    QTest::newRow("SDO client write without On_Change")
        << client << true
        << QByteArray(R"(<row Device_ID="2" Index="0x6200" SubIndex="1" NByte="1" Poll_Time="100" Address_B1="30"/>)")
        << 0xA000 << 0x0B8 << hex("00000000 0062 01 02 64000000 0000 0000 0000 0000 1E00 0000 0000 0000 01 01 0000");
    // A receive PDO fills all eight slots. TimeOut 500 is 0x1F4, stored in the time field; COB-ID
    // 0x181 fills the first four bytes.
    QTest::newRow("PDO receive, 8 bytes")
        << pdo << false
        << QByteArray(R"(<row COB-ID="0x181" Dimension="8" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4" Address_B5="5" Address_B6="6" Address_B7="7" Address_B8="1499" TimeOut="500" Mnemonic="x"/>)")
        << 0xC000 << 0x0BC << hex("81010000 0000 00 00 F4010000 0100 0200 0300 0400 0500 0600 0700 DB05 08 00 0000");
    // Dimension 3 reads only B1 to B3, so "x", empty, "-" and 9999 in B4 to B7 raise no error.
    // Send_Time 100 is 0x64, and On_Change "Y" gives mode 03.
    QTest::newRow("PDO transmit, 3 bytes, other positions not read")
        << pdo << true
        << QByteArray(R"(<row COB-ID="513" Dimension="3" Address_B1="100" Address_B2="101" Address_B3="102" Address_B4="x" Address_B5="" Address_B6="-" Address_B7="9999" Send_Time="100" On_Change="Y"/>)")
        << 0xD000 << 0x0C0 << hex("01020000 0000 00 00 64000000 6400 6500 6600 0000 0000 0000 0000 0000 03 03 0000");
    // On_Change "N" gives transmit mode 01.
    QTest::newRow("PDO transmit, not on change")
        << pdo << true
        << QByteArray(R"(<row COB-ID="0x7FF" Dimension="1" Address_B1="7" Send_Time="0" On_Change="N"/>)")
        << 0xD000 << 0x0C0 << hex("FF070000 0000 00 00 00000000 0700 0000 0000 0000 0000 0000 0000 0000 01 01 0000");
    // Dimension 0 still reads Address_B1 into slot 1 (0900), while the count byte stays 00.
    QTest::newRow("PDO with dimension 0 still reads slot 1")
        << pdo << false << QByteArray(R"(<row COB-ID="1" Dimension="0" Address_B1="9" TimeOut="0"/>)")
        << 0xC000 << 0x0BC << hex("01000000 0000 00 00 00000000 0900 0000 0000 0000 0000 0000 0000 0000 00 00 0000");
    // 0x100000181 keeps 0x181, and 4294967297 (0x100000001) keeps 1. These attributes are read as
    // 64-bit values and cut to 32 bits.
    QTest::newRow("64-bit values keep their low 32 bits")
        << pdo << false
        << QByteArray(R"(<row COB-ID="0x100000181" Dimension="1" Address_B1="1" TimeOut="4294967297"/>)")
        << 0xC000 << 0x0BC << hex("81010000 0000 00 00 01000000 0100 0000 0000 0000 0000 0000 0000 0000 01 00 0000");
    // Poll_Time -1 is accepted as a 64-bit value, and its low 32 bits are all ones.
    QTest::newRow("64-bit poll time")
        << client << false
        << QByteArray(R"(<row Device_ID="1" Index="0x1000" SubIndex="0" NByte="1" Poll_Time="-1" Address_B1="0"/>)")
        << 0x8000 << 0x0B4 << hex("00000000 0010 00 01 FFFFFFFF 0000 0000 0000 0000 0000 0000 0000 0000 01 00 0000");
    // n_byte is 258 & 0xFF = 2: two positions are read.
    QTest::newRow("32-bit values keep the low bits of their field")
        << server << false
        << QByteArray(R"(<row Index="0x12000" SubIndex="0x101" NByte="258" Address_B1="65546" Address_B2="-1" Address_B3="x"/>)")
        << 0x0000 << 0x0AC << hex("00000000 0020 01 00 00000000 0000 0000 0000 0000 0A00 FFFF 0000 0000 02 00 0000");
    // Leading blanks and a plus sign are accepted. "X1" gives 1 and " 0x0A" gives 10. A trailing
    // blank is refused instead (compileErrors).
    QTest::newRow("numbers with leading blanks and signs")
        << server << false
        << QByteArray(R"(<row Index="  8192" SubIndex="+1" NByte="X1" Address_B1=" 0x0A"/>)")
        << 0x0000 << 0x0AC << hex("00000000 0020 01 00 00000000 0000 0000 0000 0000 0A00 0000 0000 0000 01 00 0000");
}

void TestBank2Image::ruleBytes()
{
    QFETCH(int, file);
    QFETCH(bool, secondList);
    QFETCH(QByteArray, row);
    QFETCH(int, tableOffset);
    QFETCH(int, countOffset);
    QFETCH(QByteArray, expected);

    // The row is the only rule in the project, so it must land at the table's first entry.
    const CompileResult result = compiled(canopenProject(File(file), secondList, row));
    QVERIFY(result.ok());
    QCOMPARE(result.images.bank2.sliced(tableOffset, 32).toHex(' '), expected.toHex(' '));
    // The entry after the single rule must still be unused, so nothing is written past the count.
    QCOMPARE(result.images.bank2.sliced(tableOffset + 32, 32), unusedEntry());
    // The count for the row's list in bank 1 becomes 1.
    QCOMPARE(u32(result.images.bank1, countOffset), 1u);
    // The word at 0x7FC must equal byteSum of bank 1 after the count has been written.
    QCOMPARE(u32(result.images.bank1, 0x7FC), byteSum(result.images.bank1));
}

void TestBank2Image::countsAndPlacement()
{
    // Every child element is a rule whatever its name; comments between them are not.
    const QByteArray serverRow = R"(<row Index="0x2000" SubIndex="1" NByte="1" Address_B1="5"/>)";
    // An <item> element counts as a rule, but the comment does not, so this list holds three
    // rules.
    const QByteArray serverRows = serverRow + "<!-- note -->" + R"(<item Index="0x2001" SubIndex="2" NByte="1" Address_B1="6"/>)"
        + R"(<row Index="0x2002" SubIndex="3" NByte="1" Address_B1="7"/>)";
    const QByteArray clientRow = R"(<row Device_ID="3" Index="0x1000" SubIndex="0" NByte="1" Poll_Time="10" Address_B1="1"/>)";
    const QByteArray pdoRow = R"(<row COB-ID="0x181" Dimension="1" Address_B1="1" TimeOut="0" Send_Time="0"/>)";

    const CompileResult result = compiled({
        .sdoServer = sdoServer(serverRows, repeated(serverRow, 2)),
        .sdoClient = sdoClient(repeated(clientRow, 4), repeated(clientRow, 5)),
        .pdo = pdo(repeated(pdoRow, 6), repeated(pdoRow, 7)),
    });
    QVERIFY(result.ok());
    const QByteArray &bank1 = result.images.bank1;
    const QByteArray &bank2 = result.images.bank2;

    // Counts in table order: server read 3, server write 2, client read 4, client write 5, PDO
    // receive 6, PDO transmit 7.
    QCOMPARE(bank1.sliced(0x0AC, 24), hex("03000000 02000000 04000000 05000000 06000000 07000000"));
    QCOMPARE(bank2.sliced(0x0020, 8), hex("00000000 0120 02 00")); // second rule, the <item>
    QCOMPARE(bank2.sliced(0x0040, 8), hex("00000000 0220 03 00"));
    // The three server read rules fill 0x00 to 0x5F, so 0x60 is the first unused entry.
    QCOMPARE(bank2.sliced(0x0060, 32), unusedEntry());
    QCOMPARE(bank2.sliced(0x4040, 32), unusedEntry());
    // The fourth client read rule is at 0x8000 + 3 × 32 = 0x8060; the next entry, 0x8080, is
    // unused.
    QCOMPARE(bank2.sliced(0x8060, 8), hex("00000000 0010 00 03"));
    QCOMPARE(bank2.sliced(0x8080, 32), unusedEntry());
    QCOMPARE(bank2.sliced(0xA0A0, 32), unusedEntry());
    // The sixth receive PDO is at 0xC000 + 5 × 32 = 0xC0A0; seven transmit PDOs end before 0xD0E0.
    QCOMPARE(bank2.sliced(0xC0A0, 4), hex("81010000"));
    QCOMPARE(bank2.sliced(0xC0C0, 32), unusedEntry());
    QCOMPARE(bank2.sliced(0xD0E0, 32), unusedEntry());
    // The size does not depend on how many rules there are.
    QCOMPARE(bank2.size(), 57372);
}

void TestBank2Image::fullTablesFit_data()
{
    QTest::addColumn<QList<int>>("rows"); // per list, in table order

    // Six lists, in the same order as the counts at 0x0AC.
    QTest::newRow("the most the dialogs hold") << QList<int>{500, 500, 256, 256, 30, 30};
    // Files not written by the dialogs may fill the device's tables to the last entry.
    QTest::newRow("the device's tables full") << QList<int>{512, 512, 256, 256, 128, 128};
}

void TestBank2Image::fullTablesFit()
{
    QFETCH(QList<int>, rows);

    const QByteArray serverRow = R"(<row Index="0x2000" SubIndex="1" NByte="1" Address_B1="5"/>)";
    const QByteArray clientRow = R"(<row Device_ID="3" Index="0x1000" SubIndex="0" NByte="1" Poll_Time="10" Address_B1="1"/>)";
    const QByteArray pdoRow = R"(<row COB-ID="0x181" Dimension="1" Address_B1="1" TimeOut="0" Send_Time="0"/>)";

    const CompileResult result = compiled({
        .sdoServer = sdoServer(repeated(serverRow, rows[0]), repeated(serverRow, rows[1])),
        .sdoClient = sdoClient(repeated(clientRow, rows[2]), repeated(clientRow, rows[3])),
        .pdo = pdo(repeated(pdoRow, rows[4]), repeated(pdoRow, rows[5])),
    });
    QVERIFY(result.ok());
    const QByteArray &bank1 = result.images.bank1;
    const QByteArray &bank2 = result.images.bank2;

    // The table starts. Each gap divided by 32 gives that table's capacity: 512, 512, 256, 256,
    // 128 and 128. The seventh value, 0xE000, is where the header begins and bounds the last
    // table.
    const int tableOffset[] = {0x0000, 0x4000, 0x8000, 0xA000, 0xC000, 0xD000, 0xE000};
    const QByteArray firstBytes[] = {hex("00000000 0020 01 00"), hex("00000000 0020 01 00"),
                                     hex("00000000 0010 00 03"), hex("00000000 0010 00 03"),
                                     hex("81010000 0000 00 00"), hex("81010000 0000 00 00")};
    for (int t = 0; t < 6; ++t) {
        QCOMPARE(u32(bank1, 0x0AC + 4 * t), quint32(rows[t]));
        // For 512 server read rows: 0 + 511 × 32 = 0x3FE0, the last entry before 0x4000.
        const int lastUsed = tableOffset[t] + (rows[t] - 1) * 32;
        QCOMPARE(bank2.sliced(lastUsed, 8), firstBytes[t]);
        // When a table is full, the entry after its last rule belongs to the next table, so the
        // unused check is skipped.
        if (lastUsed + 32 < tableOffset[t + 1])
            QCOMPARE(bank2.sliced(lastUsed + 32, 32), unusedEntry());
    }
    QCOMPARE(bank2.size(), 57372);
    // Full tables do not move the header; its first-record address stays 0x8E01C.
    QCOMPARE(bank2.sliced(0xE00C, 4), hex("1CE00800"));
}

void TestBank2Image::ioLinkVariablesUpToTheDialogsRows()
{
    // The records follow the header: a full dialog's 512 variables all compile; one more is
    // refused (see compileErrors).
    const QByteArray variable = R"(<row Enable="Y" Index="100" Access="Read Write" Length="8"/>)";
    const CompileResult result = compiled({.ioLinkSlave = ioLinkSlave(repeated(variable, 512))});
    QVERIFY(result.ok());
    // Each IO-Link variable adds a 20-byte record after the 28-byte header.
    QCOMPARE(result.images.bank2.size(), 57372 + 512 * 20);
    // The header's word at 0xE004 holds the number of records.
    QCOMPARE(u32(result.images.bank2, 0xE004), 512u);
    // The last record starts 511 × 20 bytes after 0xE01C. Index 100 is 0x64 (stored "6400"), and
    // "Read Write" gives access 03.
    QCOMPARE(result.images.bank2.sliced(0xE01C + 511 * 20, 4), hex("6400 00 03"));
}

void TestBank2Image::compileErrors_data()
{
    QTest::addColumn<ProjectSources>("sources");
    QTest::addColumn<QStringList>("mentions");

    const QByteArray serverRow = R"(<row Index="0x2000" SubIndex="1" NByte="2" Address_B1="1" Address_B2="2"/>)";
    const QByteArray pdoRow = R"(<row COB-ID="0x181" Dimension="1" Address_B1="1" TimeOut="0" Send_Time="0"/>)";

    // Each row lists strings that must all appear in the error text.
    QTest::newRow("SDO server file not well-formed")
        << ProjectSources{.sdoServer = "<SDO_Server_CANopen><SDO_Read></SDO_Server_CANopen>"}
        << QStringList{u"SDO_Server_CANopen.xml"_s, u"not well-formed"_s};
    QTest::newRow("SDO client file without SDO_Write")
        << ProjectSources{.sdoClient = "<SDO_Client_CANopen><SDO_Read/></SDO_Client_CANopen>"}
        << QStringList{u"SDO_Client_CANopen.xml"_s, u"SDO_Write"_s};
    QTest::newRow("PDO file without Receive_PDO")
        << ProjectSources{.pdo = "<PDO_CANopen><Transmit_PDO/></PDO_CANopen>"}
        << QStringList{u"PDO_CANopen.xml"_s, u"Receive_PDO"_s};
    QTest::newRow("attribute missing")
        << ProjectSources{.sdoServer = sdoServer(R"(<row SubIndex="1" NByte="1" Address_B1="1"/>)")}
        << QStringList{u"SDO_Server_CANopen.xml: row 1 of SDO_Read"_s, u"Index is missing"_s};
    // Rows are numbered from 1 within their list: the bad NByte is the second row of SDO_Write.
    QTest::newRow("attribute not a number")
        << ProjectSources{.sdoServer = sdoServer({}, serverRow + R"(<row Index="0x2000" SubIndex="1" NByte="two" Address_B1="1"/>)")}
        << QStringList{u"row 2 of SDO_Write"_s, u"NByte holds \"two\""_s};
    // A position that NByte requires may not be empty, while positions beyond NByte may hold
    // anything (ruleBytes).
    QTest::newRow("position needed by NByte is empty")
        << ProjectSources{.sdoServer = sdoServer(R"(<row Index="0x2000" SubIndex="1" NByte="2" Address_B1="1" Address_B2=""/>)")}
        << QStringList{u"Address_B2"_s};
    // 4294967296 is 2^32, beyond a 32-bit attribute. It is refused, not cut to its low bits as
    // 64-bit attributes are.
    QTest::newRow("32-bit value beyond its range")
        << ProjectSources{.sdoServer = sdoServer(R"(<row Index="4294967296" SubIndex="1" NByte="1" Address_B1="1"/>)")}
        << QStringList{u"Index holds \"4294967296\""_s};
    // 2^64 exceeds even a 64-bit attribute.
    QTest::newRow("64-bit value beyond its range")
        << ProjectSources{.sdoClient = sdoClient(R"(<row Device_ID="1" Index="0x1000" SubIndex="0" NByte="1" Poll_Time="0x10000000000000000" Address_B1="0"/>)")}
        << QStringList{u"SDO_Client_CANopen.xml: row 1 of SDO_Read"_s, u"Poll_Time"_s};
    // Unlike leading blanks, a trailing blank makes the number unreadable.
    QTest::newRow("number with a trailing blank")
        << ProjectSources{.pdo = pdo(R"(<row COB-ID="0x181 " Dimension="1" Address_B1="1" TimeOut="0"/>)")}
        << QStringList{u"row 1 of Receive_PDO"_s, u"COB-ID"_s};
    // Transmit rows need Send_Time; receive rows use TimeOut instead.
    QTest::newRow("transmit time missing")
        << ProjectSources{.pdo = pdo({}, R"(<row COB-ID="0x181" Dimension="1" Address_B1="1" TimeOut="5"/>)")}
        << QStringList{u"row 1 of Transmit_PDO"_s, u"Send_Time is missing"_s};
    // 513 rows are one more than the 512-entry table; the error names the list and the count.
    QTest::newRow("SDO server list longer than its table")
        << ProjectSources{.sdoServer = sdoServer(repeated(serverRow, 513))}
        << QStringList{u"SDO_Server_CANopen.xml"_s, u"SDO_Read"_s, u"513"_s};
    // 129 rows are one more than the 128-entry transmit table.
    QTest::newRow("PDO list longer than its table")
        << ProjectSources{.pdo = pdo({}, repeated(pdoRow, 129))} << QStringList{u"Transmit_PDO"_s, u"129"_s};
    QTest::newRow("IOLink_Slave.xml not well-formed")
        << ProjectSources{.ioLinkSlave = "<IOLinkSlave><Variables>"}
        << QStringList{u"IOLink_Slave.xml"_s, u"not well-formed"_s};
    // Nothing but the dialog bounds the variables: more than it holds never reach a device.
    QTest::newRow("more IO-Link variables than the dialog holds")
        << ProjectSources{.ioLinkSlave = ioLinkSlave(repeated(R"(<row Enable="Y" Index="100" Length="8"/>)", 513))}
        << QStringList{u"IOLink_Slave.xml"_s, u"Variables"_s, u"513 rows"_s};
}

void TestBank2Image::compileErrors()
{
    QFETCH(ProjectSources, sources);
    QFETCH(QStringList, mentions);

    // Calls Compile_Images directly, so that failures expected here print no warning.
    const CompileResult result = Compile_Images(sources);
    QVERIFY(!result.ok());
    for (const QString &mention : mentions)
        QVERIFY2(result.error.contains(mention), qPrintable(result.error));
    // On a failed compile neither image is produced.
    QVERIFY(result.images.bank1.isEmpty());
    QVERIFY(result.images.bank2.isEmpty());
}

// Sums Length over enabled rows. Input is 3 + 6 = 9, skipping the disabled row b. Output is 16:
// the " Y" row and the row without Enable are disabled, and the unreadable "x" counts 0.
void TestBank2Image::processDataBits()
{
    const QByteArray input = R"(<row Enable="Y" Name="a" Length="3"/>)"
                             R"(<row Enable="N" Name="b" Length="8"/>)"
                             R"(<row Enable="Y" Name="c" Length="6"/>)";
    const QByteArray output = R"(<row Enable="y" Length="16"/>)"    // upper-cased: enabled
                              R"(<row Enable=" Y" Length="32"/>)"   // not trimmed: disabled
                              R"(<row Length="64"/>)"               // no Enable: disabled
                              R"(<row Enable="Y" Length="x"/>)";    // unreadable: 0
    const CompileResult result = compiled({.ioLinkSlave = ioLinkSlave({}, input, output)});
    QVERIFY(result.ok());
    // Header word 0xE014 holds the input bits, 0xE018 the output bits.
    QCOMPARE(u32(result.images.bank2, 0xE014), 9u);
    QCOMPARE(u32(result.images.bank2, 0xE018), 16u);
}

void TestBank2Image::minCycleTime_data()
{
    // An empty optional means there is no ParGen.xml, which differs from a file present without a
    // baud rate.
    QTest::addColumn<std::optional<QByteArray>>("parGenFile");
    QTest::addColumn<QByteArray>("ioLinkFile");
    QTest::addColumn<char>("code");

    const QByteArray bits16in8out =
        ioLinkSlave({}, R"(<row Enable="Y" Length="16"/>)", R"(<row Enable="Y" Length="8"/>)");
    // 12 x 2 + 14 x 1 + 61 = 99 bit times of 4340 ns: 429 660 ns, 0.5 ms, code 5.
    QTest::newRow("COM3, 16 bits in, 8 out")
        << std::optional(parGen("<IOLink_Slave_Baudrate>COM3</IOLink_Slave_Baudrate>")) << bits16in8out << '\x05';
    // 99 bit times of 26 040 ns: 2 577 960 ns, 2.6 ms.
    QTest::newRow("COM2, 16 bits in, 8 out")
        << std::optional(parGen("<IOLink_Slave_Baudrate>COM2</IOLink_Slave_Baudrate>")) << bits16in8out << '\x1A';
    // Without ParGen.xml the COM1 bit time: 61 x 208 330 ns = 12.7 ms, 6.4 ms + 16 x 0.4 ms.
    QTest::newRow("no ParGen.xml, no process data")
        << std::optional<QByteArray>() << ioLinkSlave({}) << '\x50';
    // Without IOLink_Slave.xml the code is 0, even though ParGen.xml names COM3.
    QTest::newRow("no IOLink_Slave.xml")
        << std::optional(parGen("<IOLink_Slave_Baudrate>COM3</IOLink_Slave_Baudrate>")) << QByteArray() << '\0';
}

void TestBank2Image::minCycleTime()
{
    QFETCH(std::optional<QByteArray>, parGenFile);
    QFETCH(QByteArray, ioLinkFile);
    QFETCH(char, code);

    ProjectSources sources{.parGen = parGenFile};
    // An empty file text means the IO-Link source is left unset rather than set to empty content.
    if (!ioLinkFile.isEmpty())
        sources.ioLinkSlave = ioLinkFile;
    const CompileResult result = compiled(sources);
    QVERIFY(result.ok());
    // The code is the header byte at 0xE001.
    QCOMPARE(result.images.bank2.at(0xE001), code);
}

void TestBank2Image::variableRecords()
{
    const QByteArray variables =
        R"(<row Enable="Y" Index="0x1234" Name="v" Access="Read Write" Length="16" DefaultValue="-2" PositionRead="2" StartBitRead="3" PositionWrite="4" StartBitWrite="5"/>)"
        R"(<row Enable="N" Index="70"/>)"
        R"(<row Enable=" Y" Index="71"/>)"
        R"(<row Index="72"/>)"
        R"(<row Enable="Y" Index="80" Access="read write" Length="1" DefaultValue="0x7FFFFFFF" PositionRead="1399" StartBitRead="7" PositionWrite="1399" StartBitWrite="0"/>)"
        R"(<other Enable="y" Index="x90" Access="Write Only" Length="" PositionRead="70000"/>)";

    // Six rows, but only those whose Enable is "Y" or "y" become records. "N", " Y" and a missing
    // Enable are dropped; the element name <other> does not matter.
    const CompileResult result = compiled({.ioLinkSlave = ioLinkSlave(variables)});
    QVERIFY(result.ok());
    const QByteArray &bank2 = result.images.bank2;

    QCOMPARE(bank2.size(), 57372 + 3 * 20);
    QCOMPARE(u32(bank2, 0xE004), 3u); // n_par
    // The first-record address is 0x80000 plus 0xE01C, the end of the header.
    QCOMPARE(u32(bank2, 0xE00C), 0x8E01Cu);
    //                                         idx sub acc bw br spare pr   pw   length   default
    QCOMPARE(bank2.sliced(0xE01C, 20).toHex(' '), hex("3412 00 03 05 03 0000 0200 0400 10000000 FEFFFFFF").toHex(' '));
    // Lower-case "read write" is not matched as "Read Write": it gives access 02. Position 1399 is
    // 0x577, stored as "7705".
    QCOMPARE(bank2.sliced(0xE030, 20).toHex(' '), hex("5000 00 02 00 07 0000 7705 7705 01000000 FFFFFF7F").toHex(' '));
    // "x90" is read as 0x90 and "Write Only" gives 01. An empty Length gives 0. PositionRead 70000
    // (0x11170) keeps its low 16 bits, 0x1170.
    QCOMPARE(bank2.sliced(0xE044, 20).toHex(' '), hex("9000 00 01 00 00 0000 7011 0000 00000000 00000000").toHex(' '));
}

QTEST_GUILESS_MAIN(TestBank2Image)
#include "tst_bank2_image.moc"
