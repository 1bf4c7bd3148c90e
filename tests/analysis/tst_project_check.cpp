// SPDX-License-Identifier: MIT
// The project check: which rows use which bytes, and the advisory warnings, over small projects.
#include "analysis/map_svg.h"
#include "analysis/project_check.h"
#include "support/project_fixtures.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Fixture;

namespace {

// Holds the raw XML text of each of the four project files, in the order the Project{...} rows
// give them: IO-Link, SDO server, SDO client, PDO. A default Project has all four texts empty.
struct Project {
    QByteArray ioLink;
    QByteArray sdoServer;
    QByteArray sdoClient;
    QByteArray pdo;
};

// The tables as the files give them; an empty text stands for a missing file.
ProjectTables tablesOf(const Project &project)
{
    // Each table is read only when its text is non-empty, so an empty member leaves that table as
    // ProjectTables starts it. Only the .data of each read result is kept.
    ProjectTables tables;
    if (!project.ioLink.isEmpty())
        tables.ioLink = readTable<IOLinkSlaveFile>(project.ioLink).data;
    if (!project.sdoServer.isEmpty())
        tables.sdoServer = readTable<SdoServerFile>(project.sdoServer).data;
    if (!project.sdoClient.isEmpty())
        tables.sdoClient = readTable<SdoClientFile>(project.sdoClient).data;
    if (!project.pdo.isEmpty())
        tables.pdo = readTable<PdoFile>(project.pdo).data;
    return tables;
}

// Turns each warning into its text with warningLine, keeping the order of check.warnings, so the
// comparisons in warnings() test the order and the count of the lines as well as their words.
QStringList linesOf(const ProjectCheck &check)
{
    QStringList lines;
    for (const CheckWarning &warning : check.warnings)
        lines.append(warningLine(warning));
    return lines;
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry Project and the three enums as test
// data.
Q_DECLARE_METATYPE(Project)
Q_DECLARE_METATYPE(DataArea)
Q_DECLARE_METATYPE(CheckTable)
Q_DECLARE_METATYPE(UseKind)

class TestProjectCheck : public QObject
{
    Q_OBJECT

private slots:
    void warnings_data();
    void warnings();
    void byteUses_data();
    void byteUses();
    void ioLinkBits();
    void conflictBytesShadedAndPictured();
    void unreadableFileIsTold();
};

// Each row is a project and the exact list of warning lines it must give. As the expected texts
// show, variable() takes the index, the bit count, the read byte and bit, then the write byte and
// bit, with an optional enable text last.
void TestProjectCheck::warnings_data()
{
    QTest::addColumn<Project>("project");
    QTest::addColumn<QStringList>("expected");

    // What the tables are meant to accept: a store and a take sharing a byte, one object in
    // Read and Write, a variable just behind the process data (3 + 6 bits: 2 bytes), a disabled
    // and an uncompiled (" Y") variable on top of another, COB-IDs free for PDOs.
    QTest::newRow("accepted layouts") << Project{
        ioLink(variable(100, 16, 2, 0, 0, 0) + variable(101, 8, 4, 0, 2, 0) + variable(100, 8, 2, 0, 0, 0, "N")
                   + variable(102, 8, 2, 0, 0, 0, " Y"),
               processData(3) + processData(6)),
        sdoServer(object(0x2000, 1, {10, 11}), object(0x2000, 1, {10, 11})),
        sdoClient(request(0x6000, {20}), request(0x6001, {20})),
        pdo(pdoRow(0x201, {30}), pdoRow(0x181, {10, 11}))}
                                   << QStringList();
    // No files at all gives no warnings, not an error.
    QTest::newRow("empty project") << Project{} << QStringList();

    // Byte 11 is stored by both the SDO Read row (data bytes 10, 11) and the Receive PDO row (11,
    // 12). Bytes 10 and 12 each have one writer, so only byte 11 is named.
    QTest::newRow("two rows store into one byte")
        << Project{{}, {}, sdoClient(request(0x6000, {10, 11})), pdo(pdoRow(0x201, {11, 12}))}
        << QStringList{u"PDO_CANopen.xml, Receive PDO, row 1: stores into byte 11 of the CANopen data array In, "
                       u"as row 1 of SDO Read (SDO_Client_CANopen.xml) does: only the value written last stays "
                       u"there"_s};
    // Both rows sit in the Write table: object 0x2000 covers bytes 5 and 6 and object 0x2001
    // covers 5 to 8, so the overlap told is bytes 5 to 6, on the later row.
    QTest::newRow("two objects written to the same bytes")
        << Project{{}, sdoServer({}, object(0x2000, 0, {5, 6}) + object(0x2001, 0, {5, 6, 7, 8})), {}, {}}
        << QStringList{u"SDO_Server_CANopen.xml, SDO in Write, row 2: stores into bytes 5 to 6 of the CANopen "
                       u"data array Out, as row 1 does: only the value written last stays there"_s};
    // Data bytes 1 and 3 of the same frame both point at byte 40, so the duplicate inside one row
    // is told with its data byte numbers, not as a clash with another row.
    QTest::newRow("one frame's bytes into one byte")
        << Project{{}, {}, {}, pdo(pdoRow(0x201, {40, 41, 40}))}
        << QStringList{u"PDO_CANopen.xml, Receive PDO, row 1: stores more than one of its data bytes (1, 3) into "
                       u"byte 40 of the CANopen data array In"_s};
    // Row 1 reads 12 bits from byte 0 bit 0, ending at byte 1 bit 3. Row 2 starts at byte 1 bit 2,
    // so bits 2 and 3 of byte 1 are shared.
    QTest::newRow("read places share bits")
        << Project{ioLink(variable(100, 12, 0, 0, 0, 0) + variable(101, 8, 1, 2, 4, 0)), {}, {}, {}}
        << QStringList{u"IOLink_Slave.xml, Variables, row 2: its read place (byte 1, bit 2, 8 bits) shares bits "
                       u"with the read place of row 1 (byte 0, bit 0, 12 bits)"_s};
    // Row 1 writes 8 bits from byte 0 bit 4, through byte 1 bit 3. Row 2 writes from byte 1 bit 0,
    // so bits 0 to 3 of byte 1 overlap.
    QTest::newRow("write places share bits")
        << Project{ioLink(variable(100, 8, 0, 0, 0, 4) + variable(101, 8, 4, 0, 1, 0)), {}, {}, {}}
        << QStringList{u"IOLink_Slave.xml, Variables, row 2: its write place (byte 1, bit 0, 8 bits) shares bits "
                       u"with the write place of row 1 (byte 0, bit 4, 8 bits)"_s};
    // On read, row 1 ends at byte 1 bit 3 and row 2 starts at byte 1 bit 4. The write places are
    // byte 0 bit 0 (12 bits, up to byte 1 bit 3) and byte 1 bit 4, so the edges touch without
    // sharing a bit.
    QTest::newRow("adjacent places share nothing")
        << Project{ioLink(variable(100, 12, 0, 0, 0, 0) + variable(101, 4, 1, 4, 1, 4)), {}, {}, {}}
        << QStringList();
    // 16 bits from byte 1399 need byte 1400, past the last byte 1399. Row 2's one write bit at
    // byte 1399 bit 7 is the last bit there is, and it is not told.
    QTest::newRow("place past the end")
        << Project{ioLink(variable(100, 16, 1399, 0, 0, 0) + variable(101, 1, 5, 0, 1399, 7)), {}, {}, {}}
        << QStringList{u"IOLink_Slave.xml, Variables, row 1: its read place (byte 1399, bit 0, 16 bits) runs past "
                       u"byte 1399, the end of the IO-Link read area"_s};
    // 12 input bits cover bits 0 to 11 over bytes 0 and 1, so the read at byte 1 bit 0 overlaps
    // them. 2 output bits cover byte 0 bits 0 and 1, so the write at byte 0 bit 1 overlaps. The
    // read line comes before the write line for the same row.
    QTest::newRow("place on the process data")
        << Project{ioLink(variable(100, 8, 1, 0, 0, 1), processData(12), processData(2)), {}, {}, {}}
        << QStringList{u"IOLink_Slave.xml, Variables, row 1: its read place (byte 1, bit 0, 8 bits) lies on the "
                       u"input process data (12 bits, bytes 0 to 1)"_s,
                       u"IOLink_Slave.xml, Variables, row 1: its write place (byte 0, bit 1, 8 bits) lies on the "
                       u"output process data (2 bits, byte 0)"_s};
    // Rows 1 and 3 share 0x201, so the warning goes on the later row and names the first.
    QTest::newRow("one COB-ID for two receive PDOs")
        << Project{{}, {}, {}, pdo(pdoRow(0x201, {0}) + pdoRow(0x301, {1}) + pdoRow(0x201, {2}))}
        << QStringList{u"PDO_CANopen.xml, Receive PDO, row 3: COB-ID 0x201 is also the COB-ID of row 1"_s};
    QTest::newRow("one COB-ID for two transmit PDOs")
        << Project{{}, {}, {}, pdo({}, pdoRow(0x181, {0}) + pdoRow(0x181, {1}))}
        << QStringList{u"PDO_CANopen.xml, Transmit PDO, row 2: COB-ID 0x181 is also the COB-ID of row 1"_s};
    // The same COB-ID in the Receive and the Transmit table is told on the Transmit row.
    QTest::newRow("transmit with a receive COB-ID")
        << Project{{}, {}, {}, pdo(pdoRow(0x201, {0}), pdoRow(0x201, {0}))}
        << QStringList{u"PDO_CANopen.xml, Transmit PDO, row 1: COB-ID 0x201 is also the COB-ID of row 1 of "
                       u"Receive PDO: the converter would receive its own frame"_s};
    // Row 3 of Receive PDO (0x80) and row 2 of Transmit PDO (0x600) give no line, so those values
    // lie outside every range told. Each of the other seven values is told with the range it falls
    // in.
    QTest::newRow("restricted COB-IDs")
        << Project{{}, {}, {}, pdo(pdoRow(0x0, {0}) + pdoRow(0x7F, {1}) + pdoRow(0x80, {2}) + pdoRow(0x180, {3}),
                                   pdoRow(0x5FF, {0}) + pdoRow(0x600, {1}) + pdoRow(0x6E0, {2}) + pdoRow(0x77F, {3})
                                       + pdoRow(0x7E5, {4}))}
        << QStringList{
               u"PDO_CANopen.xml, Receive PDO, row 1: COB-ID 0x000 lies in 0x000 to 0x000, which CANopen keeps "
               u"for network management (NMT)"_s,
               u"PDO_CANopen.xml, Receive PDO, row 2: COB-ID 0x07F lies in 0x001 to 0x07F, which CANopen keeps "
               u"for its own use (reserved)"_s,
               u"PDO_CANopen.xml, Receive PDO, row 4: COB-ID 0x180 lies in 0x101 to 0x180, which CANopen keeps "
               u"for its own use (reserved, emergency of node 0x80 and above)"_s,
               u"PDO_CANopen.xml, Transmit PDO, row 1: COB-ID 0x5FF lies in 0x581 to 0x5FF, which CANopen keeps "
               u"for the answers of the default SDO servers"_s,
               u"PDO_CANopen.xml, Transmit PDO, row 3: COB-ID 0x6E0 lies in 0x6E0 to 0x6FF, which CANopen keeps "
               u"for its own use (reserved)"_s,
               u"PDO_CANopen.xml, Transmit PDO, row 4: COB-ID 0x77F lies in 0x701 to 0x77F, which CANopen keeps "
               u"for heartbeat and node guarding"_s,
               u"PDO_CANopen.xml, Transmit PDO, row 5: COB-ID 0x7E5 lies in 0x780 to 0x7FF, which CANopen keeps "
               u"for its own use (reserved, layer setting services among them)"_s};
    // Index and sub-index together make the key, so 0x2000/2 is not a duplicate of 0x2000/1.
    QTest::newRow("one object twice in one table")
        << Project{{}, sdoServer(object(0x2000, 1, {0}) + object(0x2000, 2, {1}) + object(0x2000, 1, {2})), {}, {}}
        << QStringList{u"SDO_Server_CANopen.xml, SDO in Read, row 3: object 0x2000 sub-index 1 is also listed in "
                       u"row 1; the master reaches only one of them"_s};
    // 0x64 is 100, so the two rows have one index although the file writes it two ways.
    QTest::newRow("one IO-Link index twice")
        << Project{ioLink(variable(100, 8, 0, 0, 0, 0) + variable(0x64, 8, 1, 0, 1, 0)), {}, {}, {}}
        << QStringList{u"IOLink_Slave.xml, Variables, row 2: index 100 is also the index of row 1; the master "
                       u"reaches only one of them"_s};
    // Sorted by file in the order of the steps, then row.
    QTest::newRow("order of the lines")
        << Project{ioLink(variable(100, 8, 0, 0, 0, 0) + variable(100, 8, 1, 0, 1, 0)), {}, {},
                   pdo(pdoRow(0x201, {0}) + pdoRow(0x201, {1}) + pdoRow(0x0, {0}))}
        << QStringList{u"IOLink_Slave.xml, Variables, row 2: index 100 is also the index of row 1; the master "
                       u"reaches only one of them"_s,
                       u"PDO_CANopen.xml, Receive PDO, row 2: COB-ID 0x201 is also the COB-ID of row 1"_s,
                       u"PDO_CANopen.xml, Receive PDO, row 3: stores into byte 0 of the CANopen data array In, as "
                       u"row 1 does: only the value written last stays there"_s,
                       u"PDO_CANopen.xml, Receive PDO, row 3: COB-ID 0x000 lies in 0x000 to 0x000, which CANopen "
                       u"keeps for network management (NMT)"_s};
}

void TestProjectCheck::warnings()
{
    QFETCH(Project, project);
    QFETCH(QStringList, expected);
    // The whole list is compared, so a missing, extra or reordered line fails the row.
    QCOMPARE(linesOf(checkProject(tablesOf(project))), expected);
}

// Each row puts row 1 of one table into a project and names the one area, the table, the kind of
// use and the bytes that row must reach.
void TestProjectCheck::byteUses_data()
{
    QTest::addColumn<Project>("project");
    QTest::addColumn<DataArea>("area");
    QTest::addColumn<CheckTable>("table");
    QTest::addColumn<UseKind>("kind");
    QTest::addColumn<QList<int>>("bytes"); // the bytes the row uses, data byte 1 first

    QTest::newRow("SDO in Read takes from In")
        << Project{{}, sdoServer(object(0x2000, 0, {9, 3})), {}, {}} << DataArea::CanopenIn
        << CheckTable::SdoServerRead << UseKind::Take << QList<int>{9, 3};
    QTest::newRow("SDO in Write stores into Out")
        << Project{{}, sdoServer({}, object(0x2000, 0, {9, 3, 4, 5})), {}, {}} << DataArea::CanopenOut
        << CheckTable::SdoServerWrite << UseKind::Store << QList<int>{9, 3, 4, 5};
    QTest::newRow("SDO Read stores into In")
        << Project{{}, {}, sdoClient(request(0x1000, {1499})), {}} << DataArea::CanopenIn
        << CheckTable::SdoClientRead << UseKind::Store << QList<int>{1499};
    QTest::newRow("SDO Write takes from Out")
        << Project{{}, {}, sdoClient({}, request(0x1000, {0, 1})), {}} << DataArea::CanopenOut
        << CheckTable::SdoClientWrite << UseKind::Take << QList<int>{0, 1};
    QTest::newRow("Receive PDO stores into In")
        << Project{{}, {}, {}, pdo(pdoRow(0x201, {7, 6, 5, 4, 3, 2, 1, 0}))} << DataArea::CanopenIn
        << CheckTable::PdoReceive << UseKind::Store << QList<int>{7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("Transmit PDO takes from Out")
        << Project{{}, {}, {}, pdo({}, pdoRow(0x181, {100, 200, 300}))} << DataArea::CanopenOut
        << CheckTable::PdoTransmit << UseKind::Take << QList<int>{100, 200, 300};
    // The compiler reads only the addresses the size reaches: a 3-byte SDO is compiled as 2.
    const QByteArray threeBytes = "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"3\" Address_B1=\"1\" "
                                  "Address_B2=\"2\" Address_B3=\"3\" Address_B4=\"4\"/>";
    // Address_B3 and Address_B4 are in the file, but only the first two addresses are expected.
    QTest::newRow("SDO of 3 bytes uses 2")
        << Project{{}, sdoServer(threeBytes), {}, {}} << DataArea::CanopenIn << CheckTable::SdoServerRead
        << UseKind::Take << QList<int>{1, 2};
    // Position 1500 is dropped while 1499 counts in the SDO Read row above, so byte 1499 is the
    // last byte of In.
    QTest::newRow("positions beyond the array are left out")
        << Project{{}, {}, {}, pdo(pdoRow(0x201, {5, 1500}))} << DataArea::CanopenIn << CheckTable::PdoReceive
        << UseKind::Store << QList<int>{5};
}

void TestProjectCheck::byteUses()
{
    QFETCH(Project, project);
    QFETCH(DataArea, area);
    QFETCH(CheckTable, table);
    QFETCH(UseKind, kind);
    QFETCH(QList<int>, bytes);

    // Every byte of every area is walked, so a use in an unexpected area, by another row or of
    // another kind also fails the comparisons below.
    const ProjectCheck check = checkProject(tablesOf(project));
    QList<int> used;
    for (const DataArea each : DataAreas) {
        const AreaMap &map = check.area(each);
        for (int byte = 0; byte < areaSize(each); ++byte) {
            for (const ByteUse &use : map.users[std::size_t(byte)]) {
                QCOMPARE(each, area);
                QCOMPARE(use.ref, (RowRef{table, 1}));
                QCOMPARE(use.kind, kind);
                // part is the 1-based data byte number, so it indexes the expected list before
                // that list is sorted.
                QCOMPARE(bytes.at(use.part - 1), byte);
                used.append(byte);
            }
        }
    }
    // used grows in byte order while bytes is in data byte order, so {9, 3} is sorted to {3, 9} to
    // match.
    std::sort(bytes.begin(), bytes.end());
    QCOMPARE(used, bytes);
}

void TestProjectCheck::ioLinkBits()
{
    // Inputs of 3 and 6 bits pack into bytes 0 and 1; a disabled row takes no bits; a
    // variable of 10 bits from byte 2, bit 5 ends in bit 6 of byte 3.
    const ProjectCheck check = checkProject(tablesOf(
        {ioLink(variable(100, 10, 2, 5, 0, 0), processData(3) + processData(8, "N") + processData(6)), {}, {}, {}}));
    const AreaMap &read = check.area(DataArea::IOLinkRead);
    using R = RowRef;
    const auto uses = [&read](int byte) { return read.users[std::size_t(byte)]; };
    // Row 1 takes bits 0 to 2 (0x07) and row 2 is disabled. Row 3's six bits start at bit 3, so
    // five land in byte 0 (0xF8) and one in byte 1 (0x01).
    QCOMPARE(uses(0), (QList<ByteUse>{{R{CheckTable::ProcessDataInput, 1}, UseKind::ProcessData, 0x07, 0},
                                      {R{CheckTable::ProcessDataInput, 3}, UseKind::ProcessData, 0xF8, 0}}));
    QCOMPARE(uses(1), (QList<ByteUse>{{R{CheckTable::ProcessDataInput, 3}, UseKind::ProcessData, 0x01, 0}}));
    // The variable's 10 bits take bits 5 to 7 of byte 2 (0xE0), then bits 0 to 6 of byte 3 (0x7F).
    QCOMPARE(uses(2), (QList<ByteUse>{{R{CheckTable::Variables, 1}, UseKind::Variable, 0xE0, 0}}));
    QCOMPARE(uses(3), (QList<ByteUse>{{R{CheckTable::Variables, 1}, UseKind::Variable, 0x7F, 0}}));
    QVERIFY(uses(4).isEmpty());
    QCOMPARE(read.shades[0], ByteShade::ProcessData);
    QCOMPARE(read.shades[3], ByteShade::Variable);
    // The variable's write place is byte 0 bit 0, so the write area shades byte 0 as a variable.
    QCOMPARE(check.area(DataArea::IOLinkWrite).shades[0], ByteShade::Variable);
    QVERIFY(check.warnings.isEmpty());
}

void TestProjectCheck::conflictBytesShadedAndPictured()
{
    // A store and a take share byte 10 (accepted); two stores share byte 11 (a conflict).
    const ProjectCheck check = checkProject(tablesOf(
        {{}, sdoServer(object(0x2000, 0, {10})), sdoClient(request(0x1000, {11})), pdo(pdoRow(0x201, {10, 11}))}));
    const AreaMap &in = check.area(DataArea::CanopenIn);
    QCOMPARE(in.shades[10], ByteShade::StoredAndTaken);
    QCOMPARE(in.shades[11], ByteShade::Conflict);
    QCOMPARE(in.shades[12], ByteShade::Unused);
    // Only byte 11 gives a warning. It sits on the Receive PDO row, so its other row is the SDO
    // Read row.
    QCOMPARE(check.warnings.size(), 1);
    QCOMPARE(check.warnings[0].bytes, QList<int>{11});
    QCOMPARE(check.warnings[0].other, (RowRef{CheckTable::SdoClientRead, 1}));

    // Each user is listed with the data byte it stores: 11 is data byte 1 of the SDO Read row and
    // data byte 2 of the PDO row {10, 11}.
    QCOMPARE(byteDescription(check, DataArea::CanopenIn, 11),
             u"byte 11 of the CANopen data array In\n"
             u"row 1 of SDO Read (SDO_Client_CANopen.xml): stores data byte 1\n"
             u"row 1 of Receive PDO (PDO_CANopen.xml): stores data byte 2\n"
             u"conflict: see the warnings"_s);

    // The picture: the conflict byte red with its rows as title, the same bytes every time.
    const QByteArray svg = mapSvg(check);
    QVERIFY(svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    QVERIFY(svg.contains("fill=\"#E02020\"><title>byte 11 of the CANopen data array In\n"));
    QCOMPARE(svg.count("<title>"), 2);
    // A second render of the same check must give the same bytes.
    QCOMPARE(mapSvg(check), svg);
}

// Only the PDO file is written, with a Receive_PDO element but no Transmit_PDO. The check must
// fail, and its error must name both the file and the missing element.
void TestProjectCheck::unreadableFileIsTold()
{
    QTemporaryDir dir;
    ProjectState project;
    project.Project_Dir = dir.path();
    project.Set_Files();
    writeFile(project.files.File_PDO, "<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
    const ProjectCheckResult result = checkProject(project.files);
    QVERIFY(!result.ok());
    QVERIFY2(result.error.startsWith(u"PDO_CANopen.xml"_s) && result.error.contains(u"Transmit_PDO"_s),
             qPrintable(result.error));
}

QTEST_GUILESS_MAIN(TestProjectCheck)
#include "tst_project_check.moc"
