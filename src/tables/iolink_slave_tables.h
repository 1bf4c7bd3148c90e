// SPDX-License-Identifier: MIT
// The IO-Link dialog's three tables as grid values: their shapes, the packing of the process
// data (Position and Start Bit), the defaults a typed Length brings, the checks made at OK,
// and the way IOLink_Slave.xml fills them and is filled from them. No widgets: the dialog
// and `tessaro-cli check` share all of it.
#pragma once

#include "common/table_grid.h"
#include "tables/table_check.h"
#include "tables/table_grid_model.h"
#include "tables/iolink_slave_file.h"

#include <QChar>
#include <QString>

#include <optional>

class Messages;

// Columns of a process data table (input and output alike).
namespace ProcessDataColumn {
enum : int { Enable = 1, Name, Length, Gradient, Offset, UnitCode, Position, StartBit, Description, Mnemonic };
}
// Columns of the Variables table.
namespace VariableColumn {
enum : int {
    Enable = 1, Index, Name, Access, Length, Gradient, Offset, UnitCode, DefaultValue,
    PositionRead, StartBitRead, PositionWrite, StartBitWrite, Description, Mnemonic
};
}

// Bytes of the converter's read area and of its write area.
inline constexpr int Max_Byte_Read = 1400;
inline constexpr int Max_Byte_Write = 1400;

// 512 rows; Enable a check box reset to "Y"; Length (process data) or Index (variables) the key.
[[nodiscard]] const TableDescription &ioLinkProcessDataTable();
[[nodiscard]] const TableDescription &ioLinkVariableTable();

// What the grids show of each table: titles, hints, widths and the kind of each column.
[[nodiscard]] GridLayout ioLinkProcessDataLayout(bool input);
[[nodiscard]] GridLayout ioLinkVariableLayout();

// The dialog's tables, in the order they are checked.
struct IOLinkTables {
    TableGrid input{ioLinkProcessDataTable()};
    TableGrid output{ioLinkProcessDataTable()};
    TableGrid variables{ioLinkVariableTable()};

    friend bool operator==(const IOLinkTables &, const IOLinkTables &) = default;
};

// Tables as a showing fills them from the file's data: reset, then row i + 1 of each table from
// row i of its list (the first 512), the Access filter applied to the variables.
[[nodiscard]] IOLinkTables ioLinkTablesFrom(const IOLinkSlaveData &data);
// The used part of every table, as the file holds it.
[[nodiscard]] IOLinkSlaveData ioLinkDataFrom(const IOLinkTables &tables);

// Packs the enabled rows with a Length, in order from bit 0 of byte 0: each such row's Position
// and Start Bit become the running bit total / 8 and % 8; a Length that is no integer adds 0.
// Other rows keep their texts. Runs over all 512 rows.
void Compile_Pos_Bit(TableGrid &processData);

// After a committed Length edit in a process data row: empty Gradient, Offset and Unit Code
// cells get "1", "0" and "1000".
void fillLengthDefaults(TableGrid &processData, int row);

// The checks made at OK, in their order: the input table (failure.table 0), the output table
// (1), then the variables (2), each through its used part, disabled rows skipped. The text is
// "Error row " + row + rule, or the filled format of messages 1801 and 1803. separator is the
// user's decimal separator for the Gradient cells.
[[nodiscard]] std::optional<TableCheckFailure> Controllo_dati(const IOLinkTables &tables, const Messages &messages,
                                                             QChar separator);
