// SPDX-License-Identifier: MIT
#include "tables/iolink_slave_tables.h"

#include "common/conversions.h"
#include "common/text_rules.h"
#include "messages/messages.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Builds the description shared by both IO-Link tables. Only column 1 is a check box, rows are
// capped at IOLinkRowCapacity, and Enable defaults to true with IOLinkEnableDefault's text.
// lastColumn and keyColumn are the only settings that differ between the two tables.
TableDescription describe(int lastColumn, int keyColumn)
{
    TableDescription description;
    description.lastColumn = lastColumn;
    description.Row_Capacity = IOLinkRowCapacity;
    description.Key_Column = keyColumn;
    description.checkBoxColumns = {1};
    description.enableText = IOLinkEnableDefault.toString();
    description.enable_default = true;
    return description;
}

// The messages of one process data table's rules, in rule order.
struct ProcessDataMessages {
    // Message numbers looked up in Messages, one per rule, in the order processData tests them.
    int name, length, gradient, offset, unitCode;
};
// Input and output tables break the same rules but report them with their own message texts.
constexpr ProcessDataMessages InputMessages{1786, 1787, 1788, 1789, 1809};
constexpr ProcessDataMessages OutputMessages{1790, 1791, 1792, 1793, 1810};

// The message that fail puts before the row number in every plain failure text.
constexpr int ErrorRowPrefix = 1785;

// Bounds are inclusive: with 1 and 256, "256" passes but "257" fails, and so does any text readInt
// cannot read.
bool inRange(const QString &text, qint64 lowest, qint64 highest)
{
    const std::optional<int> value = readInt(text);
    return value && *value >= lowest && *value <= highest;
}

// Any text readInt accepts passes, with no range limit.
bool isInteger(const QString &text)
{
    return readInt(text).has_value();
}

// A row counts only when its Enable cell (column 1) holds a checked value.
bool enabled(const TableGrid &table, int row)
{
    return checkBoxChecked(table.cell(row, 1));
}

// Keeps the messages and decimal separator shared by every rule. It holds a reference to the
// Messages, so they must outlive the Checker, as they do in Controllo_dati.
class Checker
{
public:
    Checker(const Messages &messages, QChar separator) : m_messages(messages), m_separator(separator) {}

    // Checks one process data table; adds the Lengths of its enabled rows to bits.
    std::optional<TableCheckFailure> processData(const TableGrid &table, int tableIndex, const ProcessDataMessages &m,
                                                 qint64 &bits) const
    {
        // Rows are 1-based; rows past the used count are not checked at all.
        const int used = usedRowCount(table);
        for (int row = 1; row <= used; ++row) {
            // A disabled row is skipped whole, bad texts and all, and adds no bits.
            if (!enabled(table, row))
                continue;
            const auto at = [&](int column) { return table.cell(row, column); };
            namespace P = ProcessDataColumn;
            // The first broken rule of the first bad row wins; later cells and rows are not looked
            // at.
            if (trimText(at(P::Name)).isEmpty())
                return fail(tableIndex, row, P::Name, m.name);
            if (!inRange(at(P::Length), 1, 256))
                return fail(tableIndex, row, P::Length, m.length);
            if (!Text_To_Float(at(P::Gradient), m_separator).ok)
                return fail(tableIndex, row, P::Gradient, m.gradient);
            if (!isInteger(at(P::Offset)))
                return fail(tableIndex, row, P::Offset, m.offset);
            if (!inRange(at(P::UnitCode), 1000, 65535))
                return fail(tableIndex, row, P::UnitCode, m.unitCode);
            // Length already passed 1 to 256, so the dereference holds. For example, enabled rows
            // of Length 8 and 12 add 20 bits.
            bits += *readInt(at(P::Length));
        }
        return std::nullopt;
    }

