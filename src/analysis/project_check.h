// SPDX-License-Identifier: MIT
// Where the project's table rows put their bytes in the converter's data memory, and the
// advisory warnings about layouts the tables accept but the device will hardly do what was
// meant with: two rows storing into one byte, overlapping IO-Link places, doubled COB-IDs and
// the like. The rows are those the image compiler takes: every row of the CANopen lists, the
// enabled rows of IOLink_Slave.xml. Nothing here changes a file or refuses a project.
#pragma once

#include "project/project.h"
#include "tables/canopen_tables.h"
#include "tables/iolink_slave_file.h"
#include "tables/iolink_slave_tables.h"
#include "tables/pdo_file.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"

#include <QList>
#include <QString>

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

// The four memories the tables address: the CANopen data array of the Read and Receive tables
// (In) and of the Write and Transmit tables (Out), 1500 bytes each, and the IO-Link read and
// write areas, 1400 bytes each, the process data first, the variables' places behind them.
enum class DataArea { CanopenIn, CanopenOut, IOLinkRead, IOLinkWrite };
inline constexpr int DataAreaCount = 4;
inline constexpr std::array<DataArea, DataAreaCount> DataAreas{DataArea::CanopenIn, DataArea::CanopenOut,
                                                               DataArea::IOLinkRead, DataArea::IOLinkWrite};

// Bytes of the area.
[[nodiscard]] int areaSize(DataArea area);
// The area in the configurator's words: "CANopen data array In", "IO-Link read area"...
[[nodiscard]] QString areaName(DataArea area);

// The tables, in the order of the steps and of their files; warnings are sorted in this order.
enum class CheckTable {
    ProcessDataInput,
    ProcessDataOutput,
    Variables,
    SdoServerRead,
    SdoServerWrite,
    SdoClientRead,
    SdoClientWrite,
    PdoReceive,
    PdoTransmit,
};
inline constexpr int CheckTableCount = 9;

// The project file that holds the table ("PDO_CANopen.xml").
[[nodiscard]] QString tableFileName(CheckTable table);
// The table as its dialog's page calls it ("Receive PDO", "SDO in Read").
[[nodiscard]] QString tableName(CheckTable table);

// One row of one table; row counts from 1, as the grid shows it.
struct RowRef {
    CheckTable table = CheckTable::ProcessDataInput;
    int row = 0;

    friend auto operator<=>(const RowRef &, const RowRef &) = default;
};

// What a row does with a byte. CANopen rows store into the array (SDO server Write, SDO client
// Read, PDO Receive) or take from it (SDO server Read, SDO client Write, PDO Transmit); IO-Link
// rows hold process data or a variable's place.
enum class UseKind : std::uint8_t { Store, Take, ProcessData, Variable };

// One row's use of one byte.
struct ByteUse {
    RowRef ref;
    UseKind kind = UseKind::Store;
    std::uint8_t bits = 0xFF; // the bits of the byte the row uses (bit 0 the lowest)
    int part = 0;             // CANopen: the data byte of the object or frame, 1 to 8; IO-Link: 0

    friend bool operator==(const ByteUse &, const ByteUse &) = default;
};

// How the map draws a byte: by the kinds of its users; Conflict for a byte a warning names.
enum class ByteShade : std::uint8_t { Unused, Stored, Taken, StoredAndTaken, ProcessData, Variable, Conflict };
inline constexpr int ByteShadeCount = 7;
// The shade's colour as 0xRRGGBB, the same on the screen, on paper and in the picture.
[[nodiscard]] std::uint32_t shadeColour(ByteShade shade);
// The shade in words, for the map's legend.
[[nodiscard]] QString shadeName(ByteShade shade);

// The users of every byte of one area, and how each byte is drawn.
struct AreaMap {
    std::vector<QList<ByteUse>> users; // one list per byte
    std::vector<ByteShade> shades;     // one per byte
};

enum class WarningKind {
    SharedStore,            // two rows store into the same byte of a CANopen array
    SharedStoreInRow,       // two data bytes of one row go into the same byte
    VariablesOverlapRead,   // two variables' read places share bits
    VariablesOverlapWrite,  // two variables' write places share bits
    VariablePastEndRead,    // a read place runs past the read area
    VariablePastEndWrite,   // a write place runs past the write area
    VariableOverInputData,  // a read place lies on the input process data
    VariableOverOutputData, // a write place lies on the output process data
    PdoSameCobId,           // two PDOs of one direction with one COB-ID
    PdoCobIdOfReceive,      // a transmit PDO with the COB-ID of a receive PDO
    PdoReservedCobId,       // a COB-ID CANopen keeps for other services
    SdoServerDuplicate,     // an object listed twice in one SDO server table
    VariableIndexDuplicate, // an IO-Link index listed twice
};

// One finding: the row it is about, the sentence in the configurator's words, and the bytes of
// one area it concerns (none for the COB-ID and duplicate warnings).
struct CheckWarning {
    WarningKind kind = WarningKind::SharedStore;
    RowRef at;
    QString text;
    std::optional<RowRef> other; // the row it clashes with, when there is one
    std::optional<DataArea> area;
    QList<int> bytes; // ascending

    friend bool operator==(const CheckWarning &, const CheckWarning &) = default;
};

// "SDO_Client_CANopen.xml, SDO Read, row 4: " followed by the warning's text.
[[nodiscard]] QString warningLine(const CheckWarning &warning);

// The tables as the image compiler takes them from the project's files.
struct ProjectTables {
    IOLinkSlaveData ioLink;
    SdoServerData sdoServer;
    SdoClientData sdoClient;
    PdoData pdo;
};

struct ProjectCheck {
    std::array<AreaMap, DataAreaCount> areas;
    QList<CheckWarning> warnings; // sorted by table (file), row, kind

    [[nodiscard]] const AreaMap &area(DataArea which) const { return areas[std::size_t(which)]; }
};

struct ProjectCheckResult {
    ProjectCheck check;
    QString error; // a file that cannot be read, in the configurator's words; empty on success

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// The map and the warnings of the tables.
[[nodiscard]] ProjectCheck checkProject(const ProjectTables &tables);
// The same from the project's files; a missing file is empty tables, a file that cannot be
// read (not well-formed, a list missing) gives its problem as the error.
[[nodiscard]] ProjectCheckResult checkProject(const ProjectFiles &files);

// The byte list in words: "byte 7", "bytes 10 to 13 and 20".
[[nodiscard]] QString byteListText(const QList<int> &bytes);

// The byte and its users in words, one line each: "byte 12 of the CANopen data array In",
// then "row 3 of Receive PDO (PDO_CANopen.xml): stores data byte 1".
[[nodiscard]] QString byteDescription(const ProjectCheck &check, DataArea area, int byte);
