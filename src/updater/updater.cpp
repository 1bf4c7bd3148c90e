// SPDX-License-Identifier: MIT
#include "updater/updater.h"

#include "transfer/transfer_messages.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace Transfer;

// Gives the prefix that fail() puts before every reason; a value outside the enum gives an empty
// text.
QString stageText(UpdateStage stage)
{
    switch (stage) {
    case UpdateStage::Connecting:
        return u"connecting to the boot loader"_s;
    case UpdateStage::Unlocking:
        return u"unlocking the boot loader"_s;
    case UpdateStage::Erasing:
        return u"erasing"_s;
    case UpdateStage::Writing:
        return u"writing"_s;
    case UpdateStage::ReadingBack:
        return u"reading back"_s;
    case UpdateStage::Stamping:
        return u"writing the code-start stamp"_s;
    case UpdateStage::WritingInternalData:
        return u"writing the internal data"_s;
    case UpdateStage::StartingApplication:
        return u"starting the application"_s;
    case UpdateStage::Finished:
        return u"finished"_s;
    }
    return QString();
}

// Without an operation label, the reason stands alone.
QString UpdateResult::message() const
{
    if (ok)
        return u"The update is done."_s;
    return failedOperation.isEmpty() ? reason : u"%1: %2"_s.arg(failedOperation, reason);
}

namespace {

// Pads to at least five hex digits, as the job's addresses are written: 0x7000 gives "0x07000".
QString hex(quint32 value)
{
    return u"0x%1"_s.arg(value, 5, 16, QChar(u'0'));
}

// A step failed: the stage and why, in the updater's words.
struct Failure {
    // Already carries the stage prefix from fail(); run() is the only place that catches it.
    QString reason;
};

class UpdateRun
{
public:
    // A random session number per run makes the channel ignore answers that carry another session,
    // such as those left over from an earlier run.
    UpdateRun(const UpdaterJob &job, DatagramLink &link, const UpdateCallbacks &callbacks, const UpdaterTiming &timing)
        : m_job(job), m_callbacks(callbacks), m_timing(timing),
          m_channel(link, QRandomGenerator::global()->generate(), timing.retry, callbacks.cancelled)
    {
        m_progress.operationCount = int(job.operations.size());
        m_progress.bytesTotal = job.totalBytes();
    }

    // Runs the operations in job order; the first Failure skips the rest. m_current names the
    // failing operation in the result. Retries and elapsed time are filled in on both paths.
    UpdateResult run()
    {
        QElapsedTimer clock;
        clock.start();
        UpdateResult result;
        try {
            log(u"Device %1, %2 operation(s), %3 bytes to move"_s.arg(m_job.address)
                    .arg(m_job.operations.size())
                    .arg(m_progress.bytesTotal));
            for (const JobOperation &operation : m_job.operations) {
                m_current = &operation;
                runOperation(operation);
            }
            m_current = nullptr;
            stage(UpdateStage::Finished);
            result.ok = true;
        } catch (const Failure &failure) {
            result.failedOperation = m_current ? m_current->label() : QString();
            result.reason = failure.reason;
        }
        result.retries = m_channel.retries();
        result.elapsedMs = clock.elapsed();
        // A failure is the caller's to tell, with its own words around it.
        if (result.ok)
            log(u"Done in %1 ms (%2 request(s) sent again)"_s.arg(result.elapsedMs).arg(result.retries));
        return result;
    }

private:
    // The fixed order is: optional start of the application, boot loader greeting, size check,
    // unlock, erase, write, read-back, stamp, internal data, optional start of the application.
    // Every request through request() must be answered, or the update ends.
    void runOperation(const JobOperation &operation)
    {
        m_progress.operation = operation.number;
        m_progress.operationLabel = operation.label();
        log(operation.label());
        if (operation.goToAppBefore)
            startApplication(operation.port);
        const HelloReply hello = reachBootLoader(operation.port, operation.goToBootBefore);
        // Computed in 64 bits so that start plus size cannot wrap. For example, start 0x80000 with
        // 0xE01C bytes gives 0x8E01C, which is compared with the memory size from the greeting.
        const quint64 end = quint64(operation.startAddress) + quint64(operation.content.size());
        if (end > hello.memorySize) // refused before a byte of the file is sent
            throw Failure{u"the file's %1 bytes from %2 do not fit the device's memory of %3 bytes"_s
                              .arg(operation.content.size())
                              .arg(hex(operation.startAddress))
                              .arg(hello.memorySize)};
        // Unlocks only when the greeting says the boot loader is locked, using the job's
        // protection address and code.
        if (!hello.unlocked) {
            stage(UpdateStage::Unlocking);
            (void)request(operation.port, Kind::Unlock,
                          payloadOf(UnlockRequest{m_job.protectionAddress, m_job.protectionCode}));
        }
        if (operation.eraseMemory) {
            stage(UpdateStage::Erasing);
            (void)request(operation.port, Kind::Erase,
                          payloadOf(EraseRequest{operation.startAddress, quint32(operation.content.size())}));
        }
        // The block size comes from the greeting. mid() gives a shorter last block. For 2048 bytes
        // and blocks of 512, the writes go to start+0, +512, +1024 and +1536.
        const int block = hello.maxBlock;
        stage(UpdateStage::Writing);
        for (qsizetype offset = 0; offset < operation.content.size(); offset += block) {
            const QByteArray data = operation.content.mid(offset, block);
            (void)request(operation.port, Kind::Write,
                          payloadOf(DataBlock{operation.startAddress + quint32(offset), data}));
            // Progress moves only after each write is answered.
            advance(data.size());
        }
        if (operation.readBack)
            readBack(operation, block);
        if (operation.writeCss) {
            stage(UpdateStage::Stamping);
            (void)request(operation.port, Kind::Stamp, payloadOf(StampRequest{operation.cssAddress, operation.cssCommand}));
        }
        if (operation.writeInternalData) {
            stage(UpdateStage::WritingInternalData);
            (void)request(operation.port, Kind::InternalData,
                          payloadOf(InternalDataRequest{operation.widAddress, operation.widCommand, operation.widData}));
        }
        if (operation.goToAppAfter)
            startApplication(operation.port);
    }

