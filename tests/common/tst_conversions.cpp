// SPDX-License-Identifier: MIT
#include "common/conversions.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

// Data-driven Qt Test cases: each slot ending in _data adds named rows of typed columns, and the
// slot of the same name without that suffix fetches one row at a time and checks one conversion
// function against it.
class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void decimalSeparatorFrom_data();
    void decimalSeparatorFrom();
    void systemDecimalSeparatorIsCommaOrPoint();

    void textToFloat_data();
    void textToFloat();

    void comModeCode_data();
    void comModeCode();
    void ioLinkRateByCode_data();
    void ioLinkRateByCode();

    void splitIpAddress_data();
    void splitIpAddress();

    void minCycleTime_data();
    void minCycleTime();
    void minCycleTimeBoundaries_data();
    void minCycleTimeBoundaries();
    void minCycleTimeIsShortestCodableTime();
};

// The rows expect only the first character of the setting to count. A leading point gives point. A
// leading comma or anything else gives comma, including empty text, a leading blank, the Arabic
// separator or a letter.
void TestConversions::decimalSeparatorFrom_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QChar>("expected");

    QTest::newRow("comma") << u","_s << QChar(u',');
    QTest::newRow("point") << u"."_s << QChar(u'.');
    QTest::newRow("empty") << QString() << QChar(u',');
    QTest::newRow("point first of several") << u".,"_s << QChar(u'.');
    QTest::newRow("comma first of several") << u",."_s << QChar(u',');
    QTest::newRow("blank before point") << u" ."_s << QChar(u',');
    QTest::newRow("arabic decimal separator") << u"\u066B"_s << QChar(u',');
    QTest::newRow("letter") << u"d"_s << QChar(u',');
}

void TestConversions::decimalSeparatorFrom()
{
    QFETCH(QString, setting);
    QFETCH(QChar, expected);
    // The leading :: calls the free function, because the slot itself has the same name.
    QCOMPARE(::decimalSeparatorFrom(setting), expected);
}

void TestConversions::systemDecimalSeparatorIsCommaOrPoint()
{
    // The system's separator may differ by locale, so this only checks that it is one of the two
    // marks and prints the character it found when it is not.
    const QChar separator = Get_Decimal_Separator();
    QVERIFY2(separator == u',' || separator == u'.', qPrintable(QString(separator)));
}

void TestConversions::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");

    const QChar comma(u',');
    const QChar point(u'.');
    // An ok row expects success and that exact float. A bad row expects failure with 1.0f as the
    // value, so a failed reading must report 1.0f rather than zero or some partial result.
    auto ok = [](const char *name, const QString &text, QChar separator, float value) {
        QTest::newRow(name) << text << separator << true << value;
    };
    auto bad = [](const char *name, const QString &text, QChar separator) {
        QTest::newRow(name) << text << separator << false << 1.0f;
    };

    // Both comma and point are read as the decimal mark whichever separator is passed, as the
    // first four rows show.
    ok("point read with comma", u"1.5"_s, comma, 1.5f);
    ok("comma read with comma", u"1,5"_s, comma, 1.5f);
    ok("point read with point", u"1.5"_s, point, 1.5f);
    ok("comma read with point", u"1,5"_s, point, 1.5f);
    ok("integer", u"3"_s, comma, 3.0f);
    ok("zero", u"0"_s, point, 0.0f);
    ok("minus", u"-2,25"_s, comma, -2.25f);
    ok("plus", u"+2.25"_s, point, 2.25f);
    ok("no integer digits", u",5"_s, comma, 0.5f);
    ok("no fraction digits", u"5."_s, point, 5.0f);
    // The result is compared as a float, so 0.1 must equal 0.1f, the float nearest to it, not the
    // double value.
    ok("narrowed to float", u"0.1"_s, comma, 0.1f);
    ok("exponent", u"1e3"_s, comma, 1000.0f);
    ok("exponent upper case, negative", u"1,5E-2"_s, comma, 0.015f);
    ok("exponent with plus", u"-2.5e+2"_s, point, -250.0f);
    ok("near float maximum", u"3.4e38"_s, point, 3.4e38f);
    // Underflow is accepted and gives zero, while 1e39, just past the float maximum, is refused by
    // a bad row below.
    ok("below float range becomes zero", u"1e-60"_s, point, 0.0f);

    // Only an optional sign, digits with at most one mark, and an optional exponent with digits
    // are accepted. Blanks and tabs are not trimmed anywhere.
    bad("empty", QString(), comma);
    bad("letters", u"abc"_s, comma);
    bad("lone sign", u"-"_s, comma);
    bad("lone mark", u","_s, comma);
    bad("mark and exponent only", u".e5"_s, point);
    bad("leading blank", u" 1.5"_s, comma);
    bad("trailing blank", u"1.5 "_s, point);
    bad("inner blank", u"1 5"_s, comma);
    bad("tab", u"1.5\t"_s, comma);
    bad("two marks", u"1..5"_s, point);
    // Thousands grouping gives two marks, so it is refused with either separator.
    bad("thousands with point", u"1.000,5"_s, comma);
    bad("thousands with comma", u"1,000.5"_s, point);
    bad("double sign", u"--1"_s, point);
    bad("exponent without digits", u"1e"_s, point);
    bad("exponent sign without digits", u"1e+"_s, point);
    bad("fractional exponent", u"1e5.5"_s, point);
    bad("exponent without mantissa", u"e5"_s, point);
    bad("trailing letter", u"1.5f"_s, point);
    // Infinity, NaN and hex floats are all refused, so only finite decimal text is read.
    bad("infinity", u"inf"_s, point);
    bad("not a number", u"nan"_s, point);
    bad("hex float", u"0x1p3"_s, point);
    bad("above float range", u"1e39"_s, point);
    bad("above double range", u"1e400"_s, comma);
    bad("fullwidth digit", u"\uFF11"_s, point);
}

