// SPDX-License-Identifier: MIT
#include "analysis/project_check.h"

#include "analysis/check_texts.h"
#include "common/text_rules.h"
#include "tables/table_engine.h"
#include "update/image_compiler.h"

#include <QHash>
#include <QStringBuilder>

#include <algorithm>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The file and the display name of one table the check reads, for use in warnings and tooltips.
struct TableInfo {
    const char16_t *file;
    const char16_t *name;
};

// In CheckTable order.
constexpr TableInfo Tables[CheckTableCount] = {
    {u"IOLink_Slave.xml", u"Process Data - Input"},
    {u"IOLink_Slave.xml", u"Process Data - Output"},
    {u"IOLink_Slave.xml", u"Variables"},
    {u"SDO_Server_CANopen.xml", u"SDO in Read"},
    {u"SDO_Server_CANopen.xml", u"SDO in Write"},
    {u"SDO_Client_CANopen.xml", u"SDO Read"},
    {u"SDO_Client_CANopen.xml", u"SDO Write"},
    {u"PDO_CANopen.xml", u"Receive PDO"},
    {u"PDO_CANopen.xml", u"Transmit PDO"},
};

// In DataArea order, since areaName indexes it by the enum value.
constexpr const char16_t *AreaNames[DataAreaCount] = {
    u"CANopen data array In", u"CANopen data array Out", u"IO-Link read area", u"IO-Link write area"};

struct ShadeInfo {
    std::uint32_t colour;
    const char16_t *name;
};
// In ByteShade order.
constexpr ShadeInfo Shades[ByteShadeCount] = {
    {0xEEEEEE, u"unused"},
    {0x4A90D9, u"stored into"},
    {0x5CB85C, u"taken from"},
    {0x9B7FD4, u"stored into and taken from"},
    {0xF0AD4E, u"process data"},
    {0x2BB5B5, u"variable"},
    {0xE02020, u"conflict"},
};

// An IO-Link place: bits [first, first + length) counted from bit 0 of byte 0 of its area.
struct BitPlace {
    // first may be negative when a variable's record has a negative position or bit address. A
    // length of zero or less means the place has no bits.
    std::int64_t first = 0;
    std::int64_t length = 0;

    [[nodiscard]] std::int64_t end() const { return first + length; }
    [[nodiscard]] bool overlaps(const BitPlace &other) const
    {
        // Places are half-open, so [0, 8) and [8, 16) do not overlap. A place without bits
        // overlaps nothing, which keeps rows with no length out of the overlap warnings.
        return length > 0 && other.length > 0 && first < other.end() && other.first < end();
    }
};

QString placeText(std::int64_t position, std::int64_t startBit, std::int64_t length)
{
    return u"byte %1, bit %2, %3 bits"_s.arg(position).arg(startBit).arg(length);
}

QString rowText(const RowRef &ref, const RowRef &from)
{
    // A row is named more fully the further it is from the row the warning is about: just the
    // number within the same table, then the table within the same file, then also the file.
    if (ref.table == from.table)
        return u"row %1"_s.arg(ref.row);
    if (tableFileName(ref.table) == tableFileName(from.table))
        return u"row %1 of %2"_s.arg(QString::number(ref.row), tableName(ref.table));
    return u"row %1 of %2 (%3)"_s.arg(QString::number(ref.row), tableName(ref.table), tableFileName(ref.table));
}

QString cobIdText(std::int64_t cobId)
{
    // The ID is upper-case hex padded to three digits: 0x80 becomes "0x080" and 0x18A becomes
    // "0x18A".
    return u"0x"_s + QString::number(cobId, 16).toUpper().rightJustified(3, u'0');
}

// The bits of [first, end) that fall into byte b, as a mask.
std::uint8_t bitsInByte(std::int64_t first, std::int64_t end, std::int64_t byte)
{
    // For example, bits [10, 20) in byte 1 (bits 8 to 15) are bits 10 to 15, that is bits 2 to 7
    // of the byte, so the mask is 0xFC.
    std::uint8_t mask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const std::int64_t at = byte * 8 + bit;
        if (at >= first && at < end)
            mask |= std::uint8_t(1u << bit);
    }
    return mask;
}