    // Reads the file back in the same blocks as it was written and compares byte for byte. The
    // first difference ends the update, naming the address and both values.
    void readBack(const JobOperation &operation, int block)
    {
        stage(UpdateStage::ReadingBack);
        for (qsizetype offset = 0; offset < operation.content.size(); offset += block) {
            const quint32 address = operation.startAddress + quint32(offset);
            const QByteArray expected = operation.content.mid(offset, block);
            const Packet reply =
                request(operation.port, Kind::Read, payloadOf(ReadRequest{address, quint16(expected.size())}));
            const auto read = readDataBlock(reply.payload);
            // The reply must name the requested address and hold exactly the requested length
            // before any byte is compared.
            if (!read || read->address != address || read->data.size() != expected.size())
                fail(u"the device answered the read of %1 with other addresses"_s.arg(hex(address)));
            for (qsizetype i = 0; i < expected.size(); ++i) {
                if (read->data[i] != expected[i])
                    fail(u"the byte read back at %1 is 0x%2, the file holds 0x%3"_s.arg(hex(address + quint32(i)))
                             .arg(quint8(read->data[i]), 2, 16, QChar(u'0'))
                             .arg(quint8(expected[i]), 2, 16, QChar(u'0')));
            }
            advance(expected.size());
        }
    }

    // The boot loader's greeting on port; asks the application to start it where needed. The
    // application is asked first unless the boot loader ran at the end of the last operation, so
    // that the usual case costs no waiting on a silent port.
    HelloReply reachBootLoader(quint16 port, bool restart)
    {
        stage(UpdateStage::Connecting);
        if (restart)
            startApplication(port);
        // When the boot loader answered last, the first round skips EnterBoot and greets the boot
        // loader directly.
        bool bootLoaderFirst = m_inBootLoader;
        QElapsedTimer waited;
        waited.start();
        // Each round sends one EnterBoot try to the application port and one Hello try to the boot
        // port, until modeChangeLimitMs runs out. Silence or a refusal here only leads to another
        // round. A cancel or a link error ends at once. Only a greeting in BootLoader mode ends
        // the wait.
        do {
            if (!bootLoaderFirst) {
                const Exchange enter = m_channel.exchange(m_job.applicationPort, Kind::EnterBoot, QByteArray(), 1);
                checkCancelledOrLink(enter);
                if (enter.status == Exchange::Status::Answered)
                    log(u"The application starts the boot loader"_s);
            }
            // From the second round on, the application is asked every time.
            bootLoaderFirst = false;
            const Exchange hello = m_channel.exchange(port, Kind::Hello, QByteArray(), 1);
            checkCancelledOrLink(hello);
            const auto reply = hello.status == Exchange::Status::Answered ? readHelloReply(hello.reply.payload)
                                                                         : std::nullopt;
            if (reply && reply->mode == Mode::BootLoader) {
                m_inBootLoader = true;
                return *reply;
            }
        } while (waited.elapsed() < m_timing.modeChangeLimitMs);
        // fail() never returns, so the function needs no return after the loop.
        fail(u"neither the application (port %1) nor the boot loader (port %2) of %3 answered within %4 s"_s
                 .arg(m_job.applicationPort)
                 .arg(port)
                 .arg(m_job.address)
                 .arg(m_timing.modeChangeLimitMs / 1000.0));
    }

