// SPDX-License-Identifier: MIT
#include "platform/icmp_echo_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 EchoRequest = 8;
constexpr quint8 EchoReply = 0;
constexpr int IcmpHeaderBytes = 8;
constexpr int MaxPayloadBytes = 65000;

// Sums the bytes as big-endian 16-bit words, with an odd last byte padded by a zero low byte, then
// folds the carries back in and complements. For example, a sum of 0x1FFFE folds to 0xFFFF and
// yields 0.
quint16 internetChecksum(const std::vector<quint8> &bytes)
{
    quint32 sum = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        sum += quint32(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2)
        sum += quint32(bytes.back() << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the socket however the request ends.
struct SocketCloser {
    int fd;
    ~SocketCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

EchoOutcome IcmpEchoClient::echo(const QString &address, int payloadBytes, std::chrono::milliseconds timeout)
{
    EchoOutcome outcome;
    in_addr target{};
    // inet_pton accepts only dotted IPv4 text, and characters outside Latin-1 become question
    // marks, which fail here.
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &target) != 1) {
        outcome.status = EchoOutcome::Status::Failed;
        outcome.error = u"\"%1\" is not an IPv4 address"_s.arg(address);
        return outcome;
    }
    // The bound keeps the ICMP header, the payload and a 20-byte IP header within one IPv4
    // datagram: 8 + 65000 + 20 = 65028.
    if (payloadBytes < 0 || payloadBytes > MaxPayloadBytes) {
        outcome.status = EchoOutcome::Status::Failed;
        outcome.error = u"an echo request of %1 bytes cannot be sent"_s.arg(payloadBytes);
        return outcome;
    }

    // The datagram socket needs no privilege where the system's ping group allows it; its
    // replies come without the IP header and the system sets and checks the identifier.
    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        // The datagram socket's error is saved because the raw attempt overwrites errno, and it is
        // the one reported.
        const int datagramError = errno;
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            outcome.status = EchoOutcome::Status::Failed;
            outcome.error = u"no ICMP socket can be opened: %1"_s.arg(systemReason(datagramError));
            return outcome;
        }
        raw = true;
    }
    const SocketCloser closer{fd};

    // Only the low 16 bits of the process id are sent, so pid 70000 gives identifier 4464.
    const quint16 identifier = quint16(::getpid());
    std::vector<quint8> request(size_t(IcmpHeaderBytes + payloadBytes), 0);
    request[0] = EchoRequest;
    request[4] = quint8(identifier >> 8);
    request[5] = quint8(identifier);
    // sequence number 0 (bytes 6 and 7); the payload counts up
    for (int i = 0; i < payloadBytes; ++i)
        request[size_t(IcmpHeaderBytes + i)] = quint8(i);
    // The checksum is taken while bytes 2 and 3 are still zero, and only then written into them.
    const quint16 checksum = internetChecksum(request);
    request[2] = quint8(checksum >> 8);
    request[3] = quint8(checksum);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) {
        outcome.status = EchoOutcome::Status::Failed;
        outcome.error = systemReason(errno);
        return outcome;
    }

    // Leaves room for the largest allowed reply plus the longest IP header, 60 bytes, which a raw
    // socket delivers in front of the ICMP message.
    std::vector<quint8> reply(size_t(IcmpHeaderBytes + MaxPayloadBytes + 60));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeout.count()) {
        pollfd waiting{fd, POLLIN, 0};
        // Waits at most 10 ms. A timeout and a poll error are treated alike: the pending events
        // run and the wait retries until the deadline.
        const int ready = ::poll(&waiting, 1, 10);
        if (ready <= 0) {
            QCoreApplication::processEvents();
            continue;
        }
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t received = ::recvfrom(fd, reply.data(), reply.size(), 0,
                                            reinterpret_cast<sockaddr *>(&from), &fromSize);
        if (received <= 0)
            continue;
        size_t offset = 0;
        if (raw) {
            // The low nibble of the first byte counts the IP header in 32-bit words, so 5 gives 20
            // bytes.
            offset = size_t(reply[0] & 0x0F) * 4; // the IP header comes first
            if (size_t(received) < offset + IcmpHeaderBytes)
                continue;
        } else if (received < IcmpHeaderBytes) {
            continue;
        }
        const quint8 *icmp = reply.data() + offset;
        // A reply matches when it is an echo reply from the target with sequence 0. The identifier
        // is compared only on the raw socket, because on the datagram socket the system filters by
        // it.
        const bool ours = icmp[0] == EchoReply && from.sin_addr.s_addr == target.s_addr
            && icmp[6] == 0 && icmp[7] == 0
            && (!raw || (icmp[4] == quint8(identifier >> 8) && icmp[5] == quint8(identifier)));
        if (!ours)
            continue; // another programme's reply, or our own request seen on the loopback
        outcome.status = EchoOutcome::Status::Replied;
        // Reports the echoed payload size: a raw read of 84 bytes behind a 20-byte IP header gives
        // 56.
        outcome.bytes = int(size_t(received) - offset - IcmpHeaderBytes);
        return outcome;
    }
    // Reached when the deadline passes without a matching reply, however many other packets
    // arrived.
    outcome.status = EchoOutcome::Status::TimedOut;
    return outcome;
}