class Checker {
public:
    explicit Checker(const ProjectTables &tables) : m_tables(tables)
    {
        // Each byte of each area starts with an empty user list and the unused shade, so the lists
        // can be indexed by byte number right away.
        for (const DataArea area : DataAreas) {
            AreaMap &map = m_check.areas[std::size_t(area)];
            map.users.resize(std::size_t(areaSize(area)));
            map.shades.assign(std::size_t(areaSize(area)), ByteShade::Unused);
        }
    }

    // The maps are filled first because the shared-store warnings read them. Shading comes after
    // all warnings because it paints red the bytes they name. The stable sort orders warnings by
    // row, then kind, and keeps the order in which equal ones were found.
    ProjectCheck run()
    {
        mapCanopen();
        mapIOLink();
        warnSharedStores(DataArea::CanopenIn);
        warnSharedStores(DataArea::CanopenOut);
        warnCobIds();
        warnSdoServerDuplicates(m_tables.sdoServer.SDO_Read, CheckTable::SdoServerRead);
        warnSdoServerDuplicates(m_tables.sdoServer.SDO_Write, CheckTable::SdoServerWrite);
        shade();
        std::stable_sort(m_check.warnings.begin(), m_check.warnings.end(),
                         [](const CheckWarning &a, const CheckWarning &b) {
                             return std::tie(a.at, a.kind) < std::tie(b.at, b.kind);
                         });
        return std::move(m_check);
    }

private:
    AreaMap &map(DataArea area) { return m_check.areas[std::size_t(area)]; }

    void add(CheckWarning warning) { m_check.warnings.append(std::move(warning)); }

