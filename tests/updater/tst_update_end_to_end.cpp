// SPDX-License-Identifier: MIT
// The whole road of a device update on this machine: tessaro-cli update (and the Ethernet_Update
// programme) against tessaro-devsim on a loopback address of each case's own.
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// One simulator process, started for a case and stopped by its process id.
class Simulator
{
public:
    // Starts the simulator program and waits for it to print "ready". The 5000 ms budget covers
    // both the start and all the reads. Each pass drains the output received so far and waits only
    // the time that is left, so a simulator that never becomes ready makes start return false
    // within about ten seconds.
    bool start(const QString &address, const QString &memory, const QStringList &extra)
    {
        m_process.setProgram(QStringLiteral(TESSARO_DEVSIM));
        m_process.setArguments(QStringList{u"--address"_s, address, u"--memory"_s, memory, u"--idle-timeout"_s,
                                           u"60"_s} + extra);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_process.readAllStandardOutput().contains("ready") ) {
            if (waited.elapsed() > 5000 || !m_process.waitForReadyRead(int(5000 - waited.elapsed())))
                return false;
        }
        return true;
    }

    // Stops it as a user would (SIGTERM), so that it keeps its memory; true when it ended well.
    bool stop()
    {
        // A simulator that has already exited is judged by its own exit code.
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitCode() == 0;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000)) {
            // If the simulator has not ended after 5 s it is killed, and stop reports failure, so
            // a hung simulator fails the case.
            m_process.kill();
            m_process.waitForFinished(2000);
            return false;
        }
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // Kills a simulator that is still running, for example when a QVERIFY left the case early, so
    // no process outlives its case.
    ~Simulator()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    QProcess m_process;
};

struct Run {
    // These defaults remain when the program did not finish within the limit, so a timeout shows
    // up as exit code -1.
    int exitCode = -1;
    QString err;
    qint64 elapsedMs = 0;
};

// Runs a program to completion with a 60 s bound. On timeout it kills the program and returns the
// defaults, with no stderr text.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.err = QString::fromUtf8(process.readAllStandardError());
    result.elapsedMs = clock.elapsed();
    return result;
}

} // namespace

class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cliUpdate_data();
    void cliUpdate();
    void updaterProgramme();

private:
    QTemporaryDir m_dir;
    QString m_workspace;
    QString m_project;
    QByteArray m_firmware;
};

// Every case shares one workspace with a firmware file in MASTER, where the job's firmware
// operation looks for it.
void TestUpdateEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_workspace = m_dir.filePath(u"ws"_s);
    m_project = m_dir.filePath(u"project"_s);
    QVERIFY(QDir().mkpath(m_workspace + u"/MASTER"_s));
    QVERIFY(QDir().mkpath(m_project));
    m_firmware = QByteArray(9000, '\0');
    for (int i = 0; i < m_firmware.size(); ++i)
        m_firmware[i] = char(i * 7 + i / 251);
    writeFile(m_workspace + u"/MASTER/Sim48213.sim"_s, m_firmware);
}

// Each row has its own loopback address, and so its own memory file, so no case inherits another
// case's device memory.
void TestUpdateEndToEnd::cliUpdate_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("configuration") << u"127.0.13.1"_s << QStringList() << u"config"_s << 0 << u"Done in"_s;
    QTest::newRow("lost, repeated, late and damaged datagrams")
        << u"127.0.13.2"_s << QStringList{u"--drop"_s, u"20"_s, u"--duplicate"_s, u"10"_s, u"--corrupt"_s, u"5"_s}
        << u"config"_s << 0 << u"Done in"_s;
    QTest::newRow("firmware and configuration") << u"127.0.13.3"_s << QStringList() << u"all"_s << 0 << u"Done in"_s;
    QTest::newRow("device falls silent in bank 2")
        << u"127.0.13.4"_s << QStringList{u"--stop-after"_s, u"40"_s} << u"config"_s << 1
        << u"the update failed: Operation 2 (bank2.bin at 0x80000): writing: the device at 127.0.13.4 port 2008 "
           u"did not answer"_s;
    QTest::newRow("wrong protection code")
        << u"127.0.13.5"_s << QStringList{u"--protection"_s, u"0x5D3"_s} << u"config"_s << 1
        << u"Operation 1 (bank1.bin at 0x07000): unlocking the boot loader: the device refused the protection code"_s;
    QTest::newRow("read back catches a bad cell")
        << u"127.0.13.6"_s << QStringList{u"--faulty-address"_s, u"0x80100"_s} << u"config"_s << 1
        << u"reading back: the byte read back at 0x80100"_s;
}