void TestConversions::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, ok);
    QFETCH(float, value);

    const FloatReading reading = Text_To_Float(text, separator);
    QCOMPARE(reading.ok, ok);
    // The value is compared on failing rows too, which fixes 1.0f as the failure value.
    QCOMPARE(reading.value, value);
}

void TestConversions::comModeCode_data()
{
    // The rows expect an exact, case-sensitive match on COM1, COM2 or COM3 after blanks and
    // control characters are trimmed at both ends. Every other text, empty included, gives 1.
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("code");

    QTest::newRow("COM1") << u"COM1"_s << 1;
    QTest::newRow("COM2") << u"COM2"_s << 2;
    QTest::newRow("COM3") << u"COM3"_s << 3;
    QTest::newRow("blanks around") << u"  COM3 "_s << 3;
    QTest::newRow("controls around") << u"\tCOM2\r\n"_s << 2;
    QTest::newRow("lower case") << u"com3"_s << 1;
    QTest::newRow("inner blank") << u"COM 2"_s << 1;
    QTest::newRow("leading zero") << u"COM03"_s << 1;
    QTest::newRow("unknown rate") << u"COM4"_s << 1;
    QTest::newRow("empty") << QString() << 1;
}

void TestConversions::comModeCode()
{
    QFETCH(QString, rate);
    QFETCH(int, code);
    QCOMPARE(COM_Mode_Code(rate), code);
}

void TestConversions::ioLinkRateByCode_data()
{
    // Codes 1 to 3 name COM1 to COM3, and 0 and 4 fall back to COM1. cycleCode is the shortest
    // cycle code for that rate: 0x50 for COM1, 16 for COM2 and 4 for COM3.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cycleCode"); // shortest cycle without process data

    // Code 0 is the compiler's rate without ParGen.xml: the device runs COM1.
    QTest::newRow("0 runs COM1") << 0 << u"COM1"_s << 0x50;
    QTest::newRow("1 is COM1") << 1 << u"COM1"_s << 0x50;
    QTest::newRow("2 is COM2") << 2 << u"COM2"_s << 16;
    QTest::newRow("3 is COM3") << 3 << u"COM3"_s << 4;
    QTest::newRow("4 runs COM1") << 4 << u"COM1"_s << 0x50;
}

