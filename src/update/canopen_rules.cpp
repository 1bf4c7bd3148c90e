// SPDX-License-Identifier: MIT
#include "update/canopen_rules.h"

#include "common/problem_texts.h"

#include "common/text_rules.h"
#include "tables/table_file.h"

#include <QStringBuilder>

#include <cstdint>
#include <optional>
#include <type_traits>

using namespace Qt::StringLiterals;

// The readers take no more rows than the dialogs hold, and no dialog holds more rows than the
// device's table takes: every list the dialogs save fits its table.
static_assert(SdoServerRowCapacity <= layoutOf(CANopenTable::SdoServerRead).capacity);
static_assert(SdoServerRowCapacity <= layoutOf(CANopenTable::SdoServerWrite).capacity);
static_assert(SdoClientRowCapacity <= layoutOf(CANopenTable::SdoClientRead).capacity);
static_assert(SdoClientRowCapacity <= layoutOf(CANopenTable::SdoClientWrite).capacity);
static_assert(PdoRowCapacity <= layoutOf(CANopenTable::PdoReceive).capacity);
static_assert(PdoRowCapacity <= layoutOf(CANopenTable::PdoTransmit).capacity);

namespace {

// Reads the numbers of one CANopen row element; the first attribute that is missing or not a
// number is kept as the error and every later read gives 0.
template <typename Row>
class RowNumbers {
public:
    RowNumbers(const Row &row, const QString &label, const char *list, qsizetype rowNumber)
        : m_row(row),
          m_label(label),
          m_where(u"row %1 of %2: "_s.arg(QString::number(rowNumber), QLatin1String(list)))
    {
    }

    // The cell's integer within the signed 32-bit range.
    [[nodiscard]] std::int64_t get(QString Row::*cell) { return value(cell, false); }
    // The cell's integer within the signed 64-bit range.
    [[nodiscard]] std::int64_t get64(QString Row::*cell) { return value(cell, true); }

    [[nodiscard]] bool failed() const { return !m_error.isEmpty(); }
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    std::int64_t value(QString Row::*cell, bool wide)
    {
        if (failed())
            return 0;
        const QLatin1StringView name = attributeName(cell);
        if (!attributePresent(m_row, cell)) {
            m_error = Problem::inFile(m_label, m_where % u"the attribute "_s % name % u" is missing"_s);
            return 0;
        }
        const QString &text = m_row.*cell;
        const std::optional<std::int64_t> number = wide ? readInt64(text) : std::optional<std::int64_t>(readInt(text));
        if (!number) {
            m_error = Problem::inFile(m_label, m_where % u"the attribute "_s % name % u" holds \""_s % text
                                                   % u"\", which is not a valid integer"_s);
            return 0;
        }
        return *number;
    }

