// SPDX-License-Identifier: MIT
// Fuzz target: ParGen.xml from bytes.
// A read is Loaded or Malformed (defaults, problem naming the file). A loaded document gives
// values the form can show (flags "0"/"1", a listed IO-Link rate, a bit-rate index 0 to 8),
// and writing the values, or the stored texts, and reading that again gives them back.
#include "fuzz_check.h"

#include "common/text_rules.h"
#include "params/par_gen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

const QString Label = QStringLiteral("ParGen.xml");

// Names the first element whose text differs.
QString firstDifference(const ParGenValues &expected, const ParGenValues &actual)
{
    for (const ParGenElement &element : parGenElements()) {
        if (expected.*element.member != actual.*element.member) {
            return QString::fromLatin1(element.name) + QStringLiteral(": ") + fuzzShown(expected.*element.member)
                + QStringLiteral(" came back as ") + fuzzShown(actual.*element.member);
        }
    }
    return {};
}

void checkFormValues(const ParGenValues &values)
{
    for (const QString *flag : {&values.Eth_Conn_DHCP_Cable, &values.Eth_Conn_DHCP_WiFi, &values.Eth_Conn_Enable_DNS,
                                &values.CANopen_Set_Operational, &values.CANopen_Network_Start,
                                &values.Ethernet_EN_GAT}) {
        FUZZ_CHECK(*flag == QStringLiteral("0") || *flag == QStringLiteral("1"), QStringLiteral("flag ") + fuzzShown(*flag));
    }
    const auto &rates = ioLinkRateItems();
    FUZZ_CHECK(std::find(rates.begin(), rates.end(), values.IOLink_Slave_Baudrate) != rates.end(),
               QStringLiteral("IO-Link rate ") + fuzzShown(values.IOLink_Slave_Baudrate));
    const int bitRate = readInt(values.CANopen_BAUDRATE).value_or(-1);
    FUZZ_CHECK(bitRate >= 0 && bitRate < int(canopenBaudrateItems().size())
                   && values.CANopen_BAUDRATE == QString::number(bitRate),
               QStringLiteral("bit-rate index ") + fuzzShown(values.CANopen_BAUDRATE));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ParGenReadResult read = readParGen(fuzzBytes(data, size));
    checkReadOutcome(read, Label);
    FUZZ_CHECK(read.status == ReadStatus::Loaded || read.status == ReadStatus::Malformed,
               QStringLiteral("status ") + QString::number(int(read.status)));
    if (read.status != ReadStatus::Loaded) {
        FUZZ_CHECK(read.data.values == ParGenValues() && read.data.stored == ParGenValues::noTexts(),
                   QStringLiteral("a malformed document gave texts"));
        return 0;
    }
    checkFormValues(read.data.values);

    // What the form saves reads back as the same values, every element present as written.
    const ParGenReadResult again = readParGen(writeParGen(read.data.values));
    FUZZ_CHECK(again.status == ReadStatus::Loaded, again.error);
    FUZZ_CHECK(again.data.values == read.data.values, firstDifference(read.data.values, again.data.values));
    FUZZ_CHECK(again.data.stored == read.data.values, firstDifference(read.data.values, again.data.stored));

    // The texts as the file held them survive a write unchanged as well.
    const ParGenReadResult stored = readParGen(writeParGen(read.data.stored));
    FUZZ_CHECK(stored.status == ReadStatus::Loaded, stored.error);
    FUZZ_CHECK(stored.data.stored == read.data.stored, firstDifference(read.data.stored, stored.data.stored));
    return 0;
}
