// SPDX-License-Identifier: MIT
// Small stateless conversions shared by the forms, the device-file generators and the image compiler.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>

// The user's decimal separator: "," or "." from the locale, "," for anything else.
[[nodiscard]] QChar Get_Decimal_Separator();
// The rule behind Get_Decimal_Separator, applied to the locale's setting text.
[[nodiscard]] QChar decimalSeparatorFrom(const QString &setting);

struct FloatReading {
    bool ok = false;
    float value = 1.0f; // 1.0 when the text cannot be read
};
// Reads a decimal number accepting either "," or "." as decimal mark: an optional sign,
// digits with at most one decimal mark, an optional exponent ("e" or "E", optional sign,
// digits). Blanks anywhere, thousands separators and values beyond the float range make
// the text unreadable. Independent of the process locale.
[[nodiscard]] FloatReading Text_To_Float(const QString &text, QChar separator);

struct IpAddressParts {
    bool valid = false;
    std::array<QString, 4> parts; // as read, also when invalid
};
// Splits a dotted IPv4 address text into its four parts; valid when each is 0 to 255.
[[nodiscard]] IpAddressParts Split_IP_Address(const QString &text);

// One IO-Link transmission rate: its code (the device's, and one more than its place in the
// parameter form's list), its text in ParGen.xml and the IODD, and the time of one bit.
struct IOLinkRate {
    int code;
    QStringView text;
    qint64 bitTimeNs;
};
// COM1 (4.8 kbit/s), COM2 (38.4 kbit/s) and COM3 (230.4 kbit/s), in code order.
inline constexpr std::array<IOLinkRate, 3> IOLinkRates{{
    {1, u"COM1", 208'330},
    {2, u"COM2", 26'040},
    {3, u"COM3", 4'340},
}};
// The rate with this code; COM1 for any other code (the device's rate when none is set).
[[nodiscard]] const IOLinkRate &ioLinkRate(int code);

// IO-Link transmission rate code of a stored text, trimmed but not case-folded: "COM2" gives 2,
// "COM3" gives 3, anything else 1.
[[nodiscard]] int COM_Mode_Code(const QString &rateText);

struct MinCycleTime {
    int code = 4;             // IO-Link cycle time coding (time base in bits 7-6, multiplier in 5-0)
    int microseconds = 400;   // always equals the coded time
    friend bool operator==(const MinCycleTime &, const MinCycleTime &) = default;
};
// Shortest IO-Link cycle time for a rate code (any other code: COM1) and the bit totals of the
// process data. Negative bit totals count as no data.
[[nodiscard]] MinCycleTime ioLinkMinCycleTime(int rateCode, int inputBits, int outputBits);
// As ioLinkMinCycleTime for a rate text, trimmed and upper-cased; unknown rates use COM1.
[[nodiscard]] MinCycleTime IOLink_Min_Cycle_Time(const QString &rateText, int inputBits, int outputBits);
// The shortest codable cycle time not below a transfer duration in nanoseconds, clamped to
// 0.4 ms at the short end and 132.8 ms at the long end.
[[nodiscard]] MinCycleTime minCycleTimeFromNanoseconds(qint64 nanoseconds);
