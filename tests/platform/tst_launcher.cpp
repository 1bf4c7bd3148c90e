// SPDX-License-Identifier: MIT
#include "platform/executable_names.h"
#include "platform/system_services.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void returnsSoonAfterTheProgrammeEnds();
    void givesUpAfterTheTimeout();
    void missingProgrammeReturnsAtOnce();
    void quotedArgumentArrivesWhole_data();
    void quotedArgumentArrivesWhole();
};

void TestLauncher::returnsSoonAfterTheProgrammeEnds()
{
    SystemLauncher launcher;
    QElapsedTimer clock;
    clock.start();
    launcher.Start_Program(u"/bin/sh"_s, u"-c \"sleep 0.2\""_s, false);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 190 && elapsed < 2000, QByteArray::number(elapsed).constData());
}

void TestLauncher::givesUpAfterTheTimeout()
{
    SystemLauncher launcher(300);
    QElapsedTimer clock;
    clock.start();
    launcher.Start_Program(u"/bin/sleep"_s, u"3"_s, true);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 300 && elapsed < 2500, QByteArray::number(elapsed).constData());
}

void TestLauncher::missingProgrammeReturnsAtOnce()
{
    SystemLauncher launcher;
    QElapsedTimer clock;
    clock.start();
    launcher.Start_Program(u"/nonexistent/Ethernet_Update"_s, QString(), false);
    QVERIFY(clock.elapsed() < 2000);
}

void TestLauncher::quotedArgumentArrivesWhole_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("plain path") << u"/home/u/.local/share/Tessaro/Ethernet_Update.xml"_s;
    QTest::newRow("blanks") << u"/home/u/My  Files/Ethernet_Update.xml"_s;
    QTest::newRow("leading and trailing blank") << u" job.xml "_s;
    QTest::newRow("quote inside") << u"/tmp/a\"b/job.xml"_s;
    QTest::newRow("quotes at both ends") << u"\"job\""_s;
    QTest::newRow("quotes and a blank") << u"\"\" a"_s;
    QTest::newRow("only quotes") << u"\"\"\""_s;
    QTest::newRow("backslashes") << u"C:\\Users\\u\\"_s;
    QTest::newRow("not ASCII") << u"/home/ü/Größe ñ/job.xml"_s;
}

// The launcher gives the updater the job's path as its one argument, whatever the path holds.
void TestLauncher::quotedArgumentArrivesWhole()
{
    QFETCH(QString, argument);
    QTemporaryDir dir;
    const QString script = dir.filePath(u"show-arguments"_s);
    const QString shown = dir.filePath(u"shown"_s);
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/shown\"\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    SystemLauncher launcher(5000);
    launcher.Start_Program(script, quotedArgument(argument), false);
    QFile result(shown);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(result.readAll()), u"1\n"_s + argument);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
