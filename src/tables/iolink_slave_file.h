// SPDX-License-Identifier: MIT
// The IO-Link process data and variables tables and their project file IOLink_Slave.xml:
// data.Variables, data.Process_Data_Input and data.Process_Data_Output, one row per row element
// in file order, cells as text; a row without Enable holds "Y" and lists "Enable" in
// missingAttributes. Read and written by the table-file engine through IOLinkSlaveFile.
#pragma once

#include "project/project.h"
#include "tables/table_capacities.h"
#include "tables/table_engine.h"
#include "tables/table_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <tuple>

// The cell a new table row and a missing Enable attribute give: enabled.
inline constexpr QStringView IOLinkEnableDefault = u"Y";
// Whether the converter takes a row: its Enable attribute, upper-cased but not trimmed, is "Y"
// (a row whose attribute is missing is not taken, though its grid shows it enabled).
template <typename Row>
[[nodiscard]] bool ioLinkEnabled(const Row &row)
{
    return attributePresent(row, &Row::Enable) && row.Enable.toUpper() == u"Y";
}

// What an empty cell of a process data row gets when its Length is typed.
inline constexpr QStringView IOLinkProcessDataDefaultGradient = u"1";
inline constexpr QStringView IOLinkProcessDataDefaultOffset = u"0";
inline constexpr QStringView IOLinkProcessDataDefaultUnitCode = u"1000";

// One process data item (input or output): Length in bits, display scaling, the informative
// Position (byte) and StartBit the table computed from the enabled Lengths. Texts as stored;
// a missing attribute gives the member's default ("Y" for Enable, empty otherwise).
struct IOLinkProcessDataRow {
    QString Enable = IOLinkEnableDefault.toString();
    QString Name;
    QString Length;
    QString Gradient;
    QString Offset;
    QString UnitCode;
    QString Position;
    QString StartBit;
    QString Description;
    QString Mnemonic;
    QStringList missingAttributes;

    // Enable, Name, Length, Gradient, Offset, UnitCode, Position, StartBit, Description, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<IOLinkProcessDataRow>, 10> &attributes();
    static constexpr int keyAttribute = 2; // Length
    static constexpr int rowCapacity = IOLinkRowCapacity;

    friend bool operator==(const IOLinkProcessDataRow &, const IOLinkProcessDataRow &) = default;
};

// One variable: IO-Link index, access text, length in bits, scaling, default value and its
// places in the read and write areas (byte position, start bit). Texts as stored, Access too
// (the dialog filters it with Get_Var_Access); a missing attribute gives the member's default.
struct IOLinkVariableRow {
    QString Enable = IOLinkEnableDefault.toString();
    QString Index;
    QString Name;
    QString Access;
    QString Length;
    QString Gradient;
    QString Offset;
    QString UnitCode;
    QString DefaultValue;
    QString PositionRead;
    QString StartBitRead;
    QString PositionWrite;
    QString StartBitWrite;
    QString Description;
    QString Mnemonic;
    QStringList missingAttributes;

    // Enable, Index, Name, Access, Length, Gradient, Offset, UnitCode, DefaultValue,
    // PositionRead, StartBitRead, PositionWrite, StartBitWrite, Description, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<IOLinkVariableRow>, 15> &attributes();
    static constexpr int keyAttribute = 1; // Index
    static constexpr int rowCapacity = IOLinkRowCapacity;

    friend bool operator==(const IOLinkVariableRow &, const IOLinkVariableRow &) = default;
};

// The document. The file holds no other values: the device identity is fixed elsewhere.
struct IOLinkSlaveData {
    QList<IOLinkVariableRow> Variables;
    QList<IOLinkProcessDataRow> Process_Data_Input;
    QList<IOLinkProcessDataRow> Process_Data_Output;

    friend bool operator==(const IOLinkSlaveData &, const IOLinkSlaveData &) = default;
};

// Root IOLinkSlave with Variables and Process_Data under it, Process_Data_Input and
// Process_Data_Output under Process_Data. Every list is optional: a missing one leaves its table
// empty (still Loaded). More than IOLinkRowCapacity rows in a list: TooManyRows.
struct IOLinkSlaveFile {
    using Data = IOLinkSlaveData;
    static constexpr const char *rootName = "IOLinkSlave";
    static constexpr QStringView fileName = IOLinkSlaveFileName;
    static constexpr std::tuple lists{
        TableList{"Variables", "", TableListRule::Optional, &IOLinkSlaveData::Variables},
        TableList{"Process_Data_Input", "Process_Data", TableListRule::Optional,
                  &IOLinkSlaveData::Process_Data_Input},
        TableList{"Process_Data_Output", "Process_Data", TableListRule::Optional,
                  &IOLinkSlaveData::Process_Data_Output},
    };
};

using IOLinkSlaveReadResult = TableReadResult<IOLinkSlaveFile>;

// The three texts the Access drop-down offers: "Read Only", "Write Only", "Read Write".
[[nodiscard]] const std::array<QString, 3> &ioLinkAccessItems();
// The Access filter the table applies to a stored text: one of the three items exactly (same
// case, no blanks) is kept, any other text gives an empty cell.
[[nodiscard]] QString Get_Var_Access(const QString &access);