void TestUpdateEndToEnd::cliUpdate()
{
    QFETCH(QString, address);
    QFETCH(QStringList, simulator);
    QFETCH(QString, what);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString memory = m_dir.filePath(address + u".bin"_s);
    Simulator device;
    QVERIFY(device.start(address, memory, simulator));
    const Run update = run(QStringLiteral(TESSARO_CLI), {u"--workspace"_s, m_workspace, u"update"_s, m_project,
                                                         u"--ip"_s, address, u"--what"_s, what});
    // The simulator is stopped before its memory is read, so the image file holds everything
    // written during the update.
    QVERIFY(device.stop());
    QVERIFY2(update.err.contains(message), qPrintable(update.err));
    QCOMPARE(update.exitCode, exitCode);
    // Even failing cases must end well under the 60 s that run allows.
    QVERIFY2(update.elapsedMs < 30000, "every wait of the updater is bounded");

    const QByteArray image = fileBytes(memory);
    // The memory file is a full 1 << 20 bytes (1048576) whether or not the update succeeded.
    QCOMPARE(image.size(), 1 << 20);
    if (exitCode != 0)
        return;
    const QByteArray bank1 = fileBytes(m_project + u"/bin/bank1.bin"_s);
    const QByteArray bank2 = fileBytes(m_project + u"/bin/bank2.bin"_s);
    QVERIFY(!bank1.isEmpty() && !bank2.isEmpty());
    // The banks must sit at the same start addresses that the job uses, 0x07000 and 0x80000.
    QCOMPARE(image.mid(0x07000, bank1.size()), bank1);
    QCOMPARE(image.mid(0x80000, bank2.size()), bank2);
    if (what == u"all"_s) {
        QCOMPARE(image.mid(0x8000, m_firmware.size()), m_firmware);
        QCOMPARE(image.at(0x07A00), '\x02'); // the code-start stamp
    } else {
        // A configuration-only update leaves the firmware area at 0xFF, the value of bytes that
        // were never written.
        QCOMPARE(image.mid(0x8000, 16), QByteArray(16, '\xFF'));
    }
}

void TestUpdateEndToEnd::updaterProgramme()
{
    // The programme as the configurator starts it: no argument, the job beside its executable.
    const QString folder = m_dir.filePath(u"updater"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString programme = folder + u"/Ethernet_Update"_s;
    QVERIFY(QFile::copy(QStringLiteral(TESSARO_UPDATER), programme));
    const QString address = u"127.0.13.7"_s;
    const Run job = run(QStringLiteral(TESSARO_CLI), {u"--workspace"_s, folder, u"job"_s, m_project, u"--ip"_s,
                                                      address, u"--what"_s, u"config"_s});
    QCOMPARE(job.exitCode, 0);
    // The compile must run before the updater, because the updater reads the bank files that the
    // job names.
    QVERIFY(run(QStringLiteral(TESSARO_CLI), {u"compile"_s, m_project}).exitCode == 0);

    const QString memory = m_dir.filePath(u"programme.bin"_s);
    Simulator device;
    QVERIFY(device.start(address, memory, {u"--drop"_s, u"10"_s}));
    // Called with no argument, the updater must find the job beside its own executable.
    const Run updated = run(programme, {});
    QVERIFY(device.stop());
    QCOMPARE(updated.exitCode, 0);
    const QByteArray bank2 = fileBytes(m_project + u"/bin/bank2.bin"_s);
    QCOMPARE(fileBytes(memory).mid(0x80000, bank2.size()), bank2);

    // A job naming a file that is not there fails before anything is sent, with a non-zero status.
    const QString broken = m_dir.filePath(u"broken.xml"_s);
    QByteArray text = fileBytes(folder + u"/Ethernet_Update.xml"_s);
    // Renaming bank1.bin in the job makes its first operation name a file that does not exist.
    text.replace("bank1.bin", "missing.bin");
    writeFile(broken, text);
    const Run failed = run(programme, {broken});
    QCOMPARE(failed.exitCode, 1);
    // Two arguments are a usage error and exit with 2, unlike the failed job's 1.
    QCOMPARE(run(programme, {u"one"_s, u"two"_s}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TestUpdateEndToEnd)
#include "tst_update_end_to_end.moc"
