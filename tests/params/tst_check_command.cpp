// SPDX-License-Identifier: MIT
#include "cli/cli.h"
#include "params/par_gen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A failed QVERIFY here returns only from this helper; the failure is still recorded, but the
// calling test goes on running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Runs the command line's check command on temporary workspace and project folders; exit 0 means
// every rule holds, 1 a broken rule or unreadable input, 2 a usage error.
class TestCheckCommand : public QObject
{
    Q_OBJECT
private slots:
    void parGen_data();
    void parGen();
    void messageInTheSavedLanguage();
    void unreadableProject();
    void ioLinkSlave_data();
    void ioLinkSlave();
    void canopenFiles_data();
    void canopenFiles();
};

void TestCheckCommand::parGen_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no ParGen.xml
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");

    // With no ParGen.xml the default values are checked; they pass, so nothing is printed and the
    // exit code is 0.
    QTest::newRow("no file checks the defaults") << QByteArray() << 0 << QByteArray();
    QTest::newRow("valid file") << writeParGen(ParGenValues{}) << 0 << QByteArray();
    // This node breaks two rules, ID 0 and address octet 300, yet only the CANopen message is
    // expected, so checking stops at the first broken rule.
    ParGenValues badNode;
    badNode.CANopen_IDDev = u"0"_s;
    badNode.Ethernet_IP1 = u"300"_s;
    QTest::newRow("first broken rule only")
        << writeParGen(badNode) << 1 << QByteArray("Error CANopen!! ID Device must be between 1 and 127\n");
    // A hand-written file with DNS enabled and a non-numeric second octet; the other elements are
    // absent and take defaults, so only DNS 2 fails.
    QTest::newRow("DNS octet of a hand-edited file")
        << QByteArray("<Par_Gen><Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
                      "<Eth_Conn_Secondary_DNS2>x</Eth_Conn_Secondary_DNS2></Par_Gen>")
        << 1 << QByteArray("Error Secondary DNS!! DNS 2 must be between 0 and 255\n");
}

void TestCheckCommand::parGen()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QTemporaryDir workspace;
    QTemporaryDir project;
    if (!file.isEmpty())
        writeBytes(project.filePath(u"ParGen.xml"_s), file);
    CliOutput output;
    // The workspace option comes before the subcommand, and the project folder after it.
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.path()}, QString(), output), exitCode);
    QCOMPARE(output.out, out);
    // Rule failures go to stdout only; stderr stays empty in every row of this table.
    QCOMPARE(output.err, QByteArray());
}

void TestCheckCommand::messageInTheSavedLanguage()
{
    QTemporaryDir workspace;
    QVERIFY(QDir(workspace.path()).mkdir(u"LANGUAGE"_s));
    // The workspace settings name Italiano as the last language, so the message must come from
    // LANGUAGE/Italiano.lng.
    writeBytes(workspace.filePath(u"Tessaro.xml"_s),
               "<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    // The translation holds only STR1126, the SDO time-out message, which is the one rule this
    // project breaks.
    writeBytes(workspace.filePath(u"LANGUAGE/Italiano.lng"_s),
               "STR1126 = Errore CANopen!! TimeOut SDO tra 0 e 100000\n");
    QTemporaryDir project;
    ParGenValues values;
    // 100001 is one above the SDO time-out limit of 100000, so message 1126 is the first failure.
    values.CANopen_SDO_TimeOut = u"100001"_s;
    writeBytes(project.filePath(u"ParGen.xml"_s), writeParGen(values));
    CliOutput output;
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.path()}, QString(), output), 1);
    QCOMPARE(output.out, QByteArray("Errore CANopen!! TimeOut SDO tra 0 e 100000\n"));
}

void TestCheckCommand::unreadableProject()
{
    QTemporaryDir workspace;
    QTemporaryDir project;
    // A truncated document: exit 1, nothing on stdout, and stderr names ParGen.xml.
    writeBytes(project.filePath(u"ParGen.xml"_s), "<Par_Gen><CANopen_IDDev>");
    CliOutput output;
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.path()}, QString(), output), 1);
    QVERIFY(output.out.isEmpty());
    QVERIFY(output.err.contains("ParGen.xml"));

    // A project path that does not exist also exits with 1.
    CliOutput missing;
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.filePath(u"nothing"_s)}, QString(),
                    missing),
             1);
    CliOutput usage;
    // Omitting the project path is a usage error, exit 2, not a check failure.
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s}, QString(), usage), 2);
}

