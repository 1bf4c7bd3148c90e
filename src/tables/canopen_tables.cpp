// SPDX-License-Identifier: MIT
#include "tables/canopen_tables.h"

#include "common/text_rules.h"
#include "messages/messages.h"
#include "tables/pdo_file.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"

using namespace Qt::StringLiterals;

namespace {

// The last position of the internal data array, 1499: every address rule allows 0 to it, and an
// address failure's text ends with it.
constexpr int HighestPosition = CanopenArraySize - 1;
// The upper bound of the SDO client Poll_Time and of the PDO Transmit Send_Time.
constexpr qint64 HighestTime = 100000000; // ms: poll and send times

// Every table keys on column 1, the first after the row numbers; the check-box list is moved in
// and stays empty unless a caller passes one.
TableDescription describe(int lastColumn, int rowCapacity, QList<int> checkBoxes = {})
{
    TableDescription description;
    description.lastColumn = lastColumn;
    description.Row_Capacity = rowCapacity;
    description.Key_Column = 1;
    description.checkBoxColumns = std::move(checkBoxes);
    return description;
}

// Column 0 of every table: read only, 40 wide, hint 0.
GridColumn rowNumbers(int title)
{
    return GridColumn::readOnly(title, 0, 40);
}

// This helper and the two below differ only in the CanopenTint colour they give the column.
GridColumn identity(int title, int hint, int width)
{
    return GridColumn::text(title, hint, width).tinted(CanopenTint::Identity);
}

GridColumn time(int title, int hint, int width)
{
    return GridColumn::text(title, hint, width).tinted(CanopenTint::Time);
}

GridColumn mnemonic(int title, int hint, int width)
{
    return GridColumn::text(title, hint, width).tinted(CanopenTint::Mnemonic);
}

// count address columns, their titles and hints numbered on from the first ones.
void addAddresses(QList<GridColumn> &columns, int count, int firstTitle, int firstHint, int width)
{
    for (int k = 0; k < count; ++k)
        columns.append(GridColumn::text(firstTitle + k, firstHint + k, width).tinted(CanopenTint::Address));
}

// A range rule with byte 0, so it is checked on every used row whatever the size cell holds.
CanopenRule range(int column, qint64 lowest, qint64 highest, int message)
{
    return {column, CanopenRule::Range, lowest, highest, message, 0};
}

// Rules of the address cells firstColumn on, data bytes 1 to count, messages numbered on.
void addAddressRules(QList<CanopenRule> &rules, int firstColumn, int count, int firstMessage)
{
    // Rule k guards the address of data byte k + 1: with firstColumn 4 and count 4, columns 4 to 7
    // check bytes 1 to 4, each 0 to 1499.
    for (int k = 0; k < count; ++k)
        rules.append({firstColumn + k, CanopenRule::Range, 0, HighestPosition, firstMessage + k, k + 1});
}

// The SDO server tables: Index, SubIndex, NByte, four addresses, Mnemonic. titles and hints
// are the first numbers of the table's, messages the number of its Index rule.
CanopenTable sdoServerTable(int titles, int hints, int messages)
{
    CanopenTable table;
    table.layout.table = describe(8, SdoServerRowCapacity);
    // Columns 0 to 8, as lastColumn 8 says. With sdoServerTable(3016, 3034, 3051) the titles run
    // 3016 to 3024, the hints 3034 to 3041 (the row-number column takes none), and the messages
    // 3051 to 3057: Index, SubIndex, NByte, then the four addresses.
    table.layout.columns = {rowNumbers(titles), identity(titles + 1, hints, 65), identity(titles + 2, hints + 1, 61),
                            identity(titles + 3, hints + 2, 55)};
    addAddresses(table.layout.columns, 4, titles + 4, hints + 3, 80);
    table.layout.columns.append(mnemonic(titles + 8, hints + 7, 170));
    table.sizeColumn = 3;
    // List order is check order: the NByte rule comes before the address rules, so a row whose
    // NByte is not 1, 2 or 4 fails there and never reaches an address.
    table.rules = {range(1, 0x2000, 0x5FFF, messages), range(2, 0, 255, messages + 1),
                   {3, CanopenRule::SdoSize, 0, 0, messages + 2, 0}};
    addAddressRules(table.rules, 4, 4, messages + 3);
    return table;
}

// The SDO client tables: Device_ID, Index, SubIndex, NByte, Poll_Time, (On_Change in the Write
// table), four addresses, Mnemonic.
CanopenTable sdoClientTable(bool write, int titles, int hints, int messages, qint64 lowestPoll, int mnemonicWidth)
{
    const int onChange = write ? 1 : 0;
    CanopenTable table;
    // The Write table has one more column, the check box at 6, so lastColumn is 11 there and 10 in
    // Read; every later column, title and hint shifts by onChange.
    table.layout.table = describe(10 + onChange, SdoClientRowCapacity, write ? QList<int>{6} : QList<int>{});
    table.layout.columns = {rowNumbers(titles),
                            identity(titles + 1, hints, 60),
                            identity(titles + 2, hints + 1, 55),
                            identity(titles + 3, hints + 2, 60),
                            identity(titles + 4, hints + 3, 45),
                            time(titles + 5, hints + 4, 60)};
    if (write)
        table.layout.columns.append(GridColumn::checkBox(titles + 6, hints + 5, 68).tinted(CanopenTint::Time));
    addAddresses(table.layout.columns, 4, titles + 6 + onChange, hints + 5 + onChange, 70);
    table.layout.columns.append(mnemonic(titles + 10 + onChange, hints + 9 + onChange, mnemonicWidth));
    table.sizeColumn = 4;
    // Device_ID 1 to 127, Index 0x1000 to 0xFFFF, SubIndex 0 to 255, NByte 1, 2 or 4, Poll_Time
    // lowestPoll up to HighestTime; the on-change box and Mnemonic get no rule.
    table.rules = {range(1, 1, 127, messages), range(2, 0x1000, 0xFFFF, messages + 1), range(3, 0, 255, messages + 2),
                   {4, CanopenRule::SdoSize, 0, 0, messages + 3, 0}, range(5, lowestPoll, HighestTime, messages + 4)};
    // Addresses start at column 6 in Read and 7 in Write, for bytes 1 to 4, with messages messages
    // + 5 to messages + 8.
    addAddressRules(table.rules, 6 + onChange, 4, messages + 5);
    return table;
}

// The PDO tables: COB-ID, Dimension, eight addresses, TimeOut (Receive) or Send_Time and
// On_Change (Transmit), Mnemonic.
CanopenTable pdoTable(bool transmit, int titles, int hints, int messages)
{
    const int onChange = transmit ? 1 : 0;
    CanopenTable table;
    // Receive has columns 0 to 12; Transmit has 0 to 13, with the check box at 12 and Mnemonic at
    // 13.
    table.layout.table = describe(12 + onChange, PdoRowCapacity, transmit ? QList<int>{12} : QList<int>{});
    table.layout.columns = {rowNumbers(titles), identity(titles + 1, hints, 65), identity(titles + 2, hints + 1, 65)};
    addAddresses(table.layout.columns, 8, titles + 3, hints + 2, 45);
    table.layout.columns.append(time(titles + 11, hints + 10, 65));
    if (transmit)
        table.layout.columns.append(GridColumn::checkBox(titles + 12, hints + 11, 68).tinted(CanopenTint::Time));
    table.layout.columns.append(mnemonic(titles + 12 + onChange, hints + 11 + onChange, transmit ? 105 : 173));
    // Dimension, column 2, sets how many of the eight address columns count: Dimension 3 checks
    // columns 3 to 5 and lets 6 to 10 hold any text.
    table.sizeColumn = 2;
    table.rules = {range(1, 0, 0x7FF, messages), range(2, 1, 8, messages + 1)};
    addAddressRules(table.rules, 3, 8, messages + 2);
    // Column 11's rule is appended after the address rules, so it is checked last: Send_Time up to
    // HighestTime in Transmit, TimeOut 0 to 65535 in Receive, both with message messages + 10.
    table.rules.append(transmit ? range(11, 0, HighestTime, messages + 10) : range(11, 0, 65535, messages + 10));
    return table;
}

// A cell as the checks read it: an integer, or -1 for anything else.
qint64 cellValue(const TableGrid &grid, int row, int column)
{
    // Every lowest bound in these rules is 0 or more, and an SDO size must be 1, 2 or 4, so a cell
    // readInt rejects fails any rule that checks it.
    return readInt(grid.cell(row, column)).value_or(-1);
}

bool holds(const CanopenRule &rule, qint64 value)
{
    // So 3 fails, as does anything outside 1 to 4.
    if (rule.kind == CanopenRule::SdoSize)
        return value == 1 || value == 2 || value == 4;
    return value >= rule.lowest && value <= rule.highest;
}

template <TableFileDescriptor File>
CanopenLoad loadDocument(const CanopenTableSet &set, const QString &path)
{
    const TableReadResult<File> read = readTableFile<File>(path);
    // The grids start reset and the read result goes into the outcome whatever its status. Only
    // Loaded and TooManyRows replace the grids, so any other status leaves empty tables.
    CanopenLoad load{emptyGrids(set), read};
    if (read.status == ReadStatus::Loaded || read.status == ReadStatus::TooManyRows)
        load.grids = canopenGridsFrom<File>(set, read.data);
    return load;
}

template <TableFileDescriptor File>
FileResult saveDocument(const QString &path, const CanopenGrids &grids)
{
    return writeTableFile<File>(path, canopenDataFrom<File>(grids));
}

const CanopenTableSet &sdoServerTables()
{
    // A function-local static, built on the first call and shared by every later caller, so the
    // references that the documents and dialogs keep stay valid.
    static const CanopenTableSet set{3050, {sdoServerTable(3016, 3034, 3051), sdoServerTable(3025, 3042, 3058)}};
    return set;
}

const CanopenTableSet &sdoClientTables()
{
    // The Read table's Poll_Time starts at 1 and the Write table's at 0; the Mnemonic widths are
    // 163 and 95.
    static const CanopenTableSet set{
        2960, {sdoClientTable(false, 2916, 2939, 2961, 1, 163), sdoClientTable(true, 2927, 2949, 2970, 0, 95)}};
    return set;
}

const CanopenTableSet &pdoTables()
{
    static const CanopenTableSet set{2868, {pdoTable(false, 2816, 2843, 2869), pdoTable(true, 2829, 2855, 2880)}};
    return set;
}

} // namespace

