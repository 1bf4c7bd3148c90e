// SPDX-License-Identifier: MIT
// The CANopen side's three documents (SDO server, SDO client, PDO), each two tables on two
// pages: one description per table (columns, colours, rules with their messages), the checks
// made at OK, and the way each project file fills the grids and is filled from them. No
// widgets: the dialogs and `tessaro-cli check` share all of it.
#pragma once

#include "common/file_io.h"
#include "common/file_read.h"
#include "common/table_grid.h"
#include "project/project.h"
#include "tables/table_check.h"
#include "tables/table_engine.h"
#include "tables/table_file.h"
#include "tables/table_grid_model.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <tuple>

class Messages;

// Bytes of the converter's internal data array in each direction; a position is 0 to 1499.
inline constexpr int CanopenArraySize = 1500;

// Colours of the CANopen columns by kind (0xRRGGBB).
namespace CanopenTint {
inline constexpr quint32 Identity = 0xE0FAFE; // what names the object or frame
inline constexpr quint32 Address = 0xFCD6F4;  // positions in the internal data array
inline constexpr quint32 Time = 0xA8FFA8;     // times and the on-change box
inline constexpr quint32 Mnemonic = 0xFFFFFF;
} // namespace CanopenTint

// One rule of a row: the cell of column, read as an integer (-1 when it is none), must lie in
// lowest to highest, or be 1, 2 or 4 for an SDO size. An address of data byte k (byte > 0) is
// checked only when the row's size cell holds k or more. message is the rule's text; an
// address rule's text is followed by the highest allowed position.
struct CanopenRule {
    enum Kind { Range, SdoSize };
    int column = 1;
    Kind kind = Range;
    qint64 lowest = 0;
    qint64 highest = 0;
    int message = 0;
    int byte = 0;
};

// One table of a CANopen dialog: what the grid shows and the rules of a row, in check order.
struct CanopenTable {
    GridLayout layout;
    int sizeColumn = 0; // NByte or Dimension: how many address cells count
    QList<CanopenRule> rules;
};

// A dialog's two tables, checked first to second (Read before Write, Receive before Transmit).
struct CanopenTableSet {
    int errorRowMessage = 0; // "Error row "
    std::array<CanopenTable, 2> tables;
};

// The two grids of a dialog, in table order.
using CanopenGrids = std::array<TableGrid, 2>;

// Both grids in their reset state.
[[nodiscard]] CanopenGrids emptyGrids(const CanopenTableSet &set);

// The checks made at OK: the first table's used part row by row, then the second's; the first
// broken rule as the error box shows it ("Error row " + row + rule [+ "1499"]).
[[nodiscard]] std::optional<TableCheckFailure> Controllo_dati(const CanopenTableSet &set, const CanopenGrids &grids,
                                                             const Messages &messages);

// Grids and how the file read went, as a showing loads them: reset, then each list's rows in
// order (those that fit) for Loaded and TooManyRows; reset for every other status.
struct CanopenLoad {
    CanopenGrids grids;
    ReadOutcome outcome;
};

// One CANopen project file with its tables: the descriptions, where the project keeps its
// path, and its reading and writing through the table-file engine.
struct CanopenDocument {
    const CanopenTableSet &tables;
    QString ProjectFiles::*path;
    CanopenLoad (*load)(const QString &path);
    // Replaces the file atomically with the used parts of the grids.
    FileResult (*save)(const QString &path, const CanopenGrids &grids);
};

// SDO_Server_CANopen.xml, SDO_Client_CANopen.xml and PDO_CANopen.xml, in the order of the steps.
[[nodiscard]] const CanopenDocument &sdoServerDocument();
[[nodiscard]] const CanopenDocument &sdoClientDocument();
[[nodiscard]] const CanopenDocument &pdoDocument();

// The file's two lists as the grids show them (rows beyond a grid's capacity left out).
template <TableFileDescriptor File>
[[nodiscard]] CanopenGrids canopenGridsFrom(const CanopenTableSet &set, const typename File::Data &data)
{
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(File::lists)>> == 2);
    CanopenGrids grids = emptyGrids(set);
    fillGrid(grids[0], data.*(std::get<0>(File::lists).rows));
    fillGrid(grids[1], data.*(std::get<1>(File::lists).rows));
    return grids;
}

// The grids' used parts as the file's two lists.
template <TableFileDescriptor File>
[[nodiscard]] typename File::Data canopenDataFrom(const CanopenGrids &grids)
{
    typename File::Data data;
    auto &first = data.*(std::get<0>(File::lists).rows);
    auto &second = data.*(std::get<1>(File::lists).rows);
    first = usedRowsAs<typename std::remove_cvref_t<decltype(first)>::value_type>(grids[0]);
    second = usedRowsAs<typename std::remove_cvref_t<decltype(second)>::value_type>(grids[1]);
    return data;
}
