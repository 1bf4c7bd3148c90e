// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_project.h"

#include "common/text_rules.h"
#include "params/par_gen.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A row counts only when Enable is present and checked. Any other row is skipped by the readers
// below and never reaches the IODD.
template <typename Row>
bool isEnabledRow(const Row &row)
{
    // A row element without Enable is shown enabled by the table but is not described.
    return attributePresent(row, &Row::Enable) && checkBoxChecked(row.Enable);
}

int clampedToInt(qint64 value)
{
    // A total above the int maximum becomes that maximum rather than wrapping.
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Keeps the enabled rows in table order and sets bits to the clamped sum of their lengths, so
// enabled lengths 8 and 12 give 20. The running total is 64-bit and cannot overflow first.
QList<TProcessData> processDataFrom(const QList<IOLinkProcessDataRow> &rows, QChar separator, int &bits)
{
    QList<TProcessData> items;
    qint64 total = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const IOLinkProcessDataRow &row = rows.at(i);
        if (!isEnabledRow(row))
            continue;
        TProcessData item;
        item.Name = row.Name;
        item.Description = row.Description;
        item.Length = intFromText(row.Length, 0);
        item.Gradient = Text_To_Float(row.Gradient, separator).value;
        item.Offset = intFromText(row.Offset, 0);
        item.UnitCode = intFromText(row.UnitCode, 0);
        // row is the 1-based position in the whole table, disabled rows included, so messages name
        // the row the user sees. An item in the third row stays row 3 when the first row is
        // disabled.
        item.row = int(i + 1);
        total += item.Length;
        items.append(item);
    }
    bits = clampedToInt(total);
    return items;
}

// The menus show a gradient only for integer values, as a plain decimal of limited length.
bool gradientWritable(int lengthBits, float gradient)
{
    // Only unsigned integers write a gradient, so any other type passes whatever its gradient.
    return ioddValueType(lengthBits) != IoddValueType::UInteger || std::fabs(double(gradient)) < IoddGradientLimit;
}

QString gradientRefusal(const QString &table, int row, float gradient)
{
    return u"%1 row %2: a Gradient of %3 cannot be written in an IODD (its size must stay below 1e24)"_s
        .arg(table)
        .arg(row)
        .arg(double(gradient));
}

QString tableLabel(bool input)
{
    return input ? u"[Process Data Input]"_s : u"[Process Data Output]"_s;
}

std::optional<QString> checkProcessData(const QList<TProcessData> &items, bool input)
{
    // Checks each item in turn for length, gradient, item count and running bit total, and returns
    // at the first problem found.
    qint64 total = 0;
    for (qsizetype k = 0; k < items.size(); ++k) {
        const TProcessData &item = items.at(k);
        if (ioddValueType(item.Length) == IoddValueType::Unusable) {
            return u"%1 row %2: a Length of %3 bits cannot be described in an IODD "
                   u"(1 to 64 bits, or whole bytes above 64 bits)"_s
                .arg(tableLabel(input))
                .arg(item.row)
                .arg(item.Length);
        }
        if (!gradientWritable(item.Length, item.Gradient))
            return gradientRefusal(tableLabel(input), item.row, item.Gradient);
        // k + 1 is the item's position among enabled items, so the message names the first item
        // past IoddMaxProcessDataItems.
        if (k + 1 > IoddMaxProcessDataItems) {
            return u"%1 row %2: more than %3 items of process data, the most an IODD can describe"_s
                .arg(tableLabel(input))
                .arg(item.row)
                .arg(IoddMaxProcessDataItems);
        }
        total += item.Length;
        // The row named is the one at which the running total first passes the limit.
        if (total > IoddMaxProcessDataBits) {
            return u"%1 row %2: the process data reach %3 bits here, more than the %4 an IODD can describe"_s
                .arg(tableLabel(input))
                .arg(item.row)
                .arg(total)
                .arg(IoddMaxProcessDataBits);
        }
    }
    return std::nullopt;
}

} // namespace

QString Access_To_IODD(const QString &access)
{
    // Matching is exact and case-sensitive, so any text other than the two below gives ro.
    if (access == u"Write Only"_s)
        return u"wo"_s;
    if (access == u"Read Write"_s)
        return u"rw"_s;
    return u"ro"_s; // "Read Only", and what the image compiler makes of any other text
}

