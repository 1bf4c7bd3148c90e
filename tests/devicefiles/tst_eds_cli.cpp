// SPDX-License-Identifier: MIT
// tessaro-cli eds PROJECT_DIR OUTPUT_FILE.
#include "cli/cli.h"
#include "devicefiles/eds_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// 2025-03-07 00:05 UTC.
constexpr char Epoch[] = "1741305900";

// Holds the exit code and captured output of one runCli call. The code starts at -1, so a run that
// never sets it cannot pass as 0, 1 or 2.
struct CliRun {
    int code = -1;
    CliOutput output;
};

// Puts the "eds" subcommand in front of the given arguments, so callers pass only PROJECT_DIR and
// OUTPUT_FILE. The CLI runs with the system temporary folder as its working directory.
CliRun eds(const QStringList &arguments)
{
    CliRun run;
    run.code = runCli(QStringList{u"eds"_s} + arguments, QDir::tempPath(), run.output);
    return run;
}

// QVERIFY and QCOMPARE return only from this helper. A failed write records a test failure, but
// the calling test goes on to its next statement.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives an empty array when the file cannot be opened, so a missing output compares unequal to any
// non-empty expected content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets SOURCE_DATE_EPOCH for one test and removes it afterwards.
struct EpochGuard {
    // The destructor also runs when a QVERIFY failure returns early from the test, so the variable
    // never leaks into later tests.
    EpochGuard() { qputenv("SOURCE_DATE_EPOCH", Epoch); }
    ~EpochGuard() { qunsetenv("SOURCE_DATE_EPOCH"); }
};

// A minimal well-formed SDO table with one read row at index 0x2000. The failure rows reuse it
// whenever their reason lies elsewhere.
const QByteArray SdoFile = R"(<SDO_Server_CANopen><SDO_Read><row Index="0x2000" SubIndex="0" NByte="2"/></SDO_Read>)"
                           R"(<SDO_Write/></SDO_Server_CANopen>)";

} // namespace

class TestEdsCli : public QObject
{
    Q_OBJECT

private slots:
    void wrongArgumentCount_data();
    void wrongArgumentCount();
    void writesTheSheet();
    void failsAndWritesNothing_data();
    void failsAndWritesNothing();
};

// The eds subcommand takes exactly two arguments; these rows give zero, one and three.
void TestEdsCli::wrongArgumentCount_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("project only") << QStringList{u"project"_s};
    QTest::newRow("three") << QStringList{u"project"_s, u"a.eds"_s, u"b.eds"_s};
}

void TestEdsCli::wrongArgumentCount()
{
    QFETCH(QStringList, arguments);
    const CliRun run = eds(arguments);
    // Exit code 2 marks a usage error, separate from the 1 that the runtime failures below return.
    QCOMPARE(run.code, 2);
    QVERIFY(run.output.err.contains("\nUsage: tessaro-cli"));
}

void TestEdsCli::writesTheSheet()
{
    const EpochGuard epoch;
    QTemporaryDir project;
    writeFile(project.filePath(u"SDO_Server_CANopen.xml"_s), SdoFile);
    const QString output = project.filePath(u"out.eds"_s);
    // An existing output with other content must be replaced whole, not kept or appended to.
    writeFile(output, "an older sheet");

    const CliRun run = eds({project.path(), output});
    QCOMPARE(run.code, 0);
    // A successful run is silent on both streams.
    QVERIFY(run.output.out.isEmpty());
    QVERIFY(run.output.err.isEmpty());

    // The same bytes as the generator's, at SOURCE_DATE_EPOCH taken in UTC.
    ProjectState state;
    state.Project_Dir = project.path();
    state.Set_Files();
    // The same instant as Epoch, in UTC. The bytes match only if the CLI takes its timestamp from
    // SOURCE_DATE_EPOCH and reads it as UTC.
    const EdsResult expected = Make_EDS(state.files, QDateTime::fromSecsSinceEpoch(1741305900, QTimeZone::utc()));
    QVERIFY(expected.ok());
    const QByteArray written = readFile(output);
    QCOMPARE(written, expected.bytes);
    // Pins the creation time and date lines and their CR LF endings directly, so a change that
    // Make_EDS and the CLI share still fails here.
    QVERIFY(written.contains("\r\nCreationTime=12:05AM\r\nCreationDate=03-07-2025\r\n"));
    // The SDO read row at 0x2000 must appear as its own section.
    QVERIFY(written.contains("\r\n[2000]\r\nParameterName=Application Variable\r\n"));
}

void TestEdsCli::failsAndWritesNothing_data()
{
    QTest::addColumn<QString>("projectName"); // folder under the temporary folder
    QTest::addColumn<QByteArray>("sdoFile");  // written into it when the folder exists
    QTest::addColumn<QString>("outputName");  // under the temporary folder
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("no project folder") << u"missing"_s << QByteArray() << u"out.eds"_s
                                       << QByteArray("the project folder does not exist");
    QTest::newRow("unusable SDO file") << u"project"_s << QByteArray("<SDO_Server_CANopen><SDO_Read/>") << u"out.eds"_s
                                       << QByteArray("SDO_Server_CANopen.xml: not well-formed XML");
    QTest::newRow("output folder missing") << u"project"_s << SdoFile << u"nowhere/out.eds"_s
                                           << QByteArray("out.eds: the EDS file cannot be written");
    // The "./" segment means the refusal has to hold even when the path is not written the way the
    // project names the file.
    QTest::newRow("output is a project file") << u"project"_s << SdoFile << u"project/./SDO_Server_CANopen.xml"_s
                                              << QByteArray("it is one of the project's own files");
    QTest::newRow("output is a FIFO") << u"project"_s << SdoFile << u"out.fifo"_s
                                      << QByteArray("out.fifo: the EDS file cannot be written: it is not a regular file");
}

void TestEdsCli::failsAndWritesNothing()
{
    QFETCH(QString, projectName);
    QFETCH(QByteArray, sdoFile);
    QFETCH(QString, outputName);
    QFETCH(QByteArray, reason);

    QTemporaryDir dir;
    if (projectName == u"project"_s) {
        QVERIFY(QDir(dir.path()).mkdir(projectName));
        writeFile(dir.filePath(projectName + u"/SDO_Server_CANopen.xml"_s), sdoFile);
    }
    const QString output = dir.filePath(outputName);
    // A row asks for a FIFO only by the ".fifo" suffix of its output name.
    const bool fifo = outputName.endsWith(u".fifo"_s);
    // Checked before anything is created. For "nowhere/out.eds" the folder is missing, so no
    // placeholder is written and the output must still not exist afterwards.
    const bool outputFolderExists = QFileInfo(output).dir().exists();
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    else if (outputFolderExists)
        writeFile(output, "kept");

    const CliRun run = eds({dir.filePath(projectName), output});
    // Each reason must fail with exit code 1 and a stderr message prefixed with the program name.
    QCOMPARE(run.code, 1);
    QVERIFY2(run.output.err.startsWith("tessaro-cli: "), run.output.err.constData());
    QVERIFY2(run.output.err.contains(reason), run.output.err.constData());
    // The FIFO must survive as a FIFO (present but not a regular file). An existing output must
    // keep "kept", and a missing folder must stay empty.
    if (fifo)
        QVERIFY(!QFileInfo(output).isFile() && QFileInfo::exists(output));
    else if (outputFolderExists)
        QCOMPARE(readFile(output), QByteArray("kept"));
    else
        QVERIFY(!QFile::exists(output));
}

QTEST_GUILESS_MAIN(TestEdsCli)
#include "tst_eds_cli.moc"