    const Row &m_row;
    QString m_label;
    QString m_where;
    QString m_error;
};

// A check-box attribute of the CANopen files as the device reads it: set only for exactly "Y".
// Rows without On_Change never send on change.
template <typename Row>
bool onChange(const Row &row)
{
    if constexpr (requires { row.On_Change; })
        return row.On_Change == u"Y"_s;
    else
        return false;
}

// One SDO rule; the client tables' rows also give device_id and time (Device_ID, Poll_Time).
// Write tables have mode 1, or 3 when On_Change is set; read tables mode 0. Positions go into
// slots 5 to 8; slots 1 to 4 stay 0.
template <typename Row>
TCANopen_Rule sdoRule(const Row &row, bool writable, RowNumbers<Row> &numbers)
{
    TCANopen_Rule rule;
    rule.cob_id = 0;
    rule.index = std::uint16_t(numbers.get(&Row::Index));
    rule.subindex = std::uint8_t(numbers.get(&Row::SubIndex));
    if constexpr (requires { &Row::Device_ID; }) {
        rule.device_id = std::uint8_t(numbers.get(&Row::Device_ID));
        rule.time = std::uint32_t(numbers.get64(&Row::Poll_Time));
    } else {
        rule.device_id = 0;
        rule.time = 0;
    }
    rule.n_byte = std::uint8_t(numbers.get(&Row::NByte));
    const auto &cells = Row::addressCells;
    rule.address.fill(0);
    rule.address[4] = std::uint16_t(numbers.get(cells[0]));
    if (rule.n_byte >= 2)
        rule.address[5] = std::uint16_t(numbers.get(cells[1]));
    if (rule.n_byte >= 4) {
        rule.address[6] = std::uint16_t(numbers.get(cells[2]));
        rule.address[7] = std::uint16_t(numbers.get(cells[3]));
    }
    if (writable)
        rule.mode = onChange(row) ? 3 : 1;
    return rule;
}

// One PDO rule: the first Dimension positions in slots 1 to 8 (slot 1 always), the rest 0.
// A transmitted PDO has mode 1, or 3 when On_Change is set.
template <typename Row>
TCANopen_Rule pdoRule(const Row &row, RowNumbers<Row> &numbers)
{
    constexpr bool transmit = std::is_same_v<Row, PdoTransmitRow>;
    TCANopen_Rule rule;
    rule.cob_id = std::uint32_t(numbers.get64(&Row::COB_ID));
    if constexpr (transmit)
        rule.time = std::uint32_t(numbers.get64(&Row::Send_Time));
    else
        rule.time = std::uint32_t(numbers.get64(&Row::TimeOut));
    rule.n_byte = std::uint8_t(numbers.get(&Row::Dimension));
    for (std::size_t slot = 0; slot < Row::addressCells.size(); ++slot) {
        const bool used = slot == 0 || rule.n_byte > slot;
        rule.address[slot] = used ? std::uint16_t(numbers.get(Row::addressCells[slot])) : 0;
    }
    if constexpr (transmit)
        rule.mode = onChange(row) ? 3 : 1;
    return rule;
}

// Compiles every row of one list of the file into rules; false with error set at the first bad
// value or when the list holds more rows than its table in bank 2 has entries.
template <typename Data, typename Row, typename Fill>
bool compileList(const Source<ReadResult<Data>> &source, const TableList<Data, Row> &list, CANopenTable table,
                 Bank2Data &bank2, QString &error, Fill fill)
{
    const QList<Row> &rows = source.read.data.*list.rows;
    const int capacity = layoutOf(table).capacity;
    if (rows.size() > capacity) {
        error = Problem::inFile(source.label, u"the element %1 holds %2 rows, more than the %3 entries of its "
                                              u"table in the device"_s.arg(QString::fromLatin1(list.name))
                                                  .arg(rows.size())
                                                  .arg(capacity));
        return false;
    }
    QList<TCANopen_Rule> &rules = bank2.table(table);
    rules.clear();
    rules.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        RowNumbers<Row> numbers(rows[i], source.label, list.name, i + 1);
        const TCANopen_Rule rule = fill(rows[i], numbers);
        if (numbers.failed()) {
            error = numbers.error();
            return false;
        }
        rules.append(rule);
    }
    return true;
}

} // namespace

bool Read_CANopen_Tables(const Source<SdoServerReadResult> &server, const Source<SdoClientReadResult> &client,
                         const Source<PdoReadResult> &pdo, Bank2Data &bank2, QString &error)
{
    if (!readable(server, error) || !readable(client, error) || !readable(pdo, error))
        return false;

    auto sdo = [](bool writable) {
        return [writable](const auto &row, auto &numbers) { return sdoRule(row, writable, numbers); };
    };
    auto pdoRules = [](const auto &row, auto &numbers) { return pdoRule(row, numbers); };
    const auto &[serverRead, serverWrite] = SdoServerFile::lists;
    const auto &[clientRead, clientWrite] = SdoClientFile::lists;
    const auto &[pdoReceive, pdoTransmit] = PdoFile::lists;
    using T = CANopenTable;
    return compileList(server, serverRead, T::SdoServerRead, bank2, error, sdo(false))
        && compileList(server, serverWrite, T::SdoServerWrite, bank2, error, sdo(true))
        && compileList(client, clientRead, T::SdoClientRead, bank2, error, sdo(false))
        && compileList(client, clientWrite, T::SdoClientWrite, bank2, error, sdo(true))
        && compileList(pdo, pdoReceive, T::PdoReceive, bank2, error, pdoRules)
        && compileList(pdo, pdoTransmit, T::PdoTransmit, bank2, error, pdoRules);
}
