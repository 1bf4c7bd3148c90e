// SPDX-License-Identifier: MIT
#include "update/update_job.h"
#include "updater/updater_job.h"

#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Builds update job XML with Compile_XML_Parameter_New_Boot, then checks that parseUpdaterJob and
// readUpdaterJob read it back into an UpdaterJob and its operations. The refusals slots are a
// data-driven pair. refusals_data lists a byte sequence to find in a generated job, what to
// replace it with, and text the error must contain. refusals applies each edit and expects the
// parse to fail with that text. namesTheFileItCannotLoad checks that loading from disk reports an
// operation file that is absent, and succeeds once the file exists.
class TestUpdaterJob : public QObject
{
    Q_OBJECT

private slots:
    void readsTheConfiguratorsJob();
    void refusals_data();
    void refusals();
    void namesTheFileItCannotLoad();
};

void TestUpdaterJob::readsTheConfiguratorsJob()
{
    QTemporaryDir dir;
    const UpdateJob form{u"127.0.0.1"_s, int(UpdateWhat::FirmwareAndConfiguration), false};
    // The job is parsed from bytes in memory, so nothing under /ws/MASTER or /p has to exist. The
    // second argument names the source in error messages, and the "not XML" refusal expects only
    // that name.
    const JobRead read = parseUpdaterJob(Compile_XML_Parameter_New_Boot(form, u"/ws/MASTER"_s, u"/p"_s), u"job"_s);
    QVERIFY2(read.ok, qPrintable(read.error));
    const UpdaterJob &job = read.job;
    QCOMPARE(job.address, u"127.0.0.1"_s);
    QCOMPARE(job.applicationPort, 10000);
    QCOMPARE(job.bootPort, 2008);
    QCOMPARE(job.protectionAddress, 0x07800u);
    QCOMPARE(job.protectionCode, 0x5D2);
    // Asking for firmware and configuration yields three operations in this order: the firmware
    // file first, then operations starting at 0x07000 and 0x80000.
    QCOMPARE(job.operations.size(), size_t(3));
    const JobOperation &firmware = job.operations[0];
    QCOMPARE(firmware.fileName, u"/ws/MASTER/Sim48213.sim"_s);
    QCOMPARE(firmware.startAddress, 0x8000u);
    QVERIFY(firmware.writeCss && !firmware.goToAppAfter && !firmware.readBack);
    QCOMPARE(firmware.cssAddress, 0x07A00u);
    QCOMPARE(firmware.cssCommand, 0x02);
    // The two-argument QByteArray constructor keeps the embedded zero bytes, where a plain literal
    // would end at the first one.
    QCOMPARE(firmware.widData, QByteArray("\x00\x00\x00\x01", 4));
    QCOMPARE(job.operations[1].startAddress, 0x07000u);
    QCOMPARE(job.operations[2].startAddress, 0x80000u);
    QVERIFY(job.operations[2].goToAppAfter && !job.operations[2].writeCss);
    // The label numbers operations from 1 and gives the file's base name and its start address in
    // hexadecimal.
    QCOMPARE(job.operations[2].label(), u"Operation 3 (bank2.bin at 0x80000)"_s);
}

