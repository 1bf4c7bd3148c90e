// SPDX-License-Identifier: MIT
// tessaro-cli check --warnings and map: the lines printed, the exit codes, the picture written.
#include "cli/cli.h"
#include "project/project.h"
#include "support/project_fixtures.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Fixture;

namespace {

// Holds the bytes of the four project files one test writes. An empty member means writeProject
// leaves that file out of the folder. Broken, for example, has only a PDO file.
struct Files {
    QByteArray ioLink;
    QByteArray sdoServer;
    QByteArray sdoClient;
    QByteArray pdo;
};

// One planted mistake of every kind the rules let through.
const Files Planted{
    ioLink(variable(100, 16, 1, 0, 1, 0) + variable(101, 8, 2, 4, 3, 0) + variable(102, 8, 4, 0, 2, 0)
               + variable(100, 8, 5, 0, 5, 0) + variable(103, 16, 1399, 0, 1399, 4),
           processData(8), processData(8)),
    sdoServer(object(0x2000, 0, {0}) + object(0x2000, 0, {1}), object(0x2001, 0, {5})),
    sdoClient(request(0x6000, {10})),
    pdo(pdoRow(0x201, {10}) + pdoRow(0x201, {20}) + pdoRow(0x0, {21}) + pdoRow(0x202, {30, 30}),
        pdoRow(0x201, {0}))};

// Expected stdout of check --warnings for Planted: one line per planted mistake, IO-Link variables
// first, then SDO server objects, then PDO rows. Row 5 shows the area check: 16 bits from byte
// 1399, bit 0, need bytes 1399 and 1400, so they run past byte 1399, the last byte of the area.
const QByteArray PlantedLines =
    "IOLink_Slave.xml, Variables, row 2: its read place (byte 2, bit 4, 8 bits) shares bits with the read place "
    "of row 1 (byte 1, bit 0, 16 bits)\n"
    "IOLink_Slave.xml, Variables, row 3: its write place (byte 2, bit 0, 8 bits) shares bits with the write place "
    "of row 1 (byte 1, bit 0, 16 bits)\n"
    "IOLink_Slave.xml, Variables, row 4: index 100 is also the index of row 1; the master reaches only one of them\n"
    "IOLink_Slave.xml, Variables, row 5: its read place (byte 1399, bit 0, 16 bits) runs past byte 1399, the end "
    "of the IO-Link read area\n"
    "IOLink_Slave.xml, Variables, row 5: its write place (byte 1399, bit 4, 16 bits) runs past byte 1399, the end "
    "of the IO-Link write area\n"
    "SDO_Server_CANopen.xml, SDO in Read, row 2: object 0x2000 sub-index 0 is also listed in row 1; the master "
    "reaches only one of them\n"
    "PDO_CANopen.xml, Receive PDO, row 1: stores into byte 10 of the CANopen data array In, as row 1 of SDO Read "
    "(SDO_Client_CANopen.xml) does: only the value written last stays there\n"
    "PDO_CANopen.xml, Receive PDO, row 2: COB-ID 0x201 is also the COB-ID of row 1\n"
    "PDO_CANopen.xml, Receive PDO, row 3: COB-ID 0x000 lies in 0x000 to 0x000, which CANopen keeps for network "
    "management (NMT)\n"
    "PDO_CANopen.xml, Receive PDO, row 4: stores more than one of its data bytes (1, 2) into byte 30 of the "
    "CANopen data array In\n"
    "PDO_CANopen.xml, Transmit PDO, row 1: COB-ID 0x201 is also the COB-ID of row 1 of Receive PDO: the converter "
    "would receive its own frame\n";

// Files accepted as they are meant: a store and a take on one byte, one object in Read and Write.
const Files Clean{ioLink(variable(100, 8, 1, 0, 0, 0), processData(8)),
                  sdoServer(object(0x2000, 0, {10}), object(0x2000, 0, {10})), {},
                  pdo(pdoRow(0x201, {10}), pdoRow(0x181, {10}))};

// A COB-ID beyond 11 bits: the PDO table's first rule.
const Files Broken{{}, {}, {}, pdo(pdoRow(0x800, {0}))};

// The paths come from ProjectState once Project_Dir is set, so the fixture files land under the
// names the commands read. Rows such as "over a project file" rely on this.
void writeProject(const QString &dir, const Files &files)
{
    ProjectState project;
    project.Project_Dir = dir;
    project.Set_Files();
    // The pairs hold references to members of project.files and of files, and both outlive the
    // loop.
    const std::pair<const QString &, const QByteArray &> all[] = {{project.files.File_IOLink_Slave, files.ioLink},
                                                                  {project.files.File_SDO_Server, files.sdoServer},
                                                                  {project.files.File_SDO_Client, files.sdoClient},
                                                                  {project.files.File_PDO, files.pdo}};
    for (const auto &[path, bytes] : all) {
        // Skipping empty contents is what makes a Files member with no bytes mean "no such file".
        if (!bytes.isEmpty())
            writeFile(path, bytes);
    }
}

// Every file under dir with its bytes.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    // Collects only the regular files directly in dir, keyed by name. Comparing a snapshot taken
    // before a run with one taken after shows that the run added, removed or changed no file
    // there.
    QMap<QString, QByteArray> files;
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files))
        files.insert(info.fileName(), fileBytes(info.filePath()));
    return files;
}

} // namespace