CanopenGrids emptyGrids(const CanopenTableSet &set)
{
    return {TableGrid(set.tables[0].layout.table), TableGrid(set.tables[1].layout.table)};
}

std::optional<TableCheckFailure> Controllo_dati(const CanopenTableSet &set, const CanopenGrids &grids,
                                                const Messages &messages)
{
    // The tables are checked in set order, each over rows 1 to its used row count only.
    for (int index = 0; index < 2; ++index) {
        const CanopenTable &table = set.tables[size_t(index)];
        const TableGrid &grid = grids[size_t(index)];
        const int used = usedRowCount(grid);
        for (int row = 1; row <= used; ++row) {
            // The size cell is read once per row. When it is not an integer, -1 makes every
            // address rule of the row skip, while the size rule itself still fails.
            const qint64 size = cellValue(grid, row, table.sizeColumn);
            for (const CanopenRule &rule : table.rules) {
                // For example, NByte 2 checks the addresses of bytes 1 and 2 and skips bytes 3 and
                // 4.
                if (rule.byte > 0 && rule.byte > size)
                    continue; // an address beyond the object's or frame's bytes: any text
                if (holds(rule, cellValue(grid, row, rule.column)))
                    continue;
                // Only address rules have the highest position appended to their text.
                const std::optional<int> highest = rule.byte > 0 ? std::optional<int>(HighestPosition) : std::nullopt;
                // The first broken rule ends the whole check, returning the table index, row,
                // column and text.
                return TableCheckFailure{
                    index, row, rule.column,
                    errorRowText(messages[set.errorRowMessage], row, messages[rule.message], highest)};
            }
        }
    }
    return std::nullopt;
}

const CanopenDocument &sdoServerDocument()
{
    // The capture-free lambda converts to the plain function pointer that CanopenDocument::load
    // holds; it calls the same static table set that the document refers to.
    static const CanopenDocument document{
        sdoServerTables(), &ProjectFiles::File_SDO_Server,
        [](const QString &path) { return loadDocument<SdoServerFile>(sdoServerTables(), path); },
        saveDocument<SdoServerFile>};
    return document;
}

const CanopenDocument &sdoClientDocument()
{
    static const CanopenDocument document{
        sdoClientTables(), &ProjectFiles::File_SDO_Client,
        [](const QString &path) { return loadDocument<SdoClientFile>(sdoClientTables(), path); },
        saveDocument<SdoClientFile>};
    return document;
}

const CanopenDocument &pdoDocument()
{
    static const CanopenDocument document{pdoTables(), &ProjectFiles::File_PDO,
                                          [](const QString &path) { return loadDocument<PdoFile>(pdoTables(), path); },
                                          saveDocument<PdoFile>};
    return document;
}
