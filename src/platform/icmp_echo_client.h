// SPDX-License-Identifier: MIT
// ICMP echo over IPv4; one implementation per operating system.
#pragma once

#include "project/services.h"

class IcmpEchoClient final : public EchoClient
{
public:
    // An unprivileged ICMP datagram socket where the system allows it, else a raw socket; a
    // request fails when neither can be opened. The wait polls in 10 ms steps and processes
    // the pending events between them.
    [[nodiscard]] EchoOutcome echo(const QString &address, int payloadBytes,
                                   std::chrono::milliseconds timeout) override;
};
