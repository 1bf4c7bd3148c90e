// SPDX-License-Identifier: MIT
// The one shape of a file read: a status, the problem in the configurator's words, the data.
#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <utility>

enum class ReadStatus {
    Loaded,      // the document was read
    NotFound,    // no file: the data is the defaults (empty tables)
    Unreadable,  // the file exists but could not be read: the data is the defaults
    Malformed,   // not well-formed (or, for XML, no root element): the data is the defaults
    ListMissing, // a list element the format requires is missing: the data holds the lists found
    TooManyRows, // a list holds more rows than its table takes: the data holds them all
};

// Status and problem without data.
struct ReadOutcome {
    ReadStatus status = ReadStatus::NotFound;
    // Empty when Loaded; otherwise what is wrong, naming the file (its path for a file read,
    // its usual name for bytes) and, where it matters, the element and the row count.
    QString error;

    // True when the data can be used as the file's content: Loaded, or NotFound (the defaults).
    [[nodiscard]] bool ok() const { return status == ReadStatus::Loaded || status == ReadStatus::NotFound; }
};

template <typename Data>
struct ReadResult : ReadOutcome {
    Data data;

    ReadResult() = default;
    explicit ReadResult(ReadOutcome outcome, Data value = Data())
        : ReadOutcome(std::move(outcome)), data(std::move(value))
    {
    }
};

// Reads a whole file. NotFound (with its problem text) when nothing is at path, Unreadable
// when it cannot be read; bytes is filled only when Loaded.
[[nodiscard]] ReadOutcome readFileBytes(const QString &path, QByteArray &bytes);

// Parses bytes into document; label names the document in the problem text. Malformed when
// they are not well-formed XML or hold no element.
[[nodiscard]] ReadOutcome readXmlBytes(const QByteArray &bytes, const QString &label, pugi::xml_document &document);

// Reads the file at path and hands its bytes to parse(bytes, label) with the path as label; a
// file that is missing or cannot be read gives Result with readFileBytes's outcome.
template <typename Result, typename Parse>
[[nodiscard]] Result readFileThen(const QString &path, Parse parse)
{
    QByteArray bytes;
    if (ReadOutcome read = readFileBytes(path, bytes); read.status != ReadStatus::Loaded)
        return Result(std::move(read));
    return parse(bytes, path);
}

// readFileBytes, then readXmlBytes with the path as label.
[[nodiscard]] ReadOutcome readXmlFile(const QString &path, pugi::xml_document &document);