void TestConversions::ioLinkRateByCode()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, cycleCode);

    QCOMPARE(ioLinkRate(code).text, text);
    // With no process data the cycle time is the shortest one for the rate, so the code depends on
    // the rate alone.
    QCOMPARE(ioLinkMinCycleTime(code, 0, 0).code, cycleCode);
    // The code and the text name the same rate both ways.
    QCOMPARE(ioLinkMinCycleTime(code, 16, 8).code, IOLink_Min_Cycle_Time(text, 16, 8).code);
    // The round trip from text to code and back to text must give the same text for every row.
    QCOMPARE(ioLinkRate(COM_Mode_Code(text)).text, text);
}

void TestConversions::splitIpAddress_data()
{
    // Four slots are always returned, even when the address is invalid. Each slot takes the text
    // before its dot, and the fourth slot takes the rest only once three dots are found. So
    // "1.2.3.4.5" leaves "4.5" in the fourth slot, and "192.168.1" drops the trailing "1".
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("parts");

    auto row = [](const char *name, const QString &text, bool valid, const QStringList &parts) {
        QTest::newRow(name) << text << valid << parts;
    };

    row("plain address", u"192.168.2.205"_s, true, {u"192"_s, u"168"_s, u"2"_s, u"205"_s});
    row("blanks around every part", u" 192 . 168 . 2 . 205 "_s, true,
        {u"192"_s, u"168"_s, u"2"_s, u"205"_s});
    // Parts come back trimmed of blanks and control characters at their ends. An inner blank, as
    // in the last row, still makes the address invalid.
    row("controls around parts", u"\t10.\t0.0\t.1\r\n"_s, true, {u"10"_s, u"0"_s, u"0"_s, u"1"_s});
    row("lowest", u"0.0.0.0"_s, true, {u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    row("highest", u"255.255.255.255"_s, true, {u"255"_s, u"255"_s, u"255"_s, u"255"_s});
    // Parts with $, 0x or x hex prefixes are accepted if in range and come back as written, not
    // converted to decimal.
    row("hex parts", u"$C0.0xA8.x2.205"_s, true, {u"$C0"_s, u"0xA8"_s, u"x2"_s, u"205"_s});

    row("empty", QString(), false, {QString(), QString(), QString(), QString()});
    row("no dot", u"192168"_s, false, {QString(), QString(), QString(), QString()});
    row("lone dot", u"."_s, false, {QString(), QString(), QString(), QString()});
    row("one dot", u"1.2"_s, false, {u"1"_s, QString(), QString(), QString()});
    row("two dots", u"192.168.1"_s, false, {u"192"_s, u"168"_s, QString(), QString()});
    row("five parts", u"1.2.3.4.5"_s, false, {u"1"_s, u"2"_s, u"3"_s, u"4.5"_s});
    // Each part must be in the range 0 to 255. Both the first and the last part are checked.
    row("part above 255", u"256.1.1.1"_s, false, {u"256"_s, u"1"_s, u"1"_s, u"1"_s});
    row("last part above 255", u"1.1.1.256"_s, false, {u"1"_s, u"1"_s, u"1"_s, u"256"_s});
    row("negative part", u"1.-1.1.1"_s, false, {u"1"_s, u"-1"_s, u"1"_s, u"1"_s});
    row("empty last part", u"1.2.3."_s, false, {u"1"_s, u"2"_s, u"3"_s, QString()});
    row("empty inner part", u"1..3.4"_s, false, {u"1"_s, QString(), u"3"_s, u"4"_s});
    row("letters", u"a.b.c.d"_s, false, {u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    row("inner blank in part", u"1.2 3.4.5"_s, false, {u"1"_s, u"2 3"_s, u"4"_s, u"5"_s});
}

void TestConversions::splitIpAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QStringList, parts);

    const IpAddressParts result = Split_IP_Address(text);
    QCOMPARE(result.valid, valid);
    // The four slots are compared as one list, so both their order and null slots matter.
    const QStringList got(result.parts.begin(), result.parts.end());
    QCOMPARE(got, parts);
}

void TestConversions::minCycleTime_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("inputBits");
    QTest::addColumn<int>("outputBits");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("microseconds");

    // n = 12 x input bytes + 14 x output bytes + 61 bit times.
    QTest::newRow("COM2 16/16: 113 bit times, 2 942 520 ns")
        << u"COM2"_s << 16 << 16 << 0x1E << 3'000;
    // COM3 with no data is 61 bit times, which is 264,740 ns. That rounds up to 400 µs, code 4,
    // which is also the shortest time allowed.
    QTest::newRow("COM3 no data: 264 740 ns") << u"COM3"_s << 0 << 0 << 4 << 400;
    QTest::newRow("COM3 16/8: 429 660 ns") << u"COM3"_s << 16 << 8 << 5 << 500;
    // COM1 256/256 is 32 input and 32 output bytes: 384 + 448 + 61 = 893 bit times, about 186 ms.
    // That is above the longest code, so 0xBF at 132,800 µs is returned.
    QTest::newRow("COM1 256/256: 186 038 690 ns clamps")
        << u"COM1"_s << 256 << 256 << 0xBF << 132'800;
    QTest::newRow("COM1 no data: 12 708 130 ns") << u"COM1"_s << 0 << 0 << 0x50 << 12'800;
    QTest::newRow("COM2 no data: 1 588 440 ns") << u"COM2"_s << 0 << 0 << 16 << 1'600;

    // Partial bytes round up: 1 and 8 bits are one byte, 9 bits two.
    QTest::newRow("COM2 1 input bit same as 8") << u"COM2"_s << 1 << 0 << 20 << 2'000;
    QTest::newRow("COM2 8 input bits") << u"COM2"_s << 8 << 0 << 20 << 2'000;
    // Two input bytes give 24 + 61 = 85 bit times, or 2,213,400 ns at COM2. That rounds up to
    // 2,300 µs, code 23.
    QTest::newRow("COM2 9 input bits, 85 bit times") << u"COM2"_s << 9 << 0 << 23 << 2'300;
    // Two output bytes give 28 + 61 = 89 bit times, or 2,317,560 ns. That rounds up to 2,400 µs,
    // code 24.
    QTest::newRow("COM2 9 output bits, 89 bit times") << u"COM2"_s << 0 << 9 << 24 << 2'400;
    // Negative bit counts are treated as zero, so the result matches COM2 with no data.
    QTest::newRow("negative totals count as no data") << u"COM2"_s << -16 << -1 << 16 << 1'600;
    // With int maximum bits the byte and bit-time sums must not overflow. The result must clamp to
    // the top code.
    QTest::newRow("largest totals do not overflow")
        << u"COM3"_s << std::numeric_limits<int>::max() << std::numeric_limits<int>::max()
        << 0xBF << 132'800;

    // The rate is trimmed and upper-cased; anything unknown uses the COM1 bit time.
    QTest::newRow("lower case with blanks is COM2") << u"  com2 "_s << 16 << 16 << 0x1E << 3'000;
    QTest::newRow("empty rate is COM1") << QString() << 0 << 0 << 0x50 << 12'800;
    QTest::newRow("unknown rate is COM1") << u"COM4"_s << 0 << 0 << 0x50 << 12'800;
}

void TestConversions::minCycleTime()
{
    QFETCH(QString, rate);
    QFETCH(int, inputBits);
    QFETCH(int, outputBits);
    QFETCH(int, code);
    QFETCH(int, microseconds);

    const MinCycleTime result = IOLink_Min_Cycle_Time(rate, inputBits, outputBits);
    QCOMPARE(result.code, code);
    QCOMPARE(result.microseconds, microseconds);
}

void TestConversions::minCycleTimeBoundaries_data()
{
    // Durations round up to the next codable time, and everything up to 400,000 ns, negatives
    // included, gives code 4. Codes below 0x40 step by 100 µs, codes from 0x40 step by 400 µs from
    // 6,400, and codes from 0x80 step by 1,600 µs from 32,000.
    QTest::addColumn<qint64>("nanoseconds");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("microseconds");

    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << 4 << 400;
    QTest::newRow("zero") << qint64(0) << 4 << 400;
    QTest::newRow("400 000") << qint64(400'000) << 4 << 400;
    QTest::newRow("400 001") << qint64(400'001) << 5 << 500;
    QTest::newRow("500 000") << qint64(500'000) << 5 << 500;
    QTest::newRow("500 001") << qint64(500'001) << 6 << 600;
    QTest::newRow("6 300 000") << qint64(6'300'000) << 63 << 6'300;
    // 6,300,001 ns passes the last 100 µs step, so the next time is 6,400 µs, the first code of
    // the 400 µs range.
    QTest::newRow("6 300 001") << qint64(6'300'001) << 0x40 << 6'400;
    QTest::newRow("6 400 000") << qint64(6'400'000) << 0x40 << 6'400;
    QTest::newRow("6 400 001") << qint64(6'400'001) << 0x41 << 6'800;
    QTest::newRow("31 600 000") << qint64(31'600'000) << 0x7F << 31'600;
    QTest::newRow("31 600 001") << qint64(31'600'001) << 0x80 << 32'000;
    QTest::newRow("32 000 000") << qint64(32'000'000) << 0x80 << 32'000;
    QTest::newRow("32 000 001") << qint64(32'000'001) << 0x81 << 33'600;
    // 0xBF is 32,000 + 1,600 × 63 = 132,800 µs, the longest code, so anything longer clamps to it.
    QTest::newRow("132 800 000") << qint64(132'800'000) << 0xBF << 132'800;
    QTest::newRow("132 800 001") << qint64(132'800'001) << 0xBF << 132'800;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 0xBF << 132'800;
}

void TestConversions::minCycleTimeBoundaries()
{
    QFETCH(qint64, nanoseconds);
    QFETCH(int, code);
    QFETCH(int, microseconds);

    const MinCycleTime result = minCycleTimeFromNanoseconds(nanoseconds);
    QCOMPARE(result.code, code);
    QCOMPARE(result.microseconds, microseconds);
}

namespace {
// Time in microseconds that an IO-Link cycle time code stands for.
int decodeCycleTime(int code)
{
    // The top two bits pick the range and the low six bits the multiplier. For example, 0x81 is
    // range 2 with multiplier 1: 32,000 + 1,600 = 33,600 µs. Codes of 0xC0 and above give -1.
    const int multiplier = code & 0x3F;
    switch (code >> 6) {
    case 0: return 100 * multiplier;
    case 1: return 6'400 + 400 * multiplier;
    case 2: return 32'000 + 1'600 * multiplier;
    default: return -1;
    }
}
} // namespace

// Over a sweep of durations the result must carry a valid code, its time must equal the
// coded value, and it must be the shortest codable time from 0.4 ms up that is not below
// the duration (or 132.8 ms when none is long enough).
void TestConversions::minCycleTimeIsShortestCodableTime()
{
    // Collects the time of every code below 0xC0 that is at least 400 µs. The three ranges do not
    // overlap, so sorting them gives the ladder of allowed times.
    std::vector<int> codable;
    for (int code = 0; code < 0xC0; ++code) {
        if (decodeCycleTime(code) >= 400)
            codable.push_back(decodeCycleTime(code));
    }
    std::sort(codable.begin(), codable.end());

    // Samples up to 140 ms, past the 132.8 ms top so the clamp is covered. Each sample is also
    // tried one nanosecond either side.
    for (qint64 t = 0; t <= 140'000'000; t += 33'333) {
        for (const qint64 ns : {t, t - 1, t + 1}) {
            const MinCycleTime result = minCycleTimeFromNanoseconds(ns);
            QVERIFY2(result.code >= 0 && result.code < 0xC0, qPrintable(QString::number(ns)));
            // Ties the code to the time it reports, so the two cannot disagree.
            QCOMPARE(decodeCycleTime(result.code), result.microseconds);

            const auto shortest = std::find_if(codable.begin(), codable.end(),
                                               [ns](int us) { return qint64(us) * 1000 >= ns; });
            const int expected = shortest == codable.end() ? codable.back() : *shortest;
            if (result.microseconds != expected)
                QFAIL(qPrintable(u"%1 ns gave %2 us, expected %3 us"_s.arg(ns)
                                     .arg(result.microseconds).arg(expected)));
        }
    }
}

// The tests run without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