// IOLink_Slave.xml is checked after ParGen.xml, loaded as its dialog loads it; the first broken
// rule is printed exactly as the error box shows it; the file is never changed.
void TestCheckCommand::ioLinkSlave_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no IOLink_Slave.xml
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // a part of stderr

    // Row 3 has a name of only a blank and is the row reported, although row 2 comes first with an
    // empty name and Length 999; row 2 is disabled, so it raises no error, and a blank-only name
    // counts as empty.
    const QByteArray input = R"(<row Enable="Y" Name="a" Length="3" Gradient="1" Offset="0" UnitCode="1000"/>)"
                             R"(<row Enable="N" Name="" Length="999"/>)"
                             R"(<row Enable="Y" Name=" " Length="6" Gradient="1" Offset="0" UnitCode="1000"/>)";
    // Wraps variable rows and input rows into a full document; the output list is always written
    // empty.
    const auto document = [](const QByteArray &variables, const QByteArray &in) -> QByteArray {
        return "<IOLinkSlave><Variables>" + variables + "</Variables><Process_Data><Process_Data_Input>" + in
            + "</Process_Data_Input><Process_Data_Output/></Process_Data></IOLinkSlave>";
    };
    // With no file, the tables are empty and pass.
    QTest::newRow("no file: empty tables") << QByteArray() << 0 << QByteArray() << QByteArray();
    QTest::newRow("process data name") << document({}, input) << 1
                                       << QByteArray("Error row 3!! [Process Data Input] Name Cannot be Empty\n")
                                       << QByteArray();
    // One variable reads from position 1 while the input rows have lengths 3 and 6; the message's
    // range starts at 2. Its double blank is part of the printed text and must match exactly.
    QTest::newRow("read position behind the process data")
        << document(R"(<row Enable="Y" Index="100" Name="v" Access="Read Only" Length="8" Gradient="1" )"
                    R"(Offset="0" UnitCode="1000" DefaultValue="0" PositionRead="1" StartBitRead="0" )"
                    R"(PositionWrite="0" StartBitWrite="0"/>)",
                    R"(<row Name="a" Length="3" Gradient="1" Offset="0" UnitCode="1000"/>)"
                    R"(<row Name="b" Length="6" Gradient="1" Offset="0" UnitCode="1000"/>)")
        << 1 << QByteArray("Error row 1!! [Variables] Position Read must be between 2 and  1399\n") << QByteArray();
    // An unreadable file prints nothing on stdout and is refused on stderr under its file name.
    QTest::newRow("not well-formed") << QByteArray("<IOLinkSlave><Variables>") << 1 << QByteArray()
                                     << QByteArray("IOLink_Slave.xml: not well-formed");
    // 513 disabled rows are refused for their count alone, on stderr, before any rule is applied.
    QTest::newRow("more rows than the table")
        << document(QByteArray(R"(<row Enable="N" Index="100"/>)").repeated(513), {}) << 1 << QByteArray()
        << QByteArray("holds 513 rows");
}

void TestCheckCommand::ioLinkSlave()
{
    QFETCH(QByteArray, file);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir workspace;
    QTemporaryDir project;
    const QString path = project.filePath(u"IOLink_Slave.xml"_s);
    if (!file.isEmpty())
        writeBytes(path, file);
    CliOutput output;
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.path()}, QString(), output), exitCode);
    QCOMPARE(output.out, out);
    // err is only a part of stderr; on failure the whole stderr text is shown.
    QVERIFY2(err.isEmpty() ? output.err.isEmpty() : output.err.contains(err), output.err.constData());
    QFile after(path);
    // The file must be unchanged after the check; with no file, open fails and the empty
    // expectation matches.
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), file);
    // The check creates no file either: the folder holds one file, or none when the row wrote
    // none.
    QCOMPARE(QDir(project.path()).entryList(QDir::Files).size(), file.isEmpty() ? 0 : 1);
}

