// SPDX-License-Identifier: MIT
#include "devsim/fault_injector.h"

FaultInjector::FaultInjector(const FaultRates &rates, quint32 seed) : m_rates(rates), m_random(seed) {}

bool FaultInjector::chance(int percent)
{
    // A percent of zero or less returns without drawing, so it does not advance the generator.
    if (percent <= 0)
        return false;
    // Draws 0 to 99 and passes when the draw is below percent: 25 passes for 25 of the 100 values,
    // and 100 or more always passes.
    return int(std::uniform_int_distribution<int>(0, 99)(m_random)) < percent;
}

bool FaultInjector::lose()
{
    return chance(m_rates.dropPercent);
}

bool FaultInjector::duplicate()
{
    return chance(m_rates.duplicatePercent);
}

QByteArray FaultInjector::damage(QByteArray datagram)
{
    // An empty datagram comes back unchanged without a draw; otherwise the corruption draw is made
    // first.
    if (datagram.isEmpty() || !chance(m_rates.corruptPercent))
        return datagram;
    const auto at = std::uniform_int_distribution<qsizetype>(0, datagram.size() - 1)(m_random);
    const auto bit = std::uniform_int_distribution<int>(0, 7)(m_random);
    // Flips exactly one bit of one byte: bit 3 turns 0x41 into 0x49.
    datagram[at] = char(datagram[at] ^ (1 << bit));
    return datagram;
}
