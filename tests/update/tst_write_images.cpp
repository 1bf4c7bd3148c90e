// SPDX-License-Identifier: MIT
// Writing the two images into a project's bin folder, directly and through tessaro-cli.
#include "cli/cli.h"
#include "image_test_support.h"
#include "support/test_files.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ImageTest;

namespace {

// Compiles one fixed set of sources each time it is called. Tests can therefore recompute the
// expected bytes at any point instead of storing them.
CompiledImages sampleImages()
{
    const CompileResult result = Compile_Images(ProjectSources{
        .parGen = parGen("<CANopen_IDDev>9</CANopen_IDDev>"),
        .ioLinkSlave = ioLinkSlave(R"(<row Enable="Y" Index="100" Length="8"/>)"),
    });
    return result.images;
}

// Old images already in the bin folder, distinct from any compiled ones.
const QByteArray OldBank1 = "old bank 1";
const QByteArray OldBank2 = "old bank 2";

} // namespace

class TestWriteImages : public QObject
{
    Q_OBJECT

private slots:
    void writesBothImagesAndCreatesBin();
    void failedWriteReplacesNeither_data();
    void failedWriteReplacesNeither();
    void lastStepFailureRestoresBank1_data();
    void lastStepFailureRestoresBank1();
    void refusesImagesOfAFailedCompile();
    void fullDiskKeepsTheOldPair();

    void cliCompile();
    void cliCompileErrorWritesNothing();
    void cliUsageAndMissingFolder_data();
    void cliUsageAndMissingFolder();
};

void TestWriteImages::writesBothImagesAndCreatesBin()
{
    QTemporaryDir project;
    const CompiledImages images = sampleImages();
    // Pins the exact size of bank 2 so that any change in the compiled layout shows up here first.
    QCOMPARE(images.bank2.size(), 57372 + 20);

    // The temporary project has no bin folder yet, so this also checks that Write_Images creates
    // it.
    const FileResult written = Write_Images(project.path(), images);
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(fileBytes(project.filePath(u"bin/bank1.bin"_s)), images.bank1);
    QCOMPARE(fileBytes(project.filePath(u"bin/bank2.bin"_s)), images.bank2);
    // Exactly two files must remain, with no staging or backup files left behind.
    QCOMPARE(QDir(project.filePath(u"bin"_s)).entryList(QDir::Files), (QStringList{u"bank1.bin"_s, u"bank2.bin"_s}));
}

void TestWriteImages::failedWriteReplacesNeither_data()
{
    QTest::addColumn<QString>("blocked"); // made a folder so that it cannot be written as a file
    QTest::addColumn<QString>("named");   // what the error names

    QTest::newRow("bank1.bin cannot be written") << u"bin/bank1.bin"_s << u"bank1.bin"_s;
    QTest::newRow("bank2.bin cannot be written") << u"bin/bank2.bin"_s << u"bank2.bin"_s;
}