void TestUpdaterJob::refusals_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("error");
    // Dropping the closing '>' of the root tag breaks the XML itself, so the error holds little
    // more than the source name.
    QTest::newRow("not XML") << QByteArray("<Ethernet_Update>") << QByteArray("<Ethernet_Update") << u"job"_s;
    QTest::newRow("another document") << QByteArray("Ethernet_Update>") << QByteArray("Other>")
                                      << u"not an update job"_s;
    QTest::newRow("unknown version") << QByteArray("<Version>1000") << QByteArray("<Version>2000")
                                     << u"Version: version \"2000\""_s;
    QTest::newRow("address out of range") << QByteArray("127.0.0.1<") << QByteArray("127.0.0.256<")
                                          << u"IP_Address_Dev: \"127.0.0.256\""_s;
    QTest::newRow("port 0") << QByteArray("<Boot_Port>2008") << QByteArray("<Boot_Port>0")
                            << u"Boot_Port: 0 is not a port"_s;
    QTest::newRow("protection not hexadecimal") << QByteArray("0x5D2") << QByteArray("0x5G2")
                                                << u"Protections: Protection: \"0x5G2\""_s;
    // An empty replacement deletes the element, so the error reports it as missing from the first
    // operation.
    QTest::newRow("missing element") << QByteArray("<Ope_Bank_Type>2</Ope_Bank_Type>") << QByteArray()
                                     << u"Operation 1: Ope_Bank_Type is missing"_s;
    QTest::newRow("operation to another device")
        << QByteArray("<Ope_IP_Address></Ope_IP_Address>") << QByteArray("<Ope_IP_Address>10.0.0.1</Ope_IP_Address>")
        << u"Operation 1: Ope_IP_Address: \"10.0.0.1\" is not the device's address 127.0.0.1"_s;
    QTest::newRow("flag neither 0 nor 1") << QByteArray("<Ope_Read_Back>1") << QByteArray("<Ope_Read_Back>yes")
                                          << u"Ope_Read_Back: \"yes\" is neither 0 nor 1"_s;
    // 0x1000000000 needs more than 32 bits, so the second operation's start address is refused
    // rather than truncated.
    QTest::newRow("address beyond 32 bits") << QByteArray("0x80000<") << QByteArray("0x1000000000<")
                                            << u"Operation 2: Ope_Start_Address"_s;
    QTest::newRow("bad byte list") << QByteArray("0x00, 0x00, 0x00, 0x01") << QByteArray("0x00,,0x01")
                                   << u"Ope_WID_Data: \"0x00,,0x01\""_s;
    QTest::newRow("no operation") << QByteArray("<Operations>") << QByteArray("<Nothing>")
                                  << u"the job holds no Operation"_s;
}

void TestUpdaterJob::refusals()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, error);
    // This configuration-only form writes Ope_Read_Back as 1, which the "flag neither 0 nor 1" row
    // relies on.
    const UpdateJob form{u"127.0.0.1"_s, int(UpdateWhat::Configuration), true};
    QByteArray bytes = Compile_XML_Parameter_New_Boot(form, u"/m"_s, u"/p"_s);
    // This makes sure each edit really applies. If the generated text changed, replace would do
    // nothing and the row would fail for an unrelated reason.
    QVERIFY2(bytes.contains(from), from.constData());
    bytes.replace(from, to);
    // The "no operation" row renames only the opening tag, so the closing tag is renamed here too.
    // Otherwise the XML would be malformed and refused for another reason.
    if (from == "<Operations>")
        bytes.replace("</Operations>", "</Nothing>");
    const JobRead read = parseUpdaterJob(bytes, u"job"_s);
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(error), qPrintable(read.error));
}

void TestUpdaterJob::namesTheFileItCannotLoad()
{
    QTemporaryDir dir;
    const QString project = dir.filePath(u"p"_s);
    QVERIFY(QDir().mkpath(project + u"/bin"_s));
    writeFile(project + u"/bin/bank1.bin"_s, QByteArray(2048, 'a'));
    const QString jobFile = dir.filePath(u"Ethernet_Update.xml"_s);
    // The operations point at files in project/bin, and only bank1.bin has been written so far.
    writeFile(jobFile, Compile_XML_Parameter_New_Boot({u"127.0.0.1"_s, int(UpdateWhat::Configuration), true},
                                                      dir.filePath(u"m"_s), project));
    JobRead read = readUpdaterJob(jobFile);
    QVERIFY(!read.ok);
    // The error begins with the failing operation's label, so it is the second operation,
    // bank2.bin, that gets reported.
    QVERIFY2(read.error.startsWith(u"Operation 2 (bank2.bin at 0x80000): "_s), qPrintable(read.error));
    QVERIFY2(read.error.contains(u"bank2.bin"_s) && read.error.contains(project + u"/bin"_s), qPrintable(read.error));

    writeFile(project + u"/bin/bank2.bin"_s, QByteArray(3000, 'b'));
    read = readUpdaterJob(jobFile);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.job.operations[1].content.size(), 3000);
    QCOMPARE(read.job.totalBytes(), 2 * (2048 + 3000)); // each file written and read back

    // A job file that does not exist is refused as well.
    QVERIFY(!readUpdaterJob(dir.filePath(u"none.xml"_s)).ok);
}

QTEST_GUILESS_MAIN(TestUpdaterJob)
#include "tst_updater_job.moc"
