// SPDX-License-Identifier: MIT
#include "analysis/check_texts.h"

#include <iterator>

namespace {

struct KindText {
    WarningKind kind;
    const char16_t *text;
};

// %1... as noted per line. A place reads "byte 20, bit 3, 10 bits"; a row "row 4" in its own
// table, "row 4 of SDO Read" in another table of the file, "row 4 of Receive PDO
// (PDO_CANopen.xml)" in another file.
constexpr KindText WarningTexts[] = {
    // bytes, area, other row
    {WarningKind::SharedStore, u"stores into %1 of the %2, as %3 does: only the value written last stays there"},
    // data bytes, bytes, area
    {WarningKind::SharedStoreInRow, u"stores more than one of its data bytes (%1) into %2 of the %3"},
    // own place, other row, other place
    {WarningKind::VariablesOverlapRead, u"its read place (%1) shares bits with the read place of %2 (%3)"},
    {WarningKind::VariablesOverlapWrite, u"its write place (%1) shares bits with the write place of %2 (%3)"},
    // place, last byte of the area
    {WarningKind::VariablePastEndRead, u"its read place (%1) runs past byte %2, the end of the IO-Link read area"},
    {WarningKind::VariablePastEndWrite, u"its write place (%1) runs past byte %2, the end of the IO-Link write area"},
    // place, process data bits, process data bytes
    {WarningKind::VariableOverInputData,
     u"its read place (%1) lies on the input process data (%2 bits, %3)"},
    {WarningKind::VariableOverOutputData,
     u"its write place (%1) lies on the output process data (%2 bits, %3)"},
    // COB-ID, other row
    {WarningKind::PdoSameCobId, u"COB-ID %1 is also the COB-ID of %2"},
    {WarningKind::PdoCobIdOfReceive, u"COB-ID %1 is also the COB-ID of %2: the converter would receive its own frame"},
    // COB-ID, first, last, purpose
    {WarningKind::PdoReservedCobId, u"COB-ID %1 lies in %2 to %3, which CANopen keeps for %4"},
    // index, sub-index, other row
    {WarningKind::SdoServerDuplicate, u"object %1 sub-index %2 is also listed in %3; the master reaches only one of them"},
    // index, other row
    {WarningKind::VariableIndexDuplicate, u"index %1 is also the index of %2; the master reaches only one of them"},
};

// The CAN identifiers CiA 301 keeps for services other than PDOs, in ascending order.
constexpr ReservedCobIds Reserved[] = {
    {0x000, 0x000, u"network management (NMT)"},
    {0x001, 0x07F, u"its own use (reserved)"},
    {0x101, 0x180, u"its own use (reserved, emergency of node 0x80 and above)"},
    {0x581, 0x5FF, u"the answers of the default SDO servers"},
    {0x601, 0x67F, u"the requests to the default SDO servers"},
    {0x6E0, 0x6FF, u"its own use (reserved)"},
    {0x701, 0x77F, u"heartbeat and node guarding"},
    {0x780, 0x7FF, u"its own use (reserved, layer setting services among them)"},
};

} // namespace

QString warningText(WarningKind kind)
{
    for (const KindText &entry : WarningTexts) {
        if (entry.kind == kind)
            return QString::fromUtf16(entry.text);
    }
    return {}; // every kind has its line above
}

const ReservedCobIds *reservedCobIds(std::int64_t cobId)
{
    for (const ReservedCobIds &range : Reserved) {
        if (cobId >= range.first && cobId <= range.last)
            return &range;
    }
    return nullptr;
}
