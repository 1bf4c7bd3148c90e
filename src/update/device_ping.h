// SPDX-License-Identifier: MIT
// Whether the device answers at an address before an update: echo requests until it has
// answered twice or 5 s have passed.
#pragma once

#include "project/services.h"

#include <QString>

// How the ping spends its time: a monotonic clock and a pause that keeps the windows alive.
class PingPacer
{
public:
    virtual ~PingPacer() = default;
    // Milliseconds since an arbitrary fixed start, never going back.
    [[nodiscard]] virtual qint64 elapsedMs() = 0;
    // Waits about ms milliseconds while the windows process their events.
    virtual void pause(int ms) = 0;
};

// The real clock; pauses sleep and process the pending events.
class SteadyPingPacer final : public PingPacer
{
public:
    SteadyPingPacer();
    [[nodiscard]] qint64 elapsedMs() override;
    void pause(int ms) override;

private:
    qint64 m_startNs;
};

// ping_res: the outcome of the last echo request.
enum PingRes { PingNone = 0, PingReplied = 1, PingNoData = 2 };

struct PingResult {
    bool answered = false; // the last request was answered
    int ping_res = PingNone;
    bool failed = false;   // a request could not be made (unusable address, no socket)
    QString error;         // the system's reason, when failed
};

inline constexpr int PingPayloadBytes = 1024;
inline constexpr int PingReplyTimeoutMs = 400;
inline constexpr int PingTotalMs = 5000;
inline constexpr int PingAnswersNeeded = 2;

// ping_res of one reply: 1 when it carried data, else 2.
[[nodiscard]] int PingReply(const EchoOutcome &outcome);

// Asks the device at address until it has answered twice or more than 5 s have passed; answered
// when the last request got a reply. A request that cannot be made ends the check as failed.
[[nodiscard]] PingResult pingDevice(EchoClient &client, const QString &address, PingPacer &pacer);