// Registers Files with the meta-type system so it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(Files)

class TestProjectCheckCli : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void mapWritesPicture();
    void mapRefusals_data();
    void mapRefusals();
};

// Codes used below: 0 for success, 1 for a broken rule, 2 for a usage error, and 3 for warnings
// under --strict. A broken rule prints only its rule line, even with --warnings.
void TestProjectCheckCli::check_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("out");

    const QByteArray brokenRule = "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF\n";
    QTest::newRow("planted, warnings") << Planted << QStringList{u"--warnings"_s} << 0 << PlantedLines;
    QTest::newRow("planted, strict") << Planted << QStringList{u"--warnings"_s, u"--strict"_s} << 3 << PlantedLines;
    // Without --warnings the planted mistakes pass every rule, so nothing is printed and the exit
    // code is 0.
    QTest::newRow("planted, rules only") << Planted << QStringList{} << 0 << QByteArray();
    QTest::newRow("clean, strict") << Clean << QStringList{u"--warnings"_s, u"--strict"_s} << 0 << QByteArray();
    QTest::newRow("broken rule first") << Broken << QStringList{u"--warnings"_s, u"--strict"_s} << 1 << brokenRule;
    // --strict without --warnings is a usage error. It prints nothing to stdout.
    QTest::newRow("strict alone") << Clean << QStringList{u"--strict"_s} << 2 << QByteArray();
    // "--warning" lacks its final s, so it is an unknown option.
    QTest::newRow("unknown option") << Clean << QStringList{u"--warning"_s} << 2 << QByteArray();
}

// The project goes into the subfolder P, so the workspace folder itself holds no project files.
void TestProjectCheckCli::check()
{
    QFETCH(Files, files);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QByteArray, out);

    QTemporaryDir workspace;
    const QString dir = workspace.filePath(u"P"_s);
    QVERIFY(QDir().mkpath(dir));
    writeProject(dir, files);
    const auto before = snapshot(dir);

    CliOutput output;
    QCOMPARE(runCli(QStringList{u"check"_s, dir} + options, workspace.path(), output), code);
    QCOMPARE(output.out, out);
    // Only usage errors (code 2) write to stderr. Rule errors and strict failures report on stdout
    // alone.
    QCOMPARE(output.err.isEmpty(), code != 2);
    // check only reads: every file in the project folder is unchanged afterwards.
    QCOMPARE(snapshot(dir), before);
}

// A file named map.svg already exists with other bytes, so the run must replace it rather than
// refuse or append.
void TestProjectCheckCli::mapWritesPicture()
{
    QTemporaryDir workspace;
    writeProject(workspace.path(), Planted);
    const QString svg = workspace.filePath(u"map.svg"_s);
    writeFile(svg, "old");

    CliOutput output;
    QCOMPARE(runCli({u"map"_s, workspace.path(), u"--svg"_s, svg}, workspace.path(), output), 0);
    QVERIFY2(output.err.isEmpty(), output.err.constData());
    const QByteArray picture = fileBytes(svg);
    QVERIFY(picture.startsWith("<svg "));
    QVERIFY(picture.endsWith("</svg>\n"));
    // The conflict of the receive PDO and the SDO request on byte 10, in red.
    QVERIFY(picture.contains("fill=\"#E02020\"><title>byte 10 of the CANopen data array In\n"));

    // The same project gives the same picture.
    QVERIFY(runCli({u"map"_s, workspace.path(), u"--svg"_s, svg}, workspace.path(), output) == 0);
    // A second run over the same project gives byte-identical SVG output.
    QCOMPARE(fileBytes(svg), picture);
}

void TestProjectCheckCli::mapRefusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1 stands for the project folder
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    // Without --svg the output path is only a stray argument, which is a usage error.
    QTest::newRow("no --svg") << QStringList{u"map"_s, u"%1"_s, u"%1/map.svg"_s} << 2 << u"map needs"_s;
    // PDO_CANopen.xml is written by writeProject for Planted, so the picture would overwrite
    // project input. It is refused with code 1.
    QTest::newRow("over a project file") << QStringList{u"map"_s, u"%1"_s, u"--svg"_s, u"%1/PDO_CANopen.xml"_s} << 1
                                         << u"one of the project's own files"_s;
    QTest::newRow("missing folder") << QStringList{u"map"_s, u"%1/none"_s, u"--svg"_s, u"%1/map.svg"_s} << 1
                                    << u"the project folder does not exist"_s;
    // The subfolder none is never created, so the picture cannot be written there.
    QTest::newRow("unwritable place") << QStringList{u"map"_s, u"%1"_s, u"--svg"_s, u"%1/none/map.svg"_s} << 1
                                      << u"cannot be written"_s;
}

// The snapshot comparison shows that a refused map writes nothing, not even map.svg, in the
// project folder, which here is also the workspace.
void TestProjectCheckCli::mapRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, error);

    QTemporaryDir workspace;
    writeProject(workspace.path(), Planted);
    const auto before = snapshot(workspace.path());
    for (QString &argument : arguments)
        argument.replace(u"%1"_s, workspace.path());

    CliOutput output;
    QCOMPARE(runCli(arguments, workspace.path(), output), code);
    QVERIFY2(QString::fromUtf8(output.err).contains(error), output.err.constData());
    QCOMPARE(snapshot(workspace.path()), before);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProjectCheckCli)
#include "tst_project_check_cli.moc"