    // The used data bytes of every row of one CANopen list; the image compiler reads address
    // k when the size reaches k (the first always). Positions outside the array, or not a
    // number, are left out: the tables refuse them and the compiler stops at them.
    template <typename Row, std::size_t N>
    void mapCanopenList(const QList<Row> &rows, CheckTable table, DataArea area, UseKind kind,
                        const std::array<QString Row::*, N> &addresses, QString Row::*size)
    {
        AreaMap &target = map(area);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row &row = rows.at(i);
            // The uint8_t cast keeps only the low 8 bits of the size, so 258 counts as 2. A cell
            // that is not a number counts as 0, so only the first data byte is used.
            const int bytes = std::uint8_t(intFromText(row.*size, 0));
            for (std::size_t k = 0; k < N; ++k) {
                const int part = int(k) + 1;
                // SDO objects are 1, 2 or 4 bytes: the third byte is read only for four.
                const bool used = N == 4 ? (part == 1 || (part == 2 && bytes >= 2) || (part >= 3 && bytes >= 4))
                                         : (part == 1 || bytes >= part);
                if (!used)
                    continue;
                const std::optional<int> position = readInt(row.*addresses[k]);
                if (!position || *position < 0 || *position >= areaSize(area))
                    continue;
                // A CANopen use takes the whole byte (mask 0xFF) and records which data byte it
                // is. Rows are numbered from 1, as in the warnings.
                target.users[std::size_t(*position)].append({{table, int(i) + 1}, kind, 0xFF, part});
            }
        }
    }

    void mapCanopen()
    {
        using T = CheckTable;
        using A = DataArea;
        using U = UseKind;
        const SdoServerData &server = m_tables.sdoServer;
        const SdoClientData &client = m_tables.sdoClient;
        const PdoData &pdo = m_tables.pdo;
        // The In array takes the server's read rows as taking and the client's read rows and
        // received PDOs as storing. The Out array takes the server's write rows as storing and the
        // client's write rows and transmitted PDOs as taking.
        mapCanopenList(server.SDO_Read, T::SdoServerRead, A::CanopenIn, U::Take, SdoServerRow::addressCells,
                       &SdoServerRow::NByte);
        mapCanopenList(client.SDO_Read, T::SdoClientRead, A::CanopenIn, U::Store, SdoClientReadRow::addressCells,
                       &SdoClientReadRow::NByte);
        mapCanopenList(pdo.Receive_PDO, T::PdoReceive, A::CanopenIn, U::Store, PdoReceiveRow::addressCells,
                       &PdoReceiveRow::Dimension);
        mapCanopenList(server.SDO_Write, T::SdoServerWrite, A::CanopenOut, U::Store, SdoServerRow::addressCells,
                       &SdoServerRow::NByte);
        mapCanopenList(client.SDO_Write, T::SdoClientWrite, A::CanopenOut, U::Take, SdoClientWriteRow::addressCells,
                       &SdoClientWriteRow::NByte);
        mapCanopenList(pdo.Transmit_PDO, T::PdoTransmit, A::CanopenOut, U::Take, PdoTransmitRow::addressCells,
                       &PdoTransmitRow::Dimension);
    }

    // Marks bits [place.first, place.end()) of the area, within its bounds, as used by ref.
    void mapPlace(DataArea area, const BitPlace &place, const RowRef &ref, UseKind kind)
    {
        if (place.length <= 0)
            return;
        AreaMap &target = map(area);
        // The range is clamped to the area, with the last byte at most the area's end and the
        // first at least byte 0. Place {20, 10} covers bits 20 to 29: byte 2 with mask 0xF0 and
        // byte 3 with mask 0x3F.
        const std::int64_t lastByte = std::min<std::int64_t>((place.end() - 1) / 8, areaSize(area) - 1);
        for (std::int64_t byte = std::max<std::int64_t>(place.first / 8, 0); byte <= lastByte; ++byte)
            target.users[std::size_t(byte)].append({ref, kind, bitsInByte(place.first, place.end(), byte), 0});
    }

    // The enabled process data rows packed from bit 0 in table order; the total bits.
    std::int64_t mapProcessData(const QList<IOLinkProcessDataRow> &rows, CheckTable table, DataArea area)
    {
        std::int64_t total = 0;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // A disabled row takes no bits, so the next enabled row packs directly after the
            // previous one.
            if (!ioLinkEnabled(rows.at(i)))
                continue;
            const std::int64_t length = intFromText(rows.at(i).Length, 0);
            // Lengths 8 and 4 give the places [0, 8) and [8, 12) and a total of 12. A negative
            // length is placed as empty.
            mapPlace(area, {total, std::max<std::int64_t>(length, 0)}, {table, int(i) + 1}, UseKind::ProcessData);
            total += length;
        }
        // The total is never returned negative.
        return std::max<std::int64_t>(total, 0);
    }

    struct VariablePlaces {
        RowRef ref;
        int index;
        std::int64_t positionRead, startRead, positionWrite, startWrite, length;
        BitPlace read, write;
    };

    void mapIOLink()
    {
        const IOLinkSlaveData &data = m_tables.ioLink;
        const std::int64_t bitsIn = mapProcessData(data.Process_Data_Input, CheckTable::ProcessDataInput,
                                                   DataArea::IOLinkRead);
        const std::int64_t bitsOut = mapProcessData(data.Process_Data_Output, CheckTable::ProcessDataOutput,
                                                    DataArea::IOLinkWrite);

        // The values as the device reads them from the variable record.
        QList<VariablePlaces> variables;
        for (qsizetype i = 0; i < data.Variables.size(); ++i) {
            const IOLinkVariableRow &row = data.Variables.at(i);
            if (!ioLinkEnabled(row))
                continue;
            const TIO_Link_Slave_Par record = variableRecord(row);
            VariablePlaces v;
            v.ref = {CheckTable::Variables, int(i) + 1};
            v.index = record.index;
            v.positionRead = record.position_read;
            v.startRead = record.bit_address_read;
            v.positionWrite = record.position_write;
            v.startWrite = record.bit_address_write;
            v.length = record.bit_length;
            // The place is counted in bits from byte 0: position 3 with bit address 2 starts at
            // bit 26. Read and write share one length.
            v.read = {v.positionRead * 8 + v.startRead, v.length};
            v.write = {v.positionWrite * 8 + v.startWrite, v.length};
            mapPlace(DataArea::IOLinkRead, v.read, v.ref, UseKind::Variable);
            mapPlace(DataArea::IOLinkWrite, v.write, v.ref, UseKind::Variable);
            variables.append(v);
        }

        // Each variable is compared only with earlier ones, so each pair is seen once and its
        // warning is put on the later row.
        for (qsizetype i = 0; i < variables.size(); ++i) {
            const VariablePlaces &v = variables.at(i);
            const QString readPlace = placeText(v.positionRead, v.startRead, v.length);
            const QString writePlace = placeText(v.positionWrite, v.startWrite, v.length);
            for (qsizetype j = 0; j < i; ++j) {
                const VariablePlaces &w = variables.at(j);
                if (v.read.overlaps(w.read)) {
                    add(overlapWarning(WarningKind::VariablesOverlapRead, v, w, DataArea::IOLinkRead, v.read, w.read,
                                       {readPlace, rowText(w.ref, v.ref),
                                        placeText(w.positionRead, w.startRead, w.length)}));
                }
                if (v.write.overlaps(w.write)) {
                    add(overlapWarning(WarningKind::VariablesOverlapWrite, v, w, DataArea::IOLinkWrite, v.write,
                                       w.write,
                                       {writePlace, rowText(w.ref, v.ref),
                                        placeText(w.positionWrite, w.startWrite, w.length)}));
                }
                // Equal indexes are reported even when the places are apart.
                if (v.index == w.index) {
                    add({WarningKind::VariableIndexDuplicate, v.ref,
                         warningText(WarningKind::VariableIndexDuplicate)
                             .arg(QString::number(v.index), rowText(w.ref, v.ref)),
                         w.ref, std::nullopt, {}});
                }
            }
            warnPastEnd(WarningKind::VariablePastEndRead, v.ref, DataArea::IOLinkRead, v.read, readPlace);
            warnPastEnd(WarningKind::VariablePastEndWrite, v.ref, DataArea::IOLinkWrite, v.write, writePlace);
            warnOverProcessData(WarningKind::VariableOverInputData, v.ref, DataArea::IOLinkRead, v.read, bitsIn,
                                readPlace);
            warnOverProcessData(WarningKind::VariableOverOutputData, v.ref, DataArea::IOLinkWrite, v.write, bitsOut,
                                writePlace);
        }
    }

    // The bytes of the area that [first, end) touches.
    static QList<int> bytesOf(DataArea area, std::int64_t first, std::int64_t end)
    {
        QList<int> bytes;
        // Clamped like mapPlace, so only bytes inside the area are named, even for places partly
        // or wholly outside it.
        const std::int64_t last = std::min<std::int64_t>((end - 1) / 8, areaSize(area) - 1);
        for (std::int64_t byte = std::max<std::int64_t>(first / 8, 0); byte <= last; ++byte)
            bytes.append(int(byte));
        return bytes;
    }

    static CheckWarning overlapWarning(WarningKind kind, const VariablePlaces &v, const VariablePlaces &w,
                                       DataArea area, const BitPlace &a, const BitPlace &b,
                                       const std::array<QString, 3> &fill)
    {
        // The shared bits are [later start, earlier end): [10, 20) and [16, 30) share [16, 20),
        // which lies in byte 2.
        const std::int64_t first = std::max(a.first, b.first);
        const std::int64_t end = std::min(a.end(), b.end());
        return {kind, v.ref, warningText(kind).arg(fill[0], fill[1], fill[2]), w.ref, area, bytesOf(area, first, end)};
    }

    void warnPastEnd(WarningKind kind, const RowRef &ref, DataArea area, const BitPlace &place, const QString &text)
    {
        const std::int64_t areaBits = std::int64_t(areaSize(area)) * 8;
        // There is a warning only when a place with bits ends past the area's last bit. The bytes
        // it names are those of the place still inside the area.
        if (place.length <= 0 || place.end() <= areaBits)
            return;
        add({kind, ref, warningText(kind).arg(text, QString::number(areaSize(area) - 1)), std::nullopt, area,
             bytesOf(area, place.first, place.end())});
    }

    void warnOverProcessData(WarningKind kind, const RowRef &ref, DataArea area, const BitPlace &place,
                             std::int64_t processBits, const QString &text)
    {
        // The process data fills bits [0, processBits) of the area, packed as mapProcessData
        // placed it.
        const BitPlace processData{0, processBits};
        if (!place.overlaps(processData))
            return;
        const QList<int> processBytes = bytesOf(area, 0, processBits);
        add({kind, ref,
             warningText(kind).arg(text, QString::number(processBits), byteListText(processBytes)),
             std::nullopt, area, bytesOf(area, place.first, std::min(place.end(), processBits))});
    }

    // Every pair of store uses of one byte; one warning per pair of rows (or per row for two
    // data bytes of the same row), on the later row, naming all bytes the pair shares.
    void warnSharedStores(DataArea area)
    {
        struct Shared {
            QList<int> bytes;
            QList<int> parts; // same row only: the data bytes that meet
        };
        // The map is keyed by the ordered pair of rows, so a pair met as (a, b) on one byte and
        // (b, a) on another collects in one entry.
        std::map<std::pair<RowRef, RowRef>, Shared> pairs;
        const AreaMap &target = map(area);
        for (std::size_t byte = 0; byte < target.users.size(); ++byte) {
            const QList<ByteUse> &users = target.users[byte];
            if (users.size() < 2)
                continue;
            // Only store uses can conflict; a take beside a store does not.
            for (qsizetype i = 0; i < users.size(); ++i) {
                if (users[i].kind != UseKind::Store)
                    continue;
                for (qsizetype j = i + 1; j < users.size(); ++j) {
                    if (users[j].kind != UseKind::Store)
                        continue;
                    // minmax puts the earlier row first. Equal refs mean two data bytes of one row
                    // land on the same byte.
                    const auto key = std::minmax(users[i].ref, users[j].ref);
                    Shared &shared = pairs[{key.first, key.second}];
                    // Bytes are visited in ascending order, so checking only the last entry stops
                    // a byte being added twice. For example, one row storing parts 1, 2 and 3 into
                    // one byte gives three pairs.
                    if (shared.bytes.isEmpty() || shared.bytes.constLast() != int(byte))
                        shared.bytes.append(int(byte));
                    if (key.first == key.second) {
                        for (const int part : {users[i].part, users[j].part}) {
                            if (!shared.parts.contains(part))
                                shared.parts.append(part);
                        }
                    }
                }
            }
        }
        const QString name = areaName(area);
        for (auto &[key, shared] : pairs) {
            const auto &[earlier, later] = key;
            if (earlier == later) {
                // Parts are collected in the order they are met, so they are sorted before being
                // listed.
                std::sort(shared.parts.begin(), shared.parts.end());
                QStringList parts;
                for (const int part : std::as_const(shared.parts))
                    parts.append(QString::number(part));
                add({WarningKind::SharedStoreInRow, later,
                     warningText(WarningKind::SharedStoreInRow)
                         .arg(parts.join(u", "_s), byteListText(shared.bytes), name),
                     std::nullopt, area, shared.bytes});
            } else {
                // The warning goes on the later row and names the earlier row relative to it.
                add({WarningKind::SharedStore, later,
                     warningText(WarningKind::SharedStore)
                         .arg(byteListText(shared.bytes), name, rowText(earlier, later)),
                     earlier, area, shared.bytes});
            }
        }
    }

    template <typename Row>
    QList<std::pair<RowRef, std::int64_t>> cobIds(const QList<Row> &rows, CheckTable table)
    {
        QList<std::pair<RowRef, std::int64_t>> ids;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // A COB-ID cell that is not a number gives no entry, so it takes part in no COB-ID
            // warning.
            if (const std::optional<std::int64_t> id = readInt64(rows.at(i).COB_ID))
                ids.append({{table, int(i) + 1}, *id});
        }
        return ids;
    }

    void warnCobIds()
    {
        const auto receive = cobIds(m_tables.pdo.Receive_PDO, CheckTable::PdoReceive);
        const auto transmit = cobIds(m_tables.pdo.Transmit_PDO, CheckTable::PdoTransmit);
        // Duplicates are searched within each list separately. The first row with an ID is kept,
        // and each later row with that ID warns and names it.
        for (const auto *list : {&receive, &transmit}) {
            QHash<std::int64_t, RowRef> first;
            for (const auto &[ref, id] : *list) {
                if (const auto found = first.constFind(id); found != first.cend()) {
                    add({WarningKind::PdoSameCobId, ref,
                         warningText(WarningKind::PdoSameCobId).arg(cobIdText(id), rowText(*found, ref)), *found,
                         std::nullopt, {}});
                } else {
                    first.insert(id, ref);
                }
                // The reserved range is checked for every row, duplicates included.
                if (const ReservedCobIds *reserved = reservedCobIds(id)) {
                    add({WarningKind::PdoReservedCobId, ref,
                         warningText(WarningKind::PdoReservedCobId)
                             .arg(cobIdText(id), cobIdText(reserved->first), cobIdText(reserved->last),
                                  QString::fromUtf16(reserved->purpose)),
                         std::nullopt, std::nullopt, {}});
                }
            }
        }
        QHash<std::int64_t, RowRef> received;
        for (const auto &[ref, id] : receive) {
            // Only the first receive row with each ID is kept, so a transmit row's warning names
            // that row.
            if (!received.contains(id))
                received.insert(id, ref);
        }
        // A transmit row whose COB-ID matches a receive row gets this warning; the check does not
        // run the other way.
        for (const auto &[ref, id] : transmit) {
            if (const auto found = received.constFind(id); found != received.cend()) {
                add({WarningKind::PdoCobIdOfReceive, ref,
                     warningText(WarningKind::PdoCobIdOfReceive).arg(cobIdText(id), rowText(*found, ref)), *found,
                     std::nullopt, {}});
            }
        }
    }

    void warnSdoServerDuplicates(const QList<SdoServerRow> &rows, CheckTable table)
    {
        QHash<std::pair<int, int>, RowRef> first;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const std::optional<int> index = readInt(rows.at(i).Index);
            const std::optional<int> subIndex = readInt(rows.at(i).SubIndex);
            if (!index || !subIndex)
                continue;
            // The device keeps 16 bits of the index and 8 of the sub-index.
            const std::pair<int, int> object{*index & 0xFFFF, *subIndex & 0xFF};
            // After masking, index 0x12000 becomes 0x2000 and collides with a row listing 0x2000
            // under the same sub-index.
            const RowRef ref{table, int(i) + 1};
            if (const auto found = first.constFind(object); found != first.cend()) {
                add({WarningKind::SdoServerDuplicate, ref,
                     warningText(WarningKind::SdoServerDuplicate)
                         .arg(u"0x"_s + QString::number(object.first, 16).toUpper().rightJustified(4, u'0'),
                              QString::number(object.second), rowText(*found, ref)),
                     *found, std::nullopt, {}});
            } else {
                first.insert(object, ref);
            }
        }
    }

    void shade()
    {
        // Only warnings that carry an area mark bytes red; COB-ID and index warnings have none.
        for (const CheckWarning &warning : std::as_const(m_check.warnings)) {
            if (!warning.area)
                continue;
            AreaMap &target = map(*warning.area);
            for (const int byte : warning.bytes)
                target.shades[std::size_t(byte)] = ByteShade::Conflict;
        }
        for (AreaMap &target : m_check.areas) {
            for (std::size_t byte = 0; byte < target.users.size(); ++byte) {
                // A red byte keeps its red, and a byte with no user stays unused.
                if (target.shades[byte] == ByteShade::Conflict || target.users[byte].isEmpty())
                    continue;
                bool store = false, take = false, variable = false;
                for (const ByteUse &use : target.users[byte]) {
                    store |= use.kind == UseKind::Store;
                    take |= use.kind == UseKind::Take;
                    variable |= use.kind == UseKind::Variable;
                }
                // Storing and taking together outrank storing alone, which outranks taking alone.
                // Taking outranks a variable, and process data shows only when nothing else uses
                // the byte, so a variable lying on process data shows as a variable.
                target.shades[byte] = store && take ? ByteShade::StoredAndTaken
                    : store                         ? ByteShade::Stored
                    : take                          ? ByteShade::Taken
                    : variable                      ? ByteShade::Variable
                                                    : ByteShade::ProcessData;
            }
        }
    }

    const ProjectTables &m_tables;
    ProjectCheck m_check;
};

