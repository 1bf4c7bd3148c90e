// SPDX-License-Identifier: MIT
#include "update/device_ping.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

namespace {
qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

SteadyPingPacer::SteadyPingPacer() : m_startNs(steadyNs()) {}

qint64 SteadyPingPacer::elapsedMs()
{
    return (steadyNs() - m_startNs) / 1'000'000;
}

void SteadyPingPacer::pause(int ms)
{
    QThread::msleep(ulong(ms));
    QCoreApplication::processEvents();
}

int PingReply(const EchoOutcome &outcome)
{
    return outcome.status == EchoOutcome::Status::Replied && outcome.bytes > 0 ? PingReplied : PingNoData;
}

PingResult pingDevice(EchoClient &client, const QString &address, PingPacer &pacer)
{
    PingResult result;
    const qint64 start = pacer.elapsedMs();
    int answers = 0;
    while (true) {
        const qint64 attempt = pacer.elapsedMs();
        const EchoOutcome outcome = client.echo(address, PingPayloadBytes, std::chrono::milliseconds(PingReplyTimeoutMs));
        if (outcome.status == EchoOutcome::Status::Failed) {
            result.failed = true;
            result.error = outcome.error;
            return result; // ping_res stays as the last request left it
        }
        result.ping_res = PingReply(outcome);
        // An attempt without a reply lasts its full 400 ms even when the client gave up sooner
        // (an unreachable network answers at once): at most about 13 requests in the 5 s.
        while (result.ping_res != PingReplied && pacer.elapsedMs() - attempt <= PingReplyTimeoutMs)
            pacer.pause(10);
        if (result.ping_res == PingReplied)
            ++answers;
        if (answers >= PingAnswersNeeded || pacer.elapsedMs() - start > PingTotalMs)
            break;
    }
    result.answered = result.ping_res == PingReplied;
    return result;
}
