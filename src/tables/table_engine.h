// SPDX-License-Identifier: MIT
// The one reader and writer of the four access-table files, driven by a descriptor per file.
// A descriptor File names the root element, the file's usual name and the row lists:
//   using Data = ...;                                  // one QList of rows per list
//   static constexpr const char *rootName = "...";     // the root element the writer gives
//   static constexpr QStringView fileName = u"...";    // names bytes read without a path
//   static constexpr std::tuple lists{TableList{...}, ...}; // in file order
#pragma once

#include "common/file_io.h"
#include "common/file_read.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// What a missing list element means.
enum class TableListRule {
    Required, // ListMissing, naming the list and the element it belongs under
    Optional, // its table stays empty
};

// One list element: its name, the path of the element holding it below the root ("" for the
// root itself, "A" or "A/B" deeper; the writer creates each once), and where Data keeps its rows.
template <typename Data, typename Row>
struct TableList {
    const char *name;
    std::string_view parent;
    TableListRule rule;
    QList<Row> Data::*rows;
};
// Spelled out for compilers that deduce no template arguments from an aggregate's members.
template <typename Data, typename Row>
TableList(const char *, std::string_view, TableListRule, QList<Row> Data::*) -> TableList<Data, Row>;

template <typename File>
concept TableFileDescriptor = requires {
    typename File::Data;
    { File::rootName } -> std::convertible_to<const char *>;
    { File::fileName } -> std::convertible_to<QStringView>;
    std::tuple_size<std::remove_cvref_t<decltype(File::lists)>>::value;
};

template <TableFileDescriptor File>
using TableReadResult = ReadResult<typename File::Data>;

// Reads a document; label names it in problems. The root is the first element whatever its
// name; each list is found by name under its parent and every child element of a list is a row,
// whatever its name, each attribute read by itself (a missing one keeps the row's default and is
// named in missingAttributes). Malformed gives empty tables; ListMissing keeps the lists found;
// a list longer than its row type's rowCapacity is kept whole with TooManyRows.
template <TableFileDescriptor File>
[[nodiscard]] TableReadResult<File> readTableDocument(const QByteArray &bytes, const QString &label);

// The whole document: the root element, the version comment after it, then each list (under
// its parent) with one "row" element per given row, every attribute in order, text unchanged.
// Writes the rows as given: pass the grids' used part.
template <TableFileDescriptor File>
[[nodiscard]] QByteArray writeTable(const typename File::Data &data);

// Reads bytes from elsewhere than a file; problems name the file by its usual name.
template <TableFileDescriptor File>
[[nodiscard]] TableReadResult<File> readTable(const QByteArray &bytes)
{
    return readTableDocument<File>(bytes, File::fileName.toString());
}

// Reads the file at path: NotFound with empty tables when there is none, Unreadable when it
// cannot be read; problems name the file by its path.
template <TableFileDescriptor File>
[[nodiscard]] TableReadResult<File> readTableFile(const QString &path)
{
    return readFileThen<TableReadResult<File>>(path, readTableDocument<File>);
}

// Replaces the file atomically; on failure the old file stays as it was.
template <TableFileDescriptor File>
[[nodiscard]] FileResult writeTableFile(const QString &path, const typename File::Data &data)
{
    return writeFileAtomically(path, writeTable<File>(data));
}
