// SPDX-License-Identifier: MIT
#include "platform/icmp_echo_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <vector>

namespace {

EchoOutcome failed(const QString &why)
{
    EchoOutcome outcome;
    outcome.status = EchoOutcome::Status::Failed;
    outcome.error = why;
    return outcome;
}

} // namespace

EchoOutcome IcmpEchoClient::echo(const QString &address, int payloadBytes, std::chrono::milliseconds timeout)
{
    IN_ADDR target{};
    // utf16() gives the null-terminated wide text that InetPtonW reads; only dotted IPv4 text
    // makes it return 1.
    if (InetPtonW(AF_INET, reinterpret_cast<const wchar_t *>(address.utf16()), &target) != 1)
        return failed(QStringLiteral("%1 is not an IPv4 address").arg(address));
    HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE)
        return failed(QStringLiteral("the ICMP service cannot be opened (error %1)").arg(GetLastError()));
    // This is an auto-reset event, unset at first, which the system signals when the asynchronous
    // request completes.
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);

    std::vector<char> payload(size_t(payloadBytes), 'x');
    // Room for one reply, its data and an ICMP error message, as the system asks.
    std::vector<char> reply(sizeof(ICMP_ECHO_REPLY) + payload.size() + 8 + 64);
    EchoOutcome outcome;
    const DWORD sent = IcmpSendEcho2(icmp, done, nullptr, nullptr, target.S_un.S_addr, payload.data(),
                                     WORD(payload.size()), nullptr, reply.data(), DWORD(reply.size()),
                                     DWORD(timeout.count()));
    // With an event given, the call returns 0 and reports ERROR_IO_PENDING while the request runs.
    // Only other errors mean nothing was sent.
    if (sent == 0 && GetLastError() != ERROR_IO_PENDING) {
        outcome = failed(QStringLiteral("the echo request cannot be sent (error %1)").arg(GetLastError()));
    } else {
        // The window keeps repainting while the reply is awaited, in 10 ms steps.
        QElapsedTimer clock;
        clock.start();
        DWORD waited = WAIT_TIMEOUT;
        // The wait gives up 100 ms after the request's own timeout, which leaves the system time
        // to signal its timed-out completion first.
        while ((waited = WaitForSingleObject(done, 10)) == WAIT_TIMEOUT && clock.elapsed() < timeout.count() + 100)
            QCoreApplication::processEvents();
        // The reply is read only if the event was signalled and IcmpParseReplies found at least
        // one reply in the buffer.
        if (waited == WAIT_OBJECT_0 && IcmpParseReplies(reply.data(), DWORD(reply.size())) > 0) {
            const auto *answer = reinterpret_cast<const ICMP_ECHO_REPLY *>(reply.data());
            // Any status other than IP_SUCCESS, such as a timed-out or unreachable answer, leaves
            // outcome as it was constructed.
            if (answer->Status == IP_SUCCESS) {
                outcome.status = EchoOutcome::Status::Replied;
                outcome.bytes = int(answer->DataSize);
            }
        }
    }
    // Both handles are released on every path that got this far.
    CloseHandle(done);
    IcmpCloseHandle(icmp);
    return outcome;
}