// The three CANopen files follow IOLink_Slave.xml in the order of the steps: SDO server, SDO
// client, PDO; each loaded as its dialog loads it, the first broken rule printed as the error
// box shows it, a file the dialog could not show in full refused on stderr; none changed.
void TestCheckCommand::canopenFiles_data()
{
    QTest::addColumn<QByteArray>("server"); // empty: no file
    QTest::addColumn<QByteArray>("client");
    QTest::addColumn<QByteArray>("pdo");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // a part of stderr

    const QByteArray goodServer = R"(<row Index="0x2000" SubIndex="0" NByte="2" Address_B1="0" Address_B2="1" )"
                                  R"(Address_B3="" Address_B4="" Mnemonic=""/>)";
    // Six good write rows precede one with Address_B2 1500, one past 1499, so the message names
    // row 7 of SDO in Write; rows are counted within their own list from 1.
    const QByteArray badServer = "<SDO_Server_CANopen><SDO_Read>" + goodServer + "</SDO_Read><SDO_Write>"
        + goodServer.repeated(6) + QByteArray(goodServer).replace(R"(Address_B2="1")", R"(Address_B2="1500")")
        + "</SDO_Write></SDO_Server_CANopen>";
    // Poll_Time 0 is below the lower bound of 1.
    const QByteArray badClient = R"(<SDO_Client_CANopen><SDO_Read><row Device_ID="5" Index="0x1000" SubIndex="0" )"
                                 R"(NByte="1" Poll_Time="0" Address_B1="0"/></SDO_Read><SDO_Write/></SDO_Client_CANopen>)";
    const QByteArray pdoRow = R"(<row COB-ID="0x181" Dimension="1" Address_B1="0" TimeOut="0"/>)";
    // The second receive row's COB-ID 0x800 is one past 0x7FF; the first row is valid.
    const QByteArray badPdo = "<PDO_CANopen><Receive_PDO>" + pdoRow
        + R"(<row COB-ID="0x800"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>)";
    const QByteArray serverMessage = "Error row 7!! [SDO in Write] Address Byte2 must be between 0 and 1499\n";

    QTest::newRow("no files: empty tables") << QByteArray() << QByteArray() << QByteArray() << 0 << QByteArray()
                                            << QByteArray();
    // All three files are broken, but only the server's message appears, so the server file is
    // checked first.
    QTest::newRow("server first") << badServer << badClient << badPdo << 1 << serverMessage << QByteArray();
    // Without a server file, the client's error shows before the broken PDO's.
    QTest::newRow("client before PDO")
        << QByteArray() << badClient << badPdo << 1
        << QByteArray("Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000\n") << QByteArray();
    QTest::newRow("PDO") << QByteArray() << QByteArray() << badPdo << 1
                         << QByteArray("Error row 2!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF\n")
                         << QByteArray();
    // A malformed server file is refused before the broken client is checked, so stdout stays
    // empty.
    QTest::newRow("server not well-formed") << QByteArray("<SDO_Server_CANopen>") << badClient << QByteArray() << 1
                                            << QByteArray() << QByteArray("SDO_Server_CANopen.xml: not well-formed");
    // A client file lacking its SDO_Write list is refused on stderr, and the broken PDO file is
    // never reached.
    QTest::newRow("client list missing") << QByteArray() << QByteArray("<SDO_Client_CANopen><SDO_Read/></SDO_Client_CANopen>")
                                         << badPdo << 1 << QByteArray() << QByteArray("SDO_Write");
    // 31 PDO rows are more than the table holds, so the file is refused on stderr.
    QTest::newRow("PDO rows beyond the table")
        << QByteArray() << QByteArray()
        << "<PDO_CANopen><Receive_PDO>" + pdoRow.repeated(31) + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>" << 1
        << QByteArray() << QByteArray("holds 31 rows");
}

void TestCheckCommand::canopenFiles()
{
    QFETCH(QByteArray, server);
    QFETCH(QByteArray, client);
    QFETCH(QByteArray, pdo);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir workspace;
    QTemporaryDir project;
    const QList<std::pair<QString, QByteArray>> files{
        {u"SDO_Server_CANopen.xml"_s, server}, {u"SDO_Client_CANopen.xml"_s, client}, {u"PDO_CANopen.xml"_s, pdo}};
    for (const auto &[name, bytes] : files) {
        // An empty column means the file is not written at all.
        if (!bytes.isEmpty())
            writeBytes(project.filePath(name), bytes);
    }
    CliOutput output;
    QCOMPARE(runCli({u"--workspace"_s, workspace.path(), u"check"_s, project.path()}, QString(), output), exitCode);
    QCOMPARE(output.out, out);
    QVERIFY2(err.isEmpty() ? output.err.isEmpty() : output.err.contains(err), output.err.constData());
    // When stderr names a file, the name must include the project folder's path.
    if (err.contains(".xml"))
        QVERIFY(output.err.contains(project.path().toUtf8())); // the file named with its folder
    // Each file is unchanged afterwards, and none is created where the row had none.
    for (const auto &[name, bytes] : files) {
        QFile after(project.filePath(name));
        QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), bytes);
    }
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "tst_check_command.moc"
