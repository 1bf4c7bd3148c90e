// SPDX-License-Identifier: MIT
// Seeded network faults for the simulator: datagrams lost, sent twice (the copy late, so it
// arrives out of order) or damaged. The same seed gives the same faults.
#pragma once

#include <QByteArray>

#include <random>

struct FaultRates {
    int dropPercent = 0;
    int duplicatePercent = 0;
    int corruptPercent = 0;
};

class FaultInjector
{
public:
    FaultInjector(const FaultRates &rates, quint32 seed);

    // True when this datagram is lost on the way.
    [[nodiscard]] bool lose();
    // True when this datagram is sent a second time, after the next one.
    [[nodiscard]] bool duplicate();
    // The datagram, with one byte changed when it is damaged on the way.
    [[nodiscard]] QByteArray damage(QByteArray datagram);

private:
    [[nodiscard]] bool chance(int percent);

    FaultRates m_rates;
    std::mt19937 m_random;
};