    // bytesIn and bytesOut are the bytes the process data takes up, so each variable position must
    // start after them. For example, 20 input bits give 3 bytes, so Position Read must be 3 to
    // 1399.
    std::optional<TableCheckFailure> variables(const TableGrid &table, int bytesIn, int bytesOut) const
    {
        namespace V = VariableColumn;
        const int used = usedRowCount(table);
        for (int row = 1; row <= used; ++row) {
            if (!enabled(table, row))
                continue;
            const auto at = [&](int column) { return table.cell(row, column); };
            if (!inRange(at(V::Index), 60, 65535))
                return fail(2, row, V::Index, 1794);
            if (trimText(at(V::Name)).isEmpty())
                return fail(2, row, V::Name, 1795);
            if (trimText(at(V::Access)).isEmpty())
                return fail(2, row, V::Access, 1796);
            if (!inRange(at(V::Length), 1, 256))
                return fail(2, row, V::Length, 1797);
            if (!Text_To_Float(at(V::Gradient), m_separator).ok)
                return fail(2, row, V::Gradient, 1798);
            if (!isInteger(at(V::Offset)))
                return fail(2, row, V::Offset, 1799);
            if (!inRange(at(V::UnitCode), 1000, 65535))
                return fail(2, row, V::UnitCode, 1811);
            if (!isInteger(at(V::DefaultValue)))
                return fail(2, row, V::DefaultValue, 1800);
            // Range failures report their bounds, so they use the format message instead of the
            // row prefix.
            if (!inRange(at(V::PositionRead), bytesIn, Max_Byte_Read - 1))
                return failFormat(row, V::PositionRead, 1801, bytesIn, Max_Byte_Read - 1);
            // Start Bit only has to be non-empty; its drop-down offers 0 to 7.
            if (trimText(at(V::StartBitRead)).isEmpty())
                return fail(2, row, V::StartBitRead, 1802);
            if (!inRange(at(V::PositionWrite), bytesOut, Max_Byte_Write - 1))
                return failFormat(row, V::PositionWrite, 1803, bytesOut, Max_Byte_Write - 1);
            if (trimText(at(V::StartBitWrite)).isEmpty())
                return fail(2, row, V::StartBitWrite, 1804);
        }
        return std::nullopt;
    }

private:
    // Builds the text from the row-prefix message, the row number and the rule's message.
    TableCheckFailure fail(int table, int row, int column, int message) const
    {
        return {table, row, column, errorRowText(m_messages[ErrorRowPrefix], row, m_messages[message])};
    }
    // Always reports table 2 (the variables) and fills the message's format with the row and both
    // bounds.
    TableCheckFailure failFormat(int row, int column, int message, int lowest, int highest) const
    {
        return {2, row, column, errorRowFormatText(m_messages[message], row, lowest, highest)};
    }

    const Messages &m_messages;
    QChar m_separator;
};

} // namespace

// Built once on first use; the returned reference stays valid for the program's life. Length is
// the key column.
const TableDescription &ioLinkProcessDataTable()
{
    static const TableDescription description = describe(ProcessDataColumn::Mnemonic, ProcessDataColumn::Length);
    return description;
}

const TableDescription &ioLinkVariableTable()
{
    static const TableDescription description = describe(VariableColumn::Mnemonic, VariableColumn::Index);
    return description;
}

GridLayout ioLinkProcessDataLayout(bool input)
{
    // Titles and hints of the input table; the output table's follow 19 numbers further on,
    // except the Description column's, which are one further on.
    const int shift = input ? 0 : 19;
    const int descriptionShift = input ? 0 : 1;
    GridLayout layout{ioLinkProcessDataTable(), {}};
    // Entries follow column numbers 0 to Mnemonic. Column 0 is read-only with no hint, and
    // Position and Start Bit are read-only because Compile_Pos_Bit writes them.
    layout.columns = {
        GridColumn::readOnly(1747 + shift, 0, 40),
        GridColumn::checkBox(1748 + shift, 1757 + shift, 50),
        GridColumn::text(1749 + shift, 1758 + shift, 100),
        GridColumn::text(1750 + shift, 1759 + shift, 60),
        GridColumn::text(1751 + shift, 1760 + shift, 70),
        GridColumn::text(1752 + shift, 1761 + shift, 70),
        GridColumn::text(1753 + shift, 1762 + shift, 70),
        GridColumn::readOnly(1754 + shift, 1763 + shift, 100),
        GridColumn::readOnly(1755 + shift, 1764 + shift, 100),
        GridColumn::text(1805 + descriptionShift, 1807 + descriptionShift, 180),
        GridColumn::text(1756 + shift, 1765 + shift, 420),
    };
    return layout;
}