// Reads one project file into its table data. On failure it leaves data untouched, puts the
// reader's message into error and returns false.
template <typename File>
bool readInto(const QString &path, typename File::Data &data, QString &error)
{
    TableReadResult<File> read = readTableFile<File>(path);
    // A list longer than its dialog's grid is still compiled: its rows are checked too.
    if (!read.ok() && read.status != ReadStatus::TooManyRows) {
        error = read.error;
        return false;
    }
    data = std::move(read.data);
    return true;
}

} // namespace

int areaSize(DataArea area)
{
    // The CANopen arrays share one size. The IO-Link read and write areas each have their own
    // size.
    switch (area) {
    case DataArea::CanopenIn:
    case DataArea::CanopenOut:
        return CanopenArraySize;
    case DataArea::IOLinkRead:
        return Max_Byte_Read;
    case DataArea::IOLinkWrite:
        return Max_Byte_Write;
    }
    // Reached only for a value outside the enum; such an area has no bytes.
    return 0;
}

QString areaName(DataArea area)
{
    return QString::fromUtf16(AreaNames[std::size_t(area)]);
}

QString tableFileName(CheckTable table)
{
    return QString::fromUtf16(Tables[std::size_t(table)].file);
}

QString tableName(CheckTable table)
{
    return QString::fromUtf16(Tables[std::size_t(table)].name);
}

