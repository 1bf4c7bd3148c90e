// SPDX-License-Identifier: MIT
#include "devsim/converter_simulator.h"
#include "devsim/fault_injector.h"
#include "updater/updater.h"

#include <QElapsedTimer>
#include <QTest>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// The simulated converter behind a link in this process: datagrams go straight to it through
// the seeded faults, and its answers wait in a queue. A silent device answers "nothing" at once,
// so the tries of a lost request cost no waiting here.
class SimulatorLink final : public DatagramLink
{
public:
    // The seed makes the fault pattern the same on every run, so each row sees the same losses and
    // damage.
    SimulatorLink(const SimulatorSettings &settings, const FaultRates &faults, quint32 seed = 1)
        : device(settings, {}), m_faults(faults, seed)
    {
    }

    bool send(quint16 port, const QByteArray &datagram, QString &) override
    {
        // Counts every datagram, lost ones included. Once silentAfter sends have passed, every
        // later send is silently dropped. send always reports success, so a silent device looks
        // like lost datagrams rather than a link error.
        ++sent;
        if (silentAfter && sent > *silentAfter)
            return true;
        if (m_faults.lose())
            return true;
        // The request may be lost or damaged on its way in, and the reply may be lost or damaged
        // on its way out.
        const auto response = device.handle(port, m_faults.damage(datagram));
        if (!response.reply)
            return true;
        if (!m_faults.lose())
            m_queue.push_back(m_faults.damage(*response.reply));
        // A duplicate held from an earlier exchange is queued after the current reply. Duplicates
        // therefore arrive one exchange late, as stale answers the updater must ignore.
        if (m_late) {
            m_queue.push_back(*m_late);
            m_late.reset();
        }
        // The copy that is kept is the undamaged reply, so the late answer looks genuine.
        if (m_faults.duplicate())
            m_late = *response.reply;
        return true;
    }

    // Ignores the timeout. With nothing queued it answers nullopt at once, so retries cost no
    // time.
    std::optional<QByteArray> receive(int) override
    {
        if (m_queue.empty())
            return std::nullopt;
        QByteArray next = m_queue.front();
        m_queue.pop_front();
        return next;
    }

    ConverterSimulator device;
    // Empty means the device never falls silent. A value of 0 means it never answers at all.
    std::optional<int> silentAfter;
    int sent = 0;

private:
    FaultInjector m_faults;
    std::deque<QByteArray> m_queue;
    std::optional<QByteArray> m_late;
};

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    // The seed term makes different banks hold different bytes, and i / 256 keeps the pattern from
    // repeating every 256 bytes. For example, i = 0 with seed 2 gives 14.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + i / 256) & 0xFF);
    return bytes;
}

JobOperation operation(int number, const QString &name, quint32 address, const QByteArray &content, bool last)
{
    JobOperation op;
    op.number = number;
    op.port = 2008;
    op.fileName = u"/p/bin/"_s + name;
    op.startAddress = address;
    op.readBack = true;
    op.cssAddress = 0x07A00;
    op.cssCommand = 0x02;
    // Only the operation that closes a job should jump to the application.
    op.goToAppAfter = last;
    op.content = content;
    return op;
}

// The configuration part of an update: bank 1 and a full bank 2.
UpdaterJob configurationJob()
{
    UpdaterJob job;
    job.address = u"127.0.0.1"_s;
    job.applicationPort = 10000;
    job.bootPort = 2008;
    job.protectionAddress = 0x07800;
    job.protectionCode = 0x5D2;
    job.operations.push_back(operation(1, u"bank1.bin"_s, 0x07000, pattern(2048, 1), false));
    // 68 * 1024 + 17 = 69649 bytes, not a whole number of KiB. The size failure quotes this count.
    job.operations.push_back(operation(2, u"bank2.bin"_s, 0x80000, pattern(68 * 1024 + 17, 2), true));
    return job;
}

// Short waits: the link answers at once, so only the counts of tries matter.
UpdaterTiming quickTiming()
{
    UpdaterTiming timing;
    // Six tries per request. With the link answering at once, only the number of tries matters.
    timing.retry.attempts = 6;
    timing.modeChangeLimitMs = 300;
    return timing;
}

bool holdsImages(const ConverterSimulator &device, const UpdaterJob &job)
{
    for (const JobOperation &op : job.operations) {
        // mid reads from each operation's start address over its content's length, so an image
        // that was cut short also fails.
        if (device.memory().mid(op.startAddress, op.content.size()) != op.content)
            return false;
    }
    return true;
}

} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void writesThroughFaults_data();
    void writesThroughFaults();
    void failures_data();
    void failures();
    void firmwareGetsItsStamp();
    void stopsWhenCancelled();
};

void TestUpdater::writesThroughFaults_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<int>("duplicate");
    QTest::addColumn<int>("corrupt");
    QTest::newRow("clean link") << 0 << 0 << 0;
    QTest::newRow("20 % lost") << 20 << 0 << 0;
    QTest::newRow("answers twice, late") << 0 << 30 << 0;
    QTest::newRow("damaged") << 0 << 0 << 15;
    QTest::newRow("all at once") << 20 << 20 << 10;
}