IoddValueType ioddValueType(int lengthBits)
{
    // 1 gives Boolean and 16 gives UInteger. 70 is Unusable because it is not whole bytes, and so
    // are 0 and negative lengths. 72 is an octet string of 9 bytes if IoddMaxOctetStringBytes
    // allows 9.
    if (lengthBits == 1)
        return IoddValueType::Boolean;
    if (lengthBits >= 2 && lengthBits <= 64)
        return IoddValueType::UInteger;
    if (lengthBits > 64 && lengthBits % 8 == 0 && lengthBits / 8 <= IoddMaxOctetStringBytes)
        return IoddValueType::OctetString;
    return IoddValueType::Unusable;
}

// Builds the project from enabled rows only: variables first, then inputs and outputs. Both bit
// totals must be set before the cycle time is derived from them and the rate code.
IoddProject ioddProjectFrom(const IOLinkSlaveData &tables, int rateCode, QChar separator)
{
    IoddProject project;
    project.rateCode = rateCode;
    for (qsizetype i = 0; i < tables.Variables.size(); ++i) {
        const IOLinkVariableRow &row = tables.Variables.at(i);
        if (!isEnabledRow(row))
            continue;
        TVariable variable;
        variable.Index = intFromText(row.Index, 60);
        variable.Name = row.Name;
        variable.Description = row.Description;
        variable.Access = Access_To_IODD(row.Access);
        variable.Length = intFromText(row.Length, 0);
        variable.Gradient = Text_To_Float(row.Gradient, separator).value;
        variable.Offset = intFromText(row.Offset, 0);
        variable.UnitCode = intFromText(row.UnitCode, 0);
        variable.DefaultValue = intFromText(row.DefaultValue, 0);
        // The 1-based table row, counted over all rows as in processDataFrom.
        variable.row = int(i + 1);
        project.variables.append(variable);
    }
    project.inputs = processDataFrom(tables.Process_Data_Input, separator, project.bitsIn);
    project.outputs = processDataFrom(tables.Process_Data_Output, separator, project.bitsOut);
    project.cycleTime = ioLinkMinCycleTime(project.rateCode, project.bitsIn, project.bitsOut);
    return project;
}

IoddProjectReading Read_IODD_Project(const ProjectFiles &files, QChar separator)
{
    IoddProjectReading reading;

    // The stored rate as the compiler reads it: COM1 when missing or not one of the three.
    const ParGenReadResult parGen = readParGenFile(files.File_ParGen);
    // The parameter file is read first, and its error returns before the slave tables are read.
    if (!parGen.ok()) {
        reading.ok = false;
        reading.error = parGen.error;
        return reading;
    }

    const IOLinkSlaveReadResult tables = readTableFile<IOLinkSlaveFile>(files.File_IOLink_Slave);
    if (!tables.ok()) {
        reading.ok = false;
        reading.error = tables.error;
        return reading;
    }
    const int rateCode = COM_Mode_Code(parGen.data.stored.IOLink_Slave_Baudrate);
    reading.project = ioddProjectFrom(tables.data, rateCode, separator);
    return reading;
}

// Checks inputs, then outputs, then variables in table order, and returns only the first problem
// as a message naming the table and row. nullopt means the project can be written.
std::optional<QString> checkIoddProject(const IoddProject &project)
{
    if (auto refused = checkProcessData(project.inputs, true))
        return refused;
    if (auto refused = checkProcessData(project.outputs, false))
        return refused;

    QHash<int, int> rowOfIndex;
    for (const TVariable &variable : project.variables) {
        // The range is checked before the duplicate test, so an out-of-range index is reported
        // even when it repeats.
        if (variable.Index < 0 || variable.Index > 65535) {
            return u"[Variables] row %1: Index %2 lies outside 0 to 65535, the indexes an IODD can describe"_s
                .arg(variable.row)
                .arg(variable.Index);
        }
        if (ioddValueType(variable.Length) == IoddValueType::Unusable) {
            return u"[Variables] row %1: a Length of %2 bits cannot be described in an IODD "
                   u"(1 to 64 bits, or whole bytes up to %3 bits)"_s
                .arg(variable.row)
                .arg(variable.Length)
                .arg(IoddMaxOctetStringBytes * 8);
        }
        if (!gradientWritable(variable.Length, variable.Gradient))
            return gradientRefusal(u"[Variables]"_s, variable.row, variable.Gradient);
        // rowOfIndex keeps the first row that used each index, so a repeat names that earlier row.
        // Indexes 60, 61 and 60 in rows 1, 2 and 3 report row 3 as used by row 1.
        const auto used = rowOfIndex.constFind(variable.Index);
        if (used != rowOfIndex.cend()) {
            return u"[Variables] row %1: Index %2 is already used by row %3"_s
                .arg(variable.row)
                .arg(variable.Index)
                .arg(used.value());
        }
        rowOfIndex.insert(variable.Index, variable.row);
    }
    return std::nullopt;
}