std::uint32_t shadeColour(ByteShade shade)
{
    return Shades[std::size_t(shade)].colour;
}

QString shadeName(ByteShade shade)
{
    return QString::fromUtf16(Shades[std::size_t(shade)].name);
}

QString warningLine(const CheckWarning &warning)
{
    // For example: "PDO_CANopen.xml, Receive PDO, row 4: " followed by the warning's sentence.
    return tableFileName(warning.at.table) % u", "_s % tableName(warning.at.table) % u", row "_s
        % QString::number(warning.at.row) % u": "_s % warning.text;
}

QString byteListText(const QList<int> &bytes)
{
    // Expects byte numbers in ascending order, and joins only steps of exactly one into a run. For
    // {2, 3, 4, 7, 9, 10} the runs are "2 to 4", "7" and "9 to 10", giving "bytes 2 to 4, 7 and 9
    // to 10".
    QStringList runs;
    for (qsizetype i = 0; i < bytes.size();) {
        qsizetype j = i;
        while (j + 1 < bytes.size() && bytes[j + 1] == bytes[j] + 1)
            ++j;
        runs.append(j == i ? QString::number(bytes[i]) : u"%1 to %2"_s.arg(bytes[i]).arg(bytes[j]));
        i = j + 1;
    }
    // An empty list gives an empty text, with no "byte" in front.
    if (runs.isEmpty())
        return {};
    // "byte" is used only for a single byte; one run of several bytes reads "bytes 5 to 8".
    const QString lead = bytes.size() == 1 ? u"byte "_s : u"bytes "_s;
    if (runs.size() == 1)
        return lead + runs.constFirst();
    const QString last = runs.takeLast();
    return lead + runs.join(u", "_s) + u" and "_s + last;
}

