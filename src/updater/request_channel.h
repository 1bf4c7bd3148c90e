// SPDX-License-Identifier: MIT
// One request and its answer over a lossy link: numbered tries, repeated after a time-out that
// follows the measured round trip, answers matched by session, number and kind; stale,
// repeated and damaged datagrams are passed over. Every exchange is bounded in tries and time.
#pragma once

#include "transfer/transfer_packet.h"
#include "updater/datagram_link.h"

#include <functional>

struct RetryPolicy {
    int attempts = 8;           // tries of one request before the device counts as silent
    int firstTimeoutMs = 100;   // until a round trip has been measured
    int minTimeoutMs = 10;
    int maxTimeoutMs = 1000;
    int exchangeLimitMs = 5000; // one request, all its tries together
};

struct Exchange {
    enum class Status {
        Answered,  // reply holds the device's answer
        Refused,   // the device answered with a refusal; nakReason says why
        Silent,    // no answer within the tries and the time
        LinkError, // the system refused to send; error says why
        Cancelled, // the user stopped the update
    };
    Status status = Status::Silent;
    Transfer::Packet reply;
    quint8 nakReason = 0;
    int attempts = 0;
    QString error;
};

class RequestChannel
{
public:
    // cancelled, when given, is asked between tries.
    RequestChannel(DatagramLink &link, quint32 session, RetryPolicy policy = {},
                   std::function<bool()> cancelled = {});

    // Sends the request to port until it is answered, at most attempts tries (the policy's when 0).
    [[nodiscard]] Exchange exchange(quint16 port, Transfer::Kind kind, const QByteArray &payload, int attempts = 0);

    [[nodiscard]] int retries() const { return m_retries; }
    [[nodiscard]] int timeoutMs() const { return m_timeoutMs; }

private:
    [[nodiscard]] bool answers(const Transfer::Packet &reply, quint16 firstSequence, Transfer::Kind kind) const;
    void measured(qint64 roundTripUs);

    DatagramLink &m_link;
    quint32 m_session;
    RetryPolicy m_policy;
    std::function<bool()> m_cancelled;
    quint16 m_sequence = 0;
    int m_timeoutMs;
    double m_smoothedUs = -1; // smoothed round trip and its variation, as TCP keeps them
    double m_variationUs = 0;
    int m_retries = 0;
};
