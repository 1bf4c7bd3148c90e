// SPDX-License-Identifier: MIT
#include "transfer/transfer_packet.h"

#include <zlib.h>

using namespace Qt::StringLiterals;

namespace Transfer {

void putU8(QByteArray &bytes, quint8 value)
{
    bytes.append(char(value));
}

// Writes the value big-endian, high byte first: 0x1234 appends 0x12 and then 0x34.
void putU16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value >> 8));
    bytes.append(char(value & 0xFF));
}

// Writes the two halves high first, so 0x01020304 becomes the bytes 01 02 03 04.
void putU32(QByteArray &bytes, quint32 value)
{
    putU16(bytes, quint16(value >> 16));
    putU16(bytes, quint16(value & 0xFFFF));
}

quint16 getU16(const QByteArray &bytes, int offset)
{
    // Each char is cast to quint8 before shifting, so a byte of 0x80 or more does not sign-extend
    // into the upper bits. The caller must keep offset and offset + 1 inside bytes.
    return quint16((quint8(bytes[offset]) << 8) | quint8(bytes[offset + 1]));
}

quint32 getU32(const QByteArray &bytes, int offset)
{
    return (quint32(getU16(bytes, offset)) << 16) | getU16(bytes, offset + 2);
}

std::optional<quint32> readNumber(const QString &text, quint32 max)
{
    const bool hex = text.startsWith(u"0x"_s, Qt::CaseInsensitive);
    const QString digits = hex ? text.mid(2) : text;
    // Eight hex digits or ten decimal digits are enough for any 32-bit value. Text of just "0x"
    // leaves no digits and gives nothing.
    if (digits.isEmpty() || digits.size() > (hex ? 8 : 10))
        return std::nullopt;
    // Only plain digits, or hex letters after "0x", reach the conversion, so signs, spaces and
    // other characters are refused here.
    for (const QChar c : digits) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(hex && letter))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    // Ten decimal digits can still exceed 32 bits: "4294967296" passes the length check but is
    // above the default max, so it gives nothing.
    if (!ok || value > max)
        return std::nullopt;
    return quint32(value);
}

namespace {

quint32 crcOf(const char *data, int size)
{
    // crc32(0, nullptr, 0) yields zlib's initial CRC value, which is then updated over the whole
    // range.
    return quint32(crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef *>(data), uInt(size)));
}

} // namespace

QByteArray encodePacket(const Packet &packet)
{
    QByteArray bytes;
    bytes.reserve(HeaderBytes + int(packet.payload.size()) + CrcBytes);
    bytes.append(Magic, 2);
    putU8(bytes, ProtocolVersion);
    putU8(bytes, packet.kind);
    putU32(bytes, packet.session);
    putU16(bytes, packet.sequence);
    putU16(bytes, quint16(packet.payload.size()));
    bytes.append(packet.payload);
    // The CRC covers the magic, header and payload written so far, and is appended big-endian
    // after them.
    putU32(bytes, crcOf(bytes.constData(), int(bytes.size())));
    return bytes;
}

Decoded decodePacket(const QByteArray &datagram)
{
    const int size = int(datagram.size());
    // The size checks come before any field is read, so the reads at offsets up to 11 and the
    // trailing CRC read stay inside the datagram.
    if (size < HeaderBytes + CrcBytes)
        return {DecodeError::Short, {}};
    if (size > MaxDatagram)
        return {DecodeError::Oversized, {}};
    if (datagram[0] != Magic[0] || datagram[1] != Magic[1] || quint8(datagram[2]) != ProtocolVersion)
        return {DecodeError::BadMagic, {}};
    // The length field sits at offset 10, after magic 2, version 1, kind 1, session 4 and sequence
    // 2. A 4-byte payload requires a datagram of 12 + 4 + 4 = 20 bytes.
    const int length = getU16(datagram, 10);
    if (HeaderBytes + length + CrcBytes != size)
        return {DecodeError::BadLength, {}};
    // The CRC is recomputed over everything except the last four bytes and compared with the
    // big-endian value stored there.
    if (crcOf(datagram.constData(), size - CrcBytes) != getU32(datagram, size - CrcBytes))
        return {DecodeError::BadChecksum, {}};
    Packet packet;
    packet.kind = quint8(datagram[3]);
    packet.session = getU32(datagram, 4);
    packet.sequence = getU16(datagram, 8);
    packet.payload = datagram.mid(HeaderBytes, length);
    return {DecodeError::None, packet};
}

QString decodeErrorText(DecodeError error)
{
    switch (error) {
    case DecodeError::None:
        return QString();
    case DecodeError::Short:
        return u"too short"_s;
    case DecodeError::Oversized:
        return u"too long"_s;
    case DecodeError::BadMagic:
        return u"not a transfer datagram"_s;
    case DecodeError::BadLength:
        return u"length field does not match"_s;
    case DecodeError::BadChecksum:
        return u"checksum does not match"_s;
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

} // namespace Transfer
