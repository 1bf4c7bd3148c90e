// SPDX-License-Identifier: MIT
// Fuzz target: the integer and decimal text rules over any text.
// The first byte picks how the rest becomes a text: UTF-8 (invalid bytes become U+FFFD) or
// UTF-16 in host order (lone surrogates included).
//
// Integers: readInt64 agrees with a plain reading of the rule written out below, readInt with
// it wherever the value fits 32 bits, the *FromText forms give the fallback exactly when the
// read gives nothing, and a value printed back (decimal or hexadecimal) reads as itself.
// Decimals: Text_To_Float gives the same with either separator, 1.0 when unreadable, a finite
// float otherwise, which printed back exactly reads as itself. trimText leaves no blank at either end.
#include "fuzz_check.h"

#include "common/conversions.h"
#include "common/text_rules.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

QString textFrom(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return {};
    const bool utf16 = (data[0] & 1u) != 0;
    ++data;
    --size;
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(text.size()) * sizeof(QChar));
    return text;
}

QString shownNumber(std::optional<std::int64_t> value)
{
    return value ? QString::number(*value) : QStringLiteral("nothing");
}

// The integer rule read plainly: blanks (U+0020) first, an optional sign, then decimal digits,
// or "$", "x", "X", "0x" or "0X" and hexadecimal digits, and nothing after them. The value is
// exact up to 2^64 in magnitude and held at that beyond.
std::optional<__int128> ruleValue(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    bool negative = false;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        negative = text.startsWith(u'-');
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        base = 16;
        text = text.sliced(2);
    } else if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X')) {
        base = 16;
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    constexpr __int128 Held = __int128(1) << 64;
    __int128 magnitude = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (base == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (base == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        magnitude = std::min(magnitude * base + digit, Held);
    }
    return negative ? -magnitude : magnitude;
}

template <typename T>
std::optional<T> inRange(std::optional<__int128> value)
{
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
        return std::nullopt;
    return T(*value);
}

void checkIntegers(const QString &text)
{
    const std::optional<__int128> rule = ruleValue(text);
    const std::optional<std::int64_t> read64 = readInt64(text);
    const std::optional<int> read32 = readInt(text);
    const QString shown = fuzzShown(text);

    FUZZ_CHECK(read64 == inRange<std::int64_t>(rule), shown + QStringLiteral(" read as ") + shownNumber(read64));
    FUZZ_CHECK(read32 == inRange<int>(rule), shown + QStringLiteral(" read as ") + shownNumber(read32));
    if (read64 && *read64 >= std::numeric_limits<int>::min() && *read64 <= std::numeric_limits<int>::max())
        FUZZ_CHECK(read32 && *read32 == *read64, shown + QStringLiteral(": readInt and readInt64 differ"));

    for (const int fallback : {0, -1, std::numeric_limits<int>::min()})
        FUZZ_CHECK(intFromText(text, fallback) == read32.value_or(fallback), shown);
    for (const std::int64_t fallback : {std::int64_t(0), std::numeric_limits<std::int64_t>::max()})
        FUZZ_CHECK(int64FromText(text, fallback) == read64.value_or(fallback), shown);

    FUZZ_CHECK(readInt64(u' ' + text) == read64, shown + QStringLiteral(" after a blank"));

    if (!read64)
        return;
    const std::int64_t value = *read64;
    const QString decimal = QString::number(value);
    FUZZ_CHECK(readInt64(decimal) == value, decimal);
    if (read32)
        FUZZ_CHECK(readInt(decimal) == *read32, decimal);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = value < 0 ? 0u - quint64(value) : quint64(value);
    for (const QString &prefix : {QStringLiteral("0x"), QStringLiteral("$"), QStringLiteral("X")}) {
        const QString hexadecimal = sign + prefix + QString::number(magnitude, 16).toUpper();
        FUZZ_CHECK(readInt64(hexadecimal) == value, hexadecimal);
    }
}

QString shownReading(const FloatReading &reading)
{
    return reading.ok ? QString::number(double(reading.value), 'g', 9) : QStringLiteral("unreadable");
}

bool sameReading(const FloatReading &a, const FloatReading &b)
{
    return a.ok == b.ok && std::memcmp(&a.value, &b.value, sizeof a.value) == 0;
}

void checkDecimals(const QString &text)
{
    const FloatReading point = Text_To_Float(text, u'.');
    const FloatReading comma = Text_To_Float(text, u',');
    const QString shown = fuzzShown(text);

    FUZZ_CHECK(sameReading(point, comma), shown + QStringLiteral(" reads ") + shownReading(point)
                                              + QStringLiteral(" and ") + shownReading(comma));
    if (!point.ok) {
        FUZZ_CHECK(point.value == 1.0f, shown);
        return;
    }
    FUZZ_CHECK(std::isfinite(point.value), shown + QStringLiteral(" reads ") + shownReading(point));

    // The shortest text that gives the same double: nine digits would tell the floats apart
    // too, but can print FLT_MAX as a text above it, which is beyond the float range.
    const QString printed = QString::number(double(point.value), 'g', QLocale::FloatingPointShortest);
    const FloatReading again = Text_To_Float(printed, u'.');
    FUZZ_CHECK(again.ok && again.value == point.value, printed + QStringLiteral(" reads ") + shownReading(again));
}

void checkTrim(const QString &text)
{
    const QString trimmed = trimText(text);
    FUZZ_CHECK(text.contains(trimmed), fuzzShown(trimmed));
    FUZZ_CHECK(trimmed.isEmpty() || (trimmed.front().unicode() > 0x20 && trimmed.back().unicode() > 0x20),
               fuzzShown(trimmed));
    FUZZ_CHECK(trimText(trimmed) == trimmed, fuzzShown(trimmed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = textFrom(data, size);
    checkIntegers(text);
    checkDecimals(text);
    checkTrim(text);
    return 0;
}