ProjectCheck checkProject(const ProjectTables &tables)
{
    return Checker(tables).run();
}

ProjectCheckResult checkProject(const ProjectFiles &files)
{
    ProjectTables tables;
    QString error;
    // The && chain stops at the first file that fails, so error holds that file's message and the
    // later files are not read.
    const bool read = readInto<IOLinkSlaveFile>(files.File_IOLink_Slave, tables.ioLink, error)
        && readInto<SdoServerFile>(files.File_SDO_Server, tables.sdoServer, error)
        && readInto<SdoClientFile>(files.File_SDO_Client, tables.sdoClient, error)
        && readInto<PdoFile>(files.File_PDO, tables.pdo, error);
    if (!read)
        return {{}, error};
    return {checkProject(tables), {}};
}

QString byteDescription(const ProjectCheck &check, DataArea area, int byte)
{
    QString text = u"byte %1 of the %2"_s.arg(QString::number(byte), areaName(area));
    const AreaMap &map = check.area(area);
    // A byte outside the area gets only the first line, with no users and no conflict note.
    if (byte < 0 || std::size_t(byte) >= map.users.size())
        return text;
    for (const ByteUse &use : map.users[std::size_t(byte)]) {
        text += u"\nrow %1 of %2 (%3): "_s.arg(QString::number(use.ref.row), tableName(use.ref.table),
                                                tableFileName(use.ref.table));
        switch (use.kind) {
        case UseKind::Store:
            text += u"stores data byte %1"_s.arg(use.part);
            break;
        case UseKind::Take:
            text += u"takes data byte %1"_s.arg(use.part);
            break;
        case UseKind::ProcessData:
        case UseKind::Variable: {
            QStringList bits;
            for (int bit = 0; bit < 8; ++bit) {
                // Lists the bits of the byte that the place covers, so mask 0xF0 gives "4, 5, 6,
                // 7".
                if (use.bits & (1u << bit))
                    bits.append(QString::number(bit));
            }
            text += (use.kind == UseKind::ProcessData ? u"process data, bits "_s : u"variable, bits "_s)
                + bits.join(u", "_s);
            break;
        }
        }
    }
    // The text only points to the warnings, without naming which ones make the byte red.
    if (map.shades[std::size_t(byte)] == ByteShade::Conflict)
        text += u"\nconflict: see the warnings"_s;
    return text;
}
