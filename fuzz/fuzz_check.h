// SPDX-License-Identifier: MIT
// What every fuzz target shares: the check that turns a broken invariant into a crash the
// fuzzer keeps, and the rules every read result obeys.
#pragma once

#include "common/file_read.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Prints what broke and aborts, so that libFuzzer saves the input as a crash.
[[noreturn]] inline void fuzzFailure(const char *file, int line, const char *condition, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                        \
    do {                                                                                     \
        if (!(condition))                                                                    \
            fuzzFailure(__FILE__, __LINE__, #condition, (detail));                           \
    } while (false)

// The fuzzer's bytes as a byte array (a deep copy: readers may keep it).
inline QByteArray fuzzBytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A text for problem reports: its first characters, with control characters escaped.
inline QString fuzzShown(const QString &text)
{
    constexpr qsizetype Shown = 200;
    QString shown;
    for (const QChar c : text.first(qMin(text.size(), Shown))) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return QLatin1Char('"') + shown + QLatin1String(text.size() > Shown ? "\"..." : "\"");
}

// A read from bytes never gives NotFound or Unreadable (there is no file); it is Loaded with no
// problem, or not Loaded with a problem that names the document by label.
inline void checkReadOutcome(const ReadOutcome &read, const QString &label)
{
    FUZZ_CHECK(read.status != ReadStatus::NotFound && read.status != ReadStatus::Unreadable,
               QStringLiteral("status ") + QString::number(int(read.status)) + QStringLiteral(", problem: ") + read.error);
    if (read.status == ReadStatus::Loaded) {
        FUZZ_CHECK(read.ok() && read.error.isEmpty(), QStringLiteral("problem of a loaded document: ") + read.error);
    } else {
        FUZZ_CHECK(!read.ok(), QStringLiteral("status ") + QString::number(int(read.status)));
        FUZZ_CHECK(read.error.contains(label), QStringLiteral("problem without ") + label + QStringLiteral(": ") + read.error);
    }
}
