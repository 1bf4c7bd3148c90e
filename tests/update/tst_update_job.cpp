// SPDX-License-Identifier: MIT
// The update job: its document for each choice, and the command-line tool writing it.
#include "cli/cli.h"
#include "common/file_io.h"
#include "update/update_job.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One operation as the updater reads it; %1 file, %2 start, %3 bank, %4 read back, %5 CSS, %6 go to app.
QByteArray operation(const QString &file, const char *start, const char *bank, bool readBack, bool css, bool goToApp)
{
    // Fills the six placeholders with one multi-argument QString::arg call. All placeholders are
    // replaced in a single pass, so a '%' sequence inside the file path is not substituted again.
    // Booleans become "1" or "0". Every other field is fixed text, so a change to any constant in
    // the job writer shows up as a mismatch here.
    return u"<Operation><Ope_Protection_Enabled></Ope_Protection_Enabled><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
           "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address></Ope_IP_Address><Ope_Port>2008</Ope_Port>"
           "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory><Ope_FileName>%1</Ope_FileName>"
           "<Ope_Start_Address>%2</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>%3</Ope_Bank_Type>"
           "<Ope_Read_Back>%4</Ope_Read_Back><Ope_Write_CSS>%5</Ope_Write_CSS><Ope_Address_CSS>0x07A00</Ope_Address_CSS>"
           "<Ope_Command_CSS>0x02</Ope_Command_CSS><Ope_Write_Internal_Data>0</Ope_Write_Internal_Data>"
           "<Ope_WID_Address>0x07810</Ope_WID_Address><Ope_WID_Command>0x02</Ope_WID_Command>"
           "<Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data><Ope_GoToApp_After>%6</Ope_GoToApp_After></Operation>"_s
        .arg(file, QLatin1StringView(start), QLatin1StringView(bank), readBack ? u"1"_s : u"0"_s,
             css ? u"1"_s : u"0"_s, goToApp ? u"1"_s : u"0"_s)
        .toUtf8();
}

// The address is spliced in byte for byte with no trimming, so a row can check that the job keeps
// the address exactly as it was given.
QByteArray document(const QString &address, const QByteArray &operations)
{
    return "<Ethernet_Update><Version>1000</Version><Title>Talvex - SW48213 Ethernet Update</Title>"
           "<IP_Address_Dev>" + address.toUtf8() + "</IP_Address_Dev><Application_Port>10000</Application_Port>"
           "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec><Address_Protection>0x07800</Address_Protection>"
           "<Protections><Protection>0x5D2</Protection></Protections><Operations>" + operations
        + "</Operations></Ethernet_Update>";
}

// These folders are never created. The job text only names paths, so they need not exist.
// QDir::toNativeSeparators and QDir::separator make the expected paths match what the writer
// produces on each platform.
const QString Master = QDir::toNativeSeparators(u"/ws/MASTER"_s);
const QString Project = QDir::toNativeSeparators(u"/ws/PROJECTS/P"_s);

// The firmware step always writes CSS and uses bank "1" at 0x8000. goToApp is true only when the
// firmware is the last operation of the job, as in the firmware-only choice.
QByteArray firmware(bool readBack, bool goToApp)
{
    return operation(Master + QDir::separator() + u"Sim48213.sim"_s, "0x8000", "1", readBack, true, goToApp);
}

// Bank 1 goes to 0x07000 and bank 2 to 0x80000, both with bank "2" and no CSS. Only bank 2 asks to
// go to the application, because it always closes the job.
QByteArray banks(bool readBack)
{
    const QString bin = Project + QDir::separator() + u"bin"_s + QDir::separator();
    return operation(bin + u"bank1.bin"_s, "0x07000", "2", readBack, false, false)
        + operation(bin + u"bank2.bin"_s, "0x80000", "2", readBack, false, true);
}

// Returns an empty array when the file cannot be opened, so a job that was never written fails the
// comparison instead of the test.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestUpdateJob : public QObject
{
    Q_OBJECT

private slots:
    void jobForEachChoice_data();
    void jobForEachChoice();
    void cliWritesTheFormsJob();
    void cliRefusals_data();
    void cliRefusals();
};

void TestUpdateJob::jobForEachChoice_data()
{
    // Option 0 is firmware plus configuration, 1 is firmware alone and 2 is configuration alone.
    // Each choice appears once with read back and once without, which gives six rows.
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("readBack");
    QTest::addColumn<QByteArray>("operations");
    for (const bool readBack : {true, false}) {
        const QByteArray suffix = readBack ? " read back" : " no read back";
        // With option 0 the firmware operation gets goToApp false, because the two bank operations
        // follow it and the last of them jumps to the application.
        QTest::newRow(QByteArray("firmware + configuration" + suffix).constData()) << 0 << readBack << firmware(readBack, false) + banks(readBack);
        QTest::newRow(QByteArray("firmware" + suffix).constData()) << 1 << readBack << firmware(readBack, true);
        QTest::newRow(QByteArray("configuration" + suffix).constData()) << 2 << readBack << banks(readBack);
    }
}