void TestWriteImages::failedWriteReplacesNeither()
{
    QFETCH(QString, blocked);
    QFETCH(QString, named);

    QTemporaryDir project;
    // mkpath creates bin and, in it, a folder with the blocked bank's name, so writing that name
    // as a file fails.
    QVERIFY(QDir(project.path()).mkpath(blocked));
    const QString bank1 = project.filePath(u"bin/bank1.bin"_s);
    const QString bank2 = project.filePath(u"bin/bank2.bin"_s);
    // Only the bank that is not blocked gets old content, so the test can check that it was not
    // replaced.
    if (!blocked.endsWith(u"bank1.bin"_s))
        writeFile(bank1, OldBank1);
    if (!blocked.endsWith(u"bank2.bin"_s))
        writeFile(bank2, OldBank2);

    const FileResult written = Write_Images(project.path(), sampleImages());
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(named), qPrintable(written.error));
    if (!blocked.endsWith(u"bank1.bin"_s))
        QCOMPARE(fileBytes(bank1), OldBank1);
    if (!blocked.endsWith(u"bank2.bin"_s))
        QCOMPARE(fileBytes(bank2), OldBank2);
    // The count includes hidden files, so a leftover staging file would raise it. Only the one old
    // bank may remain, since the blocked entry is a folder and entryList with QDir::Files skips
    // it.
    QCOMPARE(QDir(project.filePath(u"bin"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers
}

void TestWriteImages::lastStepFailureRestoresBank1_data()
{
    QTest::addColumn<bool>("hadBank1");
    QTest::newRow("old bank 1 put back") << true;
    QTest::newRow("new bank 1 removed") << false;
}

void TestWriteImages::lastStepFailureRestoresBank1()
{
    QFETCH(bool, hadBank1);

    QTemporaryDir bin;
    const QString bank1 = bin.filePath(u"bank1.bin"_s);
    const QString bank2 = bin.filePath(u"bank2.bin"_s);
    if (hadBank1)
        writeFile(bank1, OldBank1);

    // Bank 2's place is taken by a folder after staging: bank 1 goes in, bank 2 cannot.
    const FileResult written =
        writeImageFiles(bank1, bank2, sampleImages(), [&] { QVERIFY(QDir(bin.path()).mkdir(u"bank2.bin"_s)); });
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(u"bank2.bin"_s), qPrintable(written.error));
    // With an old bank 1 the old bytes must be back. Without one the new bank 1 must be removed
    // rather than left beside no bank 2.
    if (hadBank1)
        QCOMPARE(fileBytes(bank1), OldBank1);
    else
        QVERIFY(!QFileInfo::exists(bank1));
    // Hidden files are counted too: one file when the old bank 1 was restored, none otherwise.
    QCOMPARE(QDir(bin.path()).entryList(QDir::Files | QDir::Hidden).size(), hadBank1 ? 1 : 0); // no leftovers
}

// On a full disk neither image is replaced and the command fails: a new bank 2 beside an
// empty or old bank 1 would be a pair that must never go to the device.
void TestWriteImages::fullDiskKeepsTheOldPair()
{
    TinyDisk disk(512);
    // Skips rather than fails where the small disk cannot be mounted, so the test still passes
    // without root.
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (needs root)");
    QVERIFY(QDir(disk.path()).mkpath(u"project/bin"_s));
    const QString bank1 = disk.filePath(u"project/bin/bank1.bin"_s);
    const QString bank2 = disk.filePath(u"project/bin/bank2.bin"_s);
    writeFile(bank1, OldBank1);
    writeFile(bank2, OldBank2);
    // Room for bank 2 (15 pages) but none left for bank 1: its write fails only at the flush.
    disk.fill(15 * 4096);

    CliOutput output;
    // The second argument is the workspace. Exit code 1 marks a write failure, not a usage error.
    QCOMPARE(runCli({u"compile"_s, disk.filePath(u"project"_s)}, disk.path(), output), 1);
    QVERIFY2(output.err.contains("cannot be written"), output.err.constData());
    QCOMPARE(fileBytes(bank1), OldBank1);
    QCOMPARE(fileBytes(bank2), OldBank2);
    // Only the old pair may remain, with no staged copy of either bank.
    QCOMPARE(QDir(disk.filePath(u"project/bin"_s)).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestWriteImages::refusesImagesOfAFailedCompile()
{
    QTemporaryDir project;
    // A PDO source with no rows is enough to make the compile fail.
    const CompileResult failed = Compile_Images(ProjectSources{.pdo = "<PDO_CANopen/>"});
    QVERIFY(!failed.ok());

    // Only the images are passed, not the compile result, so Write_Images must be able to tell
    // from the images alone that they came from a failed compile.
    QVERIFY(!Write_Images(project.path(), failed.images).ok);
    QVERIFY(!QFileInfo::exists(project.filePath(u"bin/bank1.bin"_s)));
    QVERIFY(!QFileInfo::exists(project.filePath(u"bin/bank2.bin"_s)));
}

void TestWriteImages::cliCompile()
{
    QTemporaryDir workspace;
    QTemporaryDir project;
    // These are the same sources that sampleImages compiles, so the files written by the command
    // line must equal its images.
    writeFile(project.filePath(u"ParGen.xml"_s), parGen("<CANopen_IDDev>9</CANopen_IDDev>"));
    writeFile(project.filePath(u"IOLink_Slave.xml"_s), ioLinkSlave(R"(<row Enable="Y" Index="100" Length="8"/>)"));

    CliOutput output;
    QCOMPARE(runCli({u"compile"_s, project.path()}, workspace.path(), output), 0);
    QCOMPARE(output.err, QByteArray());
    const CompiledImages expected = sampleImages();
    QCOMPARE(fileBytes(project.filePath(u"bin/bank1.bin"_s)), expected.bank1);
    QCOMPARE(fileBytes(project.filePath(u"bin/bank2.bin"_s)), expected.bank2);
}

void TestWriteImages::cliCompileErrorWritesNothing()
{
    QTemporaryDir workspace;
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkdir(u"bin"_s));
    writeFile(project.filePath(u"bin/bank1.bin"_s), OldBank1);
    writeFile(project.filePath(u"bin/bank2.bin"_s), OldBank2);
    // The row has no Poll_Time, which fails the compile. The error must name the file and row, the
    // project folder on its own line, and the missing field.
    writeFile(project.filePath(u"SDO_Client_CANopen.xml"_s),
              sdoClient(R"(<row Device_ID="1" Index="0x1000" SubIndex="0" NByte="1" Address_B1="0"/>)"));

    CliOutput output;
    QCOMPARE(runCli({u"compile"_s, project.path()}, workspace.path(), output), 1);
    const QString error = QString::fromUtf8(output.err);
    QVERIFY2(error.contains(u"SDO_Client_CANopen.xml: row 1 of SDO_Read"_s), qPrintable(error));
    QVERIFY2(error.contains(u"\nFolder: "_s + project.path()), qPrintable(error));
    QVERIFY2(error.contains(u"Poll_Time is missing"_s), qPrintable(error));
    // A failed compile leaves the old banks untouched.
    QCOMPARE(fileBytes(project.filePath(u"bin/bank1.bin"_s)), OldBank1);
    QCOMPARE(fileBytes(project.filePath(u"bin/bank2.bin"_s)), OldBank2);
}

void TestWriteImages::cliUsageAndMissingFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    // Wrong argument counts exit with 2. A folder that does not exist exits with 1.
    QTest::newRow("no project folder") << QStringList{u"compile"_s} << 2;
    QTest::newRow("two arguments") << QStringList{u"compile"_s, u"a"_s, u"b"_s} << 2;
    QTest::newRow("project folder missing") << QStringList{u"compile"_s, u"/nonexistent/project"_s} << 1;
}

void TestWriteImages::cliUsageAndMissingFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    QTemporaryDir workspace;
    CliOutput output;
    QCOMPARE(runCli(arguments, workspace.path(), output), exitCode);
    QVERIFY(!output.err.isEmpty());
    // Checks that the missing project folder is not created as a side effect of writing bin.
    QVERIFY(!QFileInfo::exists(u"/nonexistent/project/bin"_s));
}

QTEST_GUILESS_MAIN(TestWriteImages)
#include "tst_write_images.moc"
