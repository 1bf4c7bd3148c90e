// SPDX-License-Identifier: MIT
#include "common/conversions.h"

#include "common/text_rules.h"

#include <QLocale>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

// Only the first character counts: "." gives ".", and an empty setting or any other mark gives
// ",".
QChar decimalSeparatorFrom(const QString &setting)
{
    if (!setting.isEmpty() && (setting[0] == u',' || setting[0] == u'.'))
        return setting[0];
    return u',';
}

QChar Get_Decimal_Separator()
{
    return decimalSeparatorFrom(QLocale::system().decimalPoint());
}

// Either mark becomes the chosen separator and is copied out as "." for std::from_chars. With
// separator ",", both "1.5e3" and "1,5e3" read as 1500. "1,000.5" has two marks and is refused.
FloatReading Text_To_Float(const QString &text, QChar separator)
{
    // Either mark is accepted: with "." as separator a "," counts as "." and otherwise a
    // "." counts as ",". The number is then read with the separator as its decimal mark.
    const char16_t mark = separator.unicode();
    const char16_t swapFrom = mark == u'.' ? u',' : u'.';
    const char16_t swapTo = mark == u'.' ? u'.' : u',';

    // Check the shape while copying it into C notation for the locale-free reader.
    QVarLengthArray<char, 64> number;
    const qsizetype size = text.size();
    qsizetype i = 0;
    auto at = [&](qsizetype k) -> char16_t {
        const char16_t c = text[k].unicode();
        return c == swapFrom ? swapTo : c;
    };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };

    // A leading "+" is dropped because std::from_chars does not accept one; "-" is kept.
    if (i < size && (at(i) == u'+' || at(i) == u'-')) {
        if (at(i) == u'-')
            number.append('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (i < size && isDigit(at(i))) {
        number.append(char(at(i)));
        ++mantissaDigits;
        ++i;
    }
    if (i < size && at(i) == mark) {
        number.append('.');
        ++i;
        while (i < size && isDigit(at(i))) {
            number.append(char(at(i)));
            ++mantissaDigits;
            ++i;
        }
    }
    // A sign or a mark alone, such as "-" or ".", has no digits and is refused.
    if (mantissaDigits == 0)
        return {};
    // The exponent's sign is copied as is, because std::from_chars accepts "+" there.
    if (i < size && (at(i) == u'e' || at(i) == u'E')) {
        number.append('e');
        ++i;
        if (i < size && (at(i) == u'+' || at(i) == u'-')) {
            number.append(char(at(i)));
            ++i;
        }
        int exponentDigits = 0;
        while (i < size && isDigit(at(i))) {
            number.append(char(at(i)));
            ++exponentDigits;
            ++i;
        }
        // "1e" or "1e+" without exponent digits is refused.
        if (exponentDigits == 0)
            return {};
    }
    // Anything left over, including a blank or a second mark, makes the text unreadable.
    if (i != size)
        return {};

    // Read at double precision, then narrow to float as the device files store it.
    double value = 0.0;
    const char *first = number.constData();
    const char *last = first + number.size();
    // chars_format::general takes both plain and exponent forms.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last)
        return {};
    // Values beyond the largest float, such as 1e39, are refused before narrowing.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return {};
    return {true, float(value)};
}

// Linear search of the three rates; the fallback is the first entry, COM1.
const IOLinkRate &ioLinkRate(int code)
{
    for (const IOLinkRate &rate : IOLinkRates) {
        if (rate.code == code)
            return rate;
    }
    return IOLinkRates.front();
}

// The match is exact after trimming, so "com2" gives 1.
int COM_Mode_Code(const QString &rateText)
{
    const QString text = trimText(rateText);
    for (const IOLinkRate &rate : IOLinkRates) {
        if (text == rate.text)
            return rate.code;
    }
    return IOLinkRates.front().code;
}