void TestUpdater::writesThroughFaults()
{
    QFETCH(int, drop);
    QFETCH(int, duplicate);
    QFETCH(int, corrupt);
    const UpdaterJob job = configurationJob();
    // The three rates are passed in the order drop, duplicate, corrupt.
    SimulatorLink link({}, {drop, duplicate, corrupt}, 11);
    UpdateProgress last;
    QStringList stages;
    UpdateCallbacks callbacks;
    callbacks.progress = [&](const UpdateProgress &progress) {
        // Progress must never move back, even when blocks are retried.
        QVERIFY(progress.bytesDone >= last.bytesDone); // never goes back
        last = progress;
        // Records each stage once per run of consecutive reports, so the list shows the order in
        // which stages were entered.
        if (stages.isEmpty() || stages.last() != stageText(progress.stage))
            stages << stageText(progress.stage);
    };
    const UpdateResult result = runUpdate(job, link, callbacks, quickTiming());
    QVERIFY2(result.ok, qPrintable(result.message()));
    QVERIFY(holdsImages(link.device, job));
    QCOMPARE(link.device.mode(), Transfer::Mode::Application);
    QCOMPARE(last.bytesDone, job.totalBytes());
    QCOMPARE(last.stage, UpdateStage::Finished);
    // Lost or damaged datagrams must cause retries. Late duplicates alone must cause none, because
    // the updater discards them.
    QCOMPARE(result.retries > 0, drop + corrupt > 0);
    QVERIFY2(stages.mid(0, 4) == QStringList({u"connecting to the boot loader"_s, u"unlocking the boot loader"_s,
                                               u"writing"_s, u"reading back"_s}),
             qPrintable(stages.join(u", "_s)));
}

void TestUpdater::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("silent in the middle of bank 2")
        << u"silent"_s << u"Operation 2 (bank2.bin at 0x80000): writing: the device at 127.0.0.1 port 2008 did not answer"_s;
    QTest::newRow("wrong protection code")
        << u"protection"_s << u"Operation 1 (bank1.bin at 0x07000): unlocking the boot loader: the device refused the protection code"_s;
    QTest::newRow("a cell that stores another byte")
        << u"cell"_s << u"Operation 2 (bank2.bin at 0x80000): reading back: the byte read back at 0x80123 is 0x"_s;
    QTest::newRow("image larger than the memory")
        << u"size"_s << u"Operation 2 (bank2.bin at 0xff000): the file's 69649 bytes from 0xff000 do not fit"_s;
    QTest::newRow("no device")
        << u"absent"_s << u"Operation 1 (bank1.bin at 0x07000): connecting to the boot loader: neither the application"_s;
}

void TestUpdater::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    UpdaterJob job = configurationJob();
    SimulatorSettings settings;
    // The simulator expects 0x123 while the job sends 0x5D2, so the unlock is refused.
    if (fault == u"protection"_s)
        settings.protectionCode = 0x123;
    if (fault == u"cell"_s)
        settings.faultyAddress = 0x80123;
    if (fault == u"size"_s)
        job.operations[1].startAddress = 0xFF000;
    SimulatorLink link(settings, {});
    // After 40 datagrams the device stops answering, which falls in the middle of writing bank 2.
    if (fault == u"silent"_s)
        link.silentAfter = 40;
    if (fault == u"absent"_s)
        link.silentAfter = 0;
    QElapsedTimer clock;
    clock.start();
    const UpdateResult result = runUpdate(job, link, {}, quickTiming());
    QVERIFY(!result.ok);
    QVERIFY2(result.message().startsWith(message), qPrintable(result.message()));
    // 0xFF000 plus 69649 bytes goes past the end of memory, so the operation is refused before
    // sending. The first byte must keep its unwritten 0xFF.
    if (fault == u"size"_s) // refused before a byte of bank 2 was sent
        QCOMPARE(link.device.memory().at(0xFF000), '\xFF');
}

void TestUpdater::firmwareGetsItsStamp()
{
    UpdaterJob job = configurationJob();
    // Leaves a single firmware operation at 0x8000 that writes CSS, erases and writes the internal
    // data.
    job.operations.erase(job.operations.begin() + 1);
    job.operations[0] = operation(1, u"Sim48213.sim"_s, 0x8000, pattern(5000, 3), true);
    job.operations[0].writeCss = true;
    job.operations[0].eraseMemory = true;
    job.operations[0].writeInternalData = true;
    job.operations[0].widAddress = 0x07810;
    job.operations[0].widCommand = 0x02;
    job.operations[0].widData = QByteArray("\x00\x00\x00\x01", 4);
    SimulatorLink link({}, {});
    const UpdateResult result = runUpdate(job, link, {}, quickTiming());
    QVERIFY2(result.ok, qPrintable(result.message()));
    QVERIFY(holdsImages(link.device, job));
    // The CSS command byte must land at cssAddress, and widData at widAddress.
    QCOMPARE(link.device.memory().at(0x07A00), '\x02');
    QCOMPARE(link.device.memory().mid(0x07810, 4), QByteArray("\x00\x00\x00\x01", 4));
}

void TestUpdater::stopsWhenCancelled()
{
    SimulatorLink link({}, {});
    int blocks = 0;
    UpdateCallbacks callbacks;
    // Counts the progress reports made while writing and asks to cancel once there have been five.
    callbacks.progress = [&](const UpdateProgress &progress) { blocks += progress.stage == UpdateStage::Writing; };
    callbacks.cancelled = [&] { return blocks >= 5; };
    const UpdateResult result = runUpdate(configurationJob(), link, callbacks, quickTiming());
    QVERIFY(!result.ok);
    QVERIFY2(result.message().endsWith(u"writing: stopped by the user"_s), qPrintable(result.message()));
    // Fewer than 20 datagrams shows the update stopped soon after the cancel instead of sending
    // the rest of the banks.
    QVERIFY(link.sent < 20);
}

QTEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