void TestUpdateJob::jobForEachChoice()
{
    QFETCH(int, option);
    QFETCH(bool, readBack);
    QFETCH(QByteArray, operations);
    // The address goes in as typed, blanks and leading zeros included.
    const UpdateJob job{u"010.1.2. 3"_s, option, readBack};
    // Compares the whole document, so field order, fixed values and the address text must all
    // match exactly.
    QCOMPARE(Compile_XML_Parameter_New_Boot(job, Master, Project), document(u"010.1.2. 3"_s, operations));
}

void TestUpdateJob::cliWritesTheFormsJob()
{
    QTemporaryDir workspace;
    // Only the project folder is created. The expected job still names the workspace's MASTER
    // folder, which shows that the tool derives that path from --workspace rather than checking
    // it.
    QVERIFY(QDir().mkpath(workspace.filePath(u"PROJECTS/P"_s)));
    const QString project = QDir::toNativeSeparators(workspace.filePath(u"PROJECTS/P"_s));
    const QString job = workspace.filePath(u"Ethernet_Update.xml"_s);
    const QString master = QDir::toNativeSeparators(workspace.filePath(u"MASTER"_s));
    struct Case {
        QStringList options;
        UpdateJob expected;
    };
    // With no options the tool chooses 0 (everything) with read back. --what and --no-read-back
    // are accepted in either order.
    const Case cases[] = {
        {{}, {u"10.1.2.3"_s, 0, true}},
        {{u"--what"_s, u"firmware"_s}, {u"10.1.2.3"_s, 1, true}},
        {{u"--no-read-back"_s, u"--what"_s, u"config"_s}, {u"10.1.2.3"_s, 2, false}},
        {{u"--what"_s, u"all"_s, u"--no-read-back"_s}, {u"10.1.2.3"_s, 0, false}},
    };
    for (const Case &c : cases) {
        CliOutput output;
        const QStringList arguments = QStringList{u"--workspace"_s, workspace.path(), u"job"_s, project,
                                                  u"--ip"_s, u" 10 . 1.2.3 "_s} + c.options;
        QCOMPARE(runCli(arguments, QString(), output), 0);
        QVERIFY2(output.err.isEmpty(), output.err.constData());
        // All cases write the same Ethernet_Update.xml, so comparing after each run checks that
        // the file is rewritten each time rather than left from the previous case.
        QCOMPARE(readAll(job), Compile_XML_Parameter_New_Boot(c.expected, master, project));
    }
}

void TestUpdateJob::cliRefusals_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "job"; %1 is the project folder
    // Code 1 is used for values that fail checks (a malformed address, a missing folder). Code 2
    // is used for usage errors (no --ip, an unknown --what value).
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("three parts") << QStringList{u"%1"_s, u"--ip"_s, u"192.168.1"_s} << 1 << QByteArray("192.168.1: not an IP");
    QTest::newRow("part above 255") << QStringList{u"%1"_s, u"--ip"_s, u"256.1.1.1"_s} << 1 << QByteArray("256.1.1.1: not an IP");
    QTest::newRow("no project folder") << QStringList{u"%1/none"_s, u"--ip"_s, u"1.2.3.4"_s} << 1
                                       << QByteArray("the project folder does not exist");
    QTest::newRow("no address") << QStringList{u"%1"_s} << 2 << QByteArray("--ip");
    QTest::newRow("unknown choice") << QStringList{u"%1"_s, u"--ip"_s, u"1.2.3.4"_s, u"--what"_s, u"bank2"_s} << 2
                                    << QByteArray("--what takes");
}

void TestUpdateJob::cliRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QByteArray, reason);
    QTemporaryDir workspace;
    // Replaces %1 with the fresh workspace path. "%1/none" therefore names a folder inside the
    // workspace that does not exist.
    for (QString &argument : arguments)
        argument.replace(u"%1"_s, workspace.path());
    CliOutput output;
    QCOMPARE(runCli(QStringList{u"--workspace"_s, workspace.path(), u"job"_s} + arguments, QString(), output), code);
    QVERIFY2(output.err.contains(reason), output.err.constData());
    // Every refusal must leave no job file behind.
    QVERIFY(!QFile::exists(workspace.filePath(u"Ethernet_Update.xml"_s)));
}

QTEST_GUILESS_MAIN(TestUpdateJob)
#include "tst_update_job.moc"
