// SPDX-License-Identifier: MIT
// Fuzz targets: the four table files from bytes, one executable per file. The build names the
// file in TESSARO_FUZZ_TABLE; the table below gives its reader, writer and lists.
//
// For any bytes: the read is Loaded, Malformed (empty lists), ListMissing or TooManyRows, with
// a problem naming the file unless Loaded; a loaded document holds no list longer than its
// grid; a row lacking an attribute names it and holds that cell's default. Whenever the read
// has data (not Malformed), writing it and reading that again gives the same rows, every
// attribute now present.
#include "fuzz_check.h"

#include "tables/iolink_slave_file.h"
#include "tables/pdo_file.h"
#include "tables/table_engine.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#ifndef TESSARO_FUZZ_TABLE
#error "TESSARO_FUZZ_TABLE names the table file to fuzz"
#endif

namespace {

// The lists of each document, as a tuple of references (std::apply walks them).
auto lists(IOLinkSlaveData &data) { return std::tie(data.Variables, data.Process_Data_Input, data.Process_Data_Output); }
auto lists(SdoServerData &data) { return std::tie(data.SDO_Read, data.SDO_Write); }
auto lists(SdoClientData &data) { return std::tie(data.SDO_Read, data.SDO_Write); }
auto lists(PdoData &data) { return std::tie(data.Receive_PDO, data.Transmit_PDO); }

template <typename Data, typename OnList>
void forEachList(Data &data, OnList onList)
{
    std::apply([&](auto &...list) { (onList(list), ...); }, lists(data));
}

template <typename Row>
bool overCapacity(const QList<Row> &rows)
{
    return rows.size() > Row::rowCapacity;
}

// The rows a missing attribute left: each names attributes of its row, in file order, once,
// and the cell of each holds the row's default text.
template <typename Row>
void checkMissingAttributes(const QList<Row> &rows)
{
    const Row fresh;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        qsizetype next = 0; // the next name of missingAttributes to meet in attribute order
        for (const TableAttribute<Row> &attribute : Row::attributes()) {
            if (next < row.missingAttributes.size()
                && row.missingAttributes.at(next) == QLatin1String(attribute.name)) {
                ++next;
                FUZZ_CHECK(row.*attribute.cell == fresh.*attribute.cell,
                           QStringLiteral("row %1 lacks %2 but holds ").arg(i).arg(QLatin1String(attribute.name))
                               + fuzzShown(row.*attribute.cell));
            }
        }
        FUZZ_CHECK(next == row.missingAttributes.size(),
                   QStringLiteral("row %1 lacks ").arg(i) + row.missingAttributes.join(u','));
    }
}

// Names the first row of a list that differs after the round trip.
template <typename Row>
QString rowsDifference(const QList<Row> &expected, const QList<Row> &actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("%1 rows came back as %2").arg(expected.size()).arg(actual.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        for (const TableAttribute<Row> &attribute : Row::attributes()) {
            const QString &want = expected.at(i).*attribute.cell;
            const QString &got = actual.at(i).*attribute.cell;
            if (want != got) {
                return QStringLiteral("row %1 %2: ").arg(i).arg(QLatin1String(attribute.name)) + fuzzShown(want)
                    + QStringLiteral(" came back as ") + fuzzShown(got);
            }
        }
        if (!actual.at(i).missingAttributes.isEmpty())
            return QStringLiteral("row %1 came back lacking ").arg(i) + actual.at(i).missingAttributes.join(u',');
    }
    return {};
}

// Names the first list, and row in it, that differs after the round trip.
template <typename Data>
QString firstDifference(Data expected, Data actual)
{
    const auto want = lists(expected);
    const auto got = lists(actual);
    QString difference;
    const auto compare = [&](int list, const auto &wantRows, const auto &gotRows) {
        if (difference.isEmpty() && !(difference = rowsDifference(wantRows, gotRows)).isEmpty())
            difference.prepend(QStringLiteral("list %1, ").arg(list));
    };
    [&]<std::size_t... List>(std::index_sequence<List...>) {
        (compare(int(List), std::get<List>(want), std::get<List>(got)), ...);
    }(std::make_index_sequence<std::tuple_size_v<std::remove_const_t<decltype(want)>>>());
    return difference;
}

template <typename File>
void checkTableFile(const QByteArray &bytes, const QString &label)
{
    using Data = typename File::Data;
    const auto read = [](const QByteArray &document) { return readTable<File>(document); };
    const auto write = [](const Data &data) { return writeTable<File>(data); };
    const ReadResult<Data> first = read(bytes);
    checkReadOutcome(first, label);
    if (first.status == ReadStatus::Malformed) {
        FUZZ_CHECK(first.data == Data(), QStringLiteral("a malformed document gave rows"));
        return;
    }
    FUZZ_CHECK(first.status == ReadStatus::Loaded || first.status == ReadStatus::ListMissing
                   || first.status == ReadStatus::TooManyRows,
               QStringLiteral("status ") + QString::number(int(first.status)));

    Data data = first.data;
    bool anyOverCapacity = false;
    forEachList(data, [&](auto &rows) {
        anyOverCapacity = anyOverCapacity || overCapacity(rows);
        checkMissingAttributes(rows);
    });
    if (first.status == ReadStatus::Loaded)
        FUZZ_CHECK(!anyOverCapacity, QStringLiteral("loaded with a list longer than its grid"));
    if (first.status == ReadStatus::TooManyRows)
        FUZZ_CHECK(anyOverCapacity, first.error);

    // The writer puts every attribute in every row, so the rows come back lacking none.
    forEachList(data, [](auto &rows) {
        for (auto &row : rows)
            row.missingAttributes.clear();
    });
    const ReadResult<Data> second = read(write(data));
    const ReadStatus expected = anyOverCapacity ? ReadStatus::TooManyRows : ReadStatus::Loaded;
    FUZZ_CHECK(second.status == expected,
               QStringLiteral("written rows read as status %1: ").arg(int(second.status)) + second.error);
    FUZZ_CHECK(second.data == data, firstDifference(data, second.data));
}

// The table files: the target's name, the file's usual name (the problem texts name it) and
// the check over its reader and writer.
struct TableTarget {
    const char *name;
    const char *label;
    void (*check)(const QByteArray &, const QString &);
};

constexpr TableTarget Targets[] = {
    {"iolink_slave", "IOLink_Slave.xml", &checkTableFile<IOLinkSlaveFile>},
    {"sdo_server", "SDO_Server_CANopen.xml", &checkTableFile<SdoServerFile>},
    {"sdo_client", "SDO_Client_CANopen.xml", &checkTableFile<SdoClientFile>},
    {"pdo", "PDO_CANopen.xml", &checkTableFile<PdoFile>},
};

const TableTarget &target()
{
    static const TableTarget &chosen = []() -> const TableTarget & {
        for (const TableTarget &entry : Targets) {
            if (std::strcmp(entry.name, TESSARO_FUZZ_TABLE) == 0)
                return entry;
        }
        std::fprintf(stderr, "no table file called %s\n", TESSARO_FUZZ_TABLE);
        std::abort();
    }();
    return chosen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    (void)target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString label = QString::fromLatin1(target().label);
    target().check(fuzzBytes(data, size), label);
    return 0;
}