    // Hands the device back to its application; a lost acknowledgement is made up for by asking
    // the application itself.
    void startApplication(quint16 port)
    {
        stage(UpdateStage::StartingApplication);
        QElapsedTimer waited;
        waited.start();
        // GoToApp goes to the boot port. When it gets no answer, a Hello to the application port
        // showing Application mode counts as success, since the command may have arrived even
        // though its acknowledgement was lost.
        do {
            const Exchange start = m_channel.exchange(port, Kind::GoToApp, QByteArray(), 1);
            checkCancelledOrLink(start);
            // Cleared after every try, answered or not, because the command may have reached the
            // device. The next reachBootLoader then asks the application first.
            m_inBootLoader = false;
            if (start.status == Exchange::Status::Answered)
                return;
            const Exchange hello = m_channel.exchange(m_job.applicationPort, Kind::Hello, QByteArray(), 1);
            checkCancelledOrLink(hello);
            const auto reply = hello.status == Exchange::Status::Answered ? readHelloReply(hello.reply.payload)
                                                                         : std::nullopt;
            if (reply && reply->mode == Mode::Application)
                return;
        } while (waited.elapsed() < m_timing.modeChangeLimitMs);
        fail(u"the device did not return to its application within %1 s"_s.arg(m_timing.modeChangeLimitMs / 1000.0));
    }

    // One request that must be answered; anything else ends the update.
    Packet request(quint16 port, Kind kind, const QByteArray &payload)
    {
        // Passes no attempt count, so the policy's full number of tries and its time limit apply.
        const Exchange exchange = m_channel.exchange(port, kind, payload);
        checkCancelledOrLink(exchange);
        if (exchange.status == Exchange::Status::Refused)
            fail(nakReasonText(exchange.nakReason));
        if (exchange.status == Exchange::Status::Silent)
            fail(u"the device at %1 port %2 did not answer (%3 tries)"_s.arg(m_job.address).arg(port).arg(exchange.attempts));
        return exchange.reply;
    }

    // Cancel and link errors end the update from any exchange, including the one-try exchanges
    // whose silence is otherwise tolerated.
    void checkCancelledOrLink(const Exchange &exchange)
    {
        if (exchange.status == Exchange::Status::Cancelled)
            fail(u"stopped by the user"_s);
        if (exchange.status == Exchange::Status::LinkError)
            fail(u"the datagram to %1 cannot be sent: %2"_s.arg(m_job.address, exchange.error));
    }

    // For example: "writing: the device at … port 2008 did not answer (8 tries)"; run() then adds
    // the operation's label in front.
    [[noreturn]] void fail(const QString &reason)
    {
        throw Failure{u"%1: %2"_s.arg(stageText(m_progress.stage), reason)};
    }

    void stage(UpdateStage stage)
    {
        m_progress.stage = stage;
        report();
    }

    void advance(qint64 bytes)
    {
        m_progress.bytesDone += bytes;
        report();
    }

    void report()
    {
        if (m_callbacks.progress)
            m_callbacks.progress(m_progress);
    }

    void log(const QString &line)
    {
        if (m_callbacks.log)
            m_callbacks.log(line);
    }

    // References to the caller's job and callbacks; the UpdateRun lives only within one runUpdate
    // call, so both outlive it.
    const UpdaterJob &m_job;
    const UpdateCallbacks &m_callbacks;
    UpdaterTiming m_timing;
    RequestChannel m_channel;
    UpdateProgress m_progress;
    const JobOperation *m_current = nullptr;
    bool m_inBootLoader = false; // the boot loader answered last and was not sent away since
};

} // namespace

// Each call builds a fresh UpdateRun, with its own session, sequence numbers and measured round
// trip.
UpdateResult runUpdate(const UpdaterJob &job, DatagramLink &link, const UpdateCallbacks &callbacks,
                       const UpdaterTiming &timing)
{
    return UpdateRun(job, link, callbacks, timing).run();
}
