// SPDX-License-Identifier: MIT
#include "updater/request_channel.h"

#include "transfer/transfer_messages.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

using namespace Transfer;

RequestChannel::RequestChannel(DatagramLink &link, quint32 session, RetryPolicy policy,
                               std::function<bool()> cancelled)
    : m_link(link), m_session(session), m_policy(policy), m_cancelled(std::move(cancelled)),
      m_timeoutMs(policy.firstTimeoutMs)
{
}

bool RequestChannel::answers(const Packet &reply, quint16 firstSequence, Kind kind) const
{
    // Any try of this request may be answered; the numbers of its tries run from firstSequence
    // to the last one sent (wrapping after 65535).
    if (reply.session != m_session || quint16(reply.sequence - firstSequence) > quint16(m_sequence - firstSequence))
        return false;
    if (reply.kind == replyKind(kind))
        return true;
    const auto nak = reply.kind == quint8(Kind::Nak) ? readNak(reply.payload) : std::nullopt;
    return nak && nak->requestKind == quint8(kind);
}

void RequestChannel::measured(qint64 roundTripUs)
{
    const double sample = double(roundTripUs);
    if (m_smoothedUs < 0) {
        m_smoothedUs = sample;
        m_variationUs = sample / 2;
    } else {
        m_variationUs = 0.75 * m_variationUs + 0.25 * std::abs(m_smoothedUs - sample);
        m_smoothedUs = 0.875 * m_smoothedUs + 0.125 * sample;
    }
    const int timeout = int(std::ceil((m_smoothedUs + 4 * m_variationUs) / 1000.0));
    m_timeoutMs = std::clamp(timeout, m_policy.minTimeoutMs, m_policy.maxTimeoutMs);
}

Exchange RequestChannel::exchange(quint16 port, Kind kind, const QByteArray &payload, int attempts)
{
    const int tries = attempts > 0 ? attempts : m_policy.attempts;
    const quint16 firstSequence = quint16(m_sequence + 1);
    QElapsedTimer total;
    total.start();
    Exchange result;
    // Each try waits twice as long as the one before; a loss on a fast link says nothing about
    // the next request, which starts again from the measured round trip.
    int timeout = m_timeoutMs;
    while (result.attempts < tries && total.elapsed() < m_policy.exchangeLimitMs) {
        if (m_cancelled && m_cancelled()) {
            result.status = Exchange::Status::Cancelled;
            return result;
        }
        if (result.attempts > 0)
            ++m_retries;
        ++result.attempts;
        // Every try has a number of its own, so that its answer measures the round trip.
        const quint16 sequence = ++m_sequence;
        if (!m_link.send(port, encodePacket({quint8(kind), m_session, sequence, payload}), result.error)) {
            result.status = Exchange::Status::LinkError;
            return result;
        }
        QElapsedTimer roundTrip;
        roundTrip.start();
        const int wait = int(std::min<qint64>(timeout, m_policy.exchangeLimitMs - total.elapsed()));
        while (roundTrip.elapsed() < wait) {
            const auto received = m_link.receive(int(wait - roundTrip.elapsed()));
            if (!received)
                break;
            const Decoded decoded = decodePacket(*received);
            if (decoded.error != DecodeError::None || !answers(decoded.packet, firstSequence, kind))
                continue; // damaged, stale or a repeat of an earlier answer
            if (decoded.packet.sequence == sequence)
                measured(roundTrip.nsecsElapsed() / 1000);
            result.reply = decoded.packet;
            if (decoded.packet.kind == quint8(Kind::Nak)) {
                result.status = Exchange::Status::Refused;
                result.nakReason = readNak(decoded.packet.payload)->reason;
            } else {
                result.status = Exchange::Status::Answered;
            }
            return result;
        }
        timeout = std::min(timeout * 2, m_policy.maxTimeoutMs);
    }
    result.status = Exchange::Status::Silent;
    return result;
}