GridLayout ioLinkVariableLayout()
{
    // Copies the access items into the list the Access drop-down offers.
    QStringList access;
    for (const QString &item : ioLinkAccessItems())
        access.append(item);
    // Choices for the Start Bit Read and Start Bit Write drop-downs, one per bit of a byte.
    const QStringList bits{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
    GridLayout layout{ioLinkVariableTable(), {}};
    // Entries follow column numbers 0 to Mnemonic; Access and both Start Bit columns are
    // drop-downs.
    layout.columns = {
        GridColumn::readOnly(1716, 0, 40),
        GridColumn::checkBox(1717, 1732, 50),
        GridColumn::text(1718, 1733, 60),
        GridColumn::text(1719, 1734, 100),
        GridColumn::dropDown(1720, 1735, 70, access),
        GridColumn::text(1721, 1736, 55),
        GridColumn::text(1722, 1737, 65),
        GridColumn::text(1723, 1738, 50),
        GridColumn::text(1724, 1739, 70),
        GridColumn::text(1725, 1740, 95),
        GridColumn::text(1726, 1741, 100),
        GridColumn::dropDown(1727, 1742, 100, bits),
        GridColumn::text(1728, 1743, 100),
        GridColumn::dropDown(1729, 1744, 100, bits),
        GridColumn::text(1730, 1745, 110),
        GridColumn::text(1731, 1746, 105),
    };
    return layout;
}

IOLinkTables ioLinkTablesFrom(const IOLinkSlaveData &data)
{
    IOLinkTables tables;
    fillGrid(tables.input, data.Process_Data_Input);
    fillGrid(tables.output, data.Process_Data_Output);
    fillGrid(tables.variables, data.Variables);
    // Only filled rows get the Access filter. For example, 600 variables are capped to 512 rows,
    // and 3 variables touch rows 1 to 3.
    const int rows = int(qMin<qsizetype>(data.Variables.size(), tables.variables.rowCapacity()));
    for (int row = 1; row <= rows; ++row) {
        const QString access = tables.variables.cell(row, VariableColumn::Access);
        tables.variables.setCell(row, VariableColumn::Access, Get_Var_Access(access));
    }
    return tables;
}

IOLinkSlaveData ioLinkDataFrom(const IOLinkTables &tables)
{
    IOLinkSlaveData data;
    // Only the used rows of each grid become file rows.
    data.Variables = usedRowsAs<IOLinkVariableRow>(tables.variables);
    data.Process_Data_Input = usedRowsAs<IOLinkProcessDataRow>(tables.input);
    data.Process_Data_Output = usedRowsAs<IOLinkProcessDataRow>(tables.output);
    return data;
}

void Compile_Pos_Bit(TableGrid &processData)
{
    namespace P = ProcessDataColumn;
    qint64 total = 0;
    // Walks every row up to capacity, not just the used ones, so rows after a gap of empty Lengths
    // are still packed.
    for (int row = 1; row <= processData.rowCapacity(); ++row) {
        const QString length = processData.cell(row, P::Length);
        // Skipped rows, disabled or without a Length, keep their old Position and Start Bit texts.
        if (length.isEmpty() || !enabled(processData, row))
            continue;
        // For example, Lengths 8, 4 and 12 give (0,0), (1,0) and (1,4), leaving total at 24.
        processData.setCell(row, P::Position, QString::number(total / 8));
        processData.setCell(row, P::StartBit, QString::number(total % 8));
        // A Length that is not an integer adds 0, so the next row shares this row's position.
        total += intFromText(length, 0);
    }
}

void fillLengthDefaults(TableGrid &processData, int row)
{
    namespace P = ProcessDataColumn;
    // Only writes cells that are exactly empty, so typed values survive; a cell holding a space
    // counts as filled.
    const auto fillEmpty = [&](int column, QStringView text) {
        if (processData.cell(row, column).isEmpty())
            processData.setCell(row, column, text.toString());
    };
    fillEmpty(P::Gradient, IOLinkProcessDataDefaultGradient);
    fillEmpty(P::Offset, IOLinkProcessDataDefaultOffset);
    fillEmpty(P::UnitCode, IOLinkProcessDataDefaultUnitCode);
}

std::optional<TableCheckFailure> Controllo_dati(const IOLinkTables &tables, const Messages &messages, QChar separator)
{
    const Checker check(messages, separator);
    qint64 bitsIn = 0;
    qint64 bitsOut = 0;
    // The output table is checked only when the input table passes, and the variables only when
    // both pass.
    if (auto failure = check.processData(tables.input, 0, InputMessages, bitsIn))
        return failure;
    if (auto failure = check.processData(tables.output, 1, OutputMessages, bitsOut))
        return failure;
    // Rounds bits up to whole bytes, clamped to the int range. For example, 20 bits give 3 bytes,
    // 16 give 2 and 0 give 0.
    const auto bytes = [](qint64 bits) { return int(qMin<qint64>((bits + 7) / 8, std::numeric_limits<int>::max())); };
    // The variables are checked last, with the process data byte counts as the lowest allowed
    // positions.
    return check.variables(tables.variables, bytes(bitsIn), bytes(bitsOut));
}