// Splits on the first three dots, so the fourth part is everything after the third dot. With fewer
// dots the result stays invalid and keeps the parts found so far.
IpAddressParts Split_IP_Address(const QString &text)
{
    IpAddressParts result;
    const QString address = trimText(text);

    qsizetype dot = address.indexOf(u'.');
    if (dot < 0)
        return result;
    result.parts[0] = trimText(address.first(dot));
    const QString rest = trimText(address.sliced(dot + 1));

    dot = rest.indexOf(u'.');
    if (dot < 0)
        return result;
    result.parts[1] = trimText(rest.first(dot));
    const QString remains = trimText(rest.sliced(dot + 1));

    dot = remains.indexOf(u'.');
    if (dot < 0)
        return result;
    result.parts[2] = trimText(remains.first(dot));
    result.parts[3] = trimText(remains.sliced(dot + 1));

    result.valid = true;
    // Every part is checked, and one outside 0 to 255 makes the whole address invalid.
    for (const QString &part : result.parts) {
        const int value = intFromText(part, 1000);
        if (value < 0 || value > 255)
            result.valid = false;
    }
    return result;
}

MinCycleTime minCycleTimeFromNanoseconds(qint64 nanoseconds)
{
    // IO-Link cycle time coding: bits 7-6 select the time base, bits 5-0 the multiplier.
    //   00: m x 0.1 ms (used from 0.4 ms), 01: 6.4 ms + m x 0.4 ms, 10: 32 ms + m x 1.6 ms.
    const qint64 t = nanoseconds;
    // Ceiling division, so the coded time is never below the requested one.
    auto steps = [](qint64 span, qint64 step) { return int((span + step - 1) / step); };

    if (t <= 400'000)
        return {4, 400};
    if (t <= 6'300'000) {
        // For example, 1.5 ms gives m 15, code 15 and 1500 µs.
        const int m = steps(t, 100'000);
        return {m, 100 * m};
    }
    // Times just above 6.3 ms, which base 00 cannot code, take the first value of base 01.
    if (t <= 6'400'000)
        return {0x40, 6'400};
    if (t <= 31'600'000) {
        // For example, 10 ms is 3.6 ms over 6.4 ms, which is 9 steps of 0.4 ms: code 0x49 and
        // 10000 µs.
        const int m = steps(t - 6'400'000, 400'000);
        return {0x40 + m, 6'400 + 400 * m};
    }
    if (t <= 32'000'000)
        return {0x80, 32'000};
    if (t <= 132'800'000) {
        const int m = steps(t - 32'000'000, 1'600'000);
        return {0x80 + m, 32'000 + 1'600 * m};
    }
    // Beyond 132.8 ms, the largest code, 0x80 + 63, is used.
    return {0xBF, 132'800};
}

MinCycleTime ioLinkMinCycleTime(int rateCode, int inputBits, int outputBits)
{
    // Rounds bits up to whole bytes: 9 bits give 2.
    auto bytes = [](int bits) { return (qint64(bits < 0 ? 0 : bits) + 7) / 8; };
    // Bit times of one cycle are 12 per input byte, 14 per output byte and 61 more. For example,
    // COM2 with 16 input and 8 output bits gives 24 + 14 + 61 = 99 bit times. That is 99 × 26040
    // ns = 2577960 ns, which rounds up to code 26, 2600 µs.
    const qint64 bitTimes = 12 * bytes(inputBits) + 14 * bytes(outputBits) + 61;
    return minCycleTimeFromNanoseconds(bitTimes * ioLinkRate(rateCode).bitTimeNs);
}

MinCycleTime IOLink_Min_Cycle_Time(const QString &rateText, int inputBits, int outputBits)
{
    // The text is upper-cased first, so "com3" gives COM3 here although COM_Mode_Code alone would
    // give COM1.
    return ioLinkMinCycleTime(COM_Mode_Code(trimText(rateText).toUpper()), inputBits, outputBits);
}
