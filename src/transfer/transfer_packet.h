// SPDX-License-Identifier: MIT
// The datagrams the updater and the converter exchange over UDP: a fixed header, a payload and a
// CRC-32 over both. One codec for both ends, so the updater and the simulator cannot drift.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace Transfer {

inline constexpr char Magic[2] = {'T', 'U'};
inline constexpr quint8 ProtocolVersion = 1;
inline constexpr int HeaderBytes = 12; // magic 2, version 1, kind 1, session 4, sequence 2, length 2
inline constexpr int CrcBytes = 4;
inline constexpr int MaxBlock = 1024;                 // data bytes in one Write or Read reply
inline constexpr int MaxPayload = 4 + MaxBlock;       // an address and one block
inline constexpr int MaxDatagram = HeaderBytes + MaxPayload + CrcBytes;
inline constexpr quint8 ReplyBit = 0x80;

// What a datagram asks or answers. A reply carries the request's kind with ReplyBit set, or Nak.
enum class Kind : quint8 {
    Hello = 0x01,        // who are you: mode, unlocked, memory size
    EnterBoot = 0x02,    // application: start the boot loader
    Unlock = 0x03,       // boot loader: protection address and code
    Erase = 0x04,        // address, length: fill with 0xFF
    Write = 0x05,        // address, data
    Read = 0x06,         // address, length
    Stamp = 0x07,        // address, value: the code-start stamp after a firmware image
    InternalData = 0x08, // address, command, data
    GoToApp = 0x09,      // leave the boot loader, start the application
    Nak = 0xFF,          // refusal: the request's kind and a NakReason
};

[[nodiscard]] constexpr quint8 replyKind(Kind request) { return quint8(request) | ReplyBit; }

struct Packet {
    quint8 kind = 0;
    quint32 session = 0;  // chosen by the updater per run; the device answers with the same
    quint16 sequence = 0; // the updater's request number; the device answers with the same
    QByteArray payload;

    friend bool operator==(const Packet &, const Packet &) = default;
};

// Why a datagram was not taken.
enum class DecodeError {
    None,
    Short,       // shorter than a header and a CRC
    Oversized,   // longer than MaxDatagram
    BadMagic,    // not ours, or another protocol version
    BadLength,   // the length field disagrees with the datagram's size
    BadChecksum, // damaged on the way
};

struct Decoded {
    DecodeError error = DecodeError::None;
    Packet packet; // valid when error is None
};

[[nodiscard]] QByteArray encodePacket(const Packet &packet);
[[nodiscard]] Decoded decodePacket(const QByteArray &datagram);
[[nodiscard]] QString decodeErrorText(DecodeError error);

// Big-endian field access for the payloads.
void putU8(QByteArray &bytes, quint8 value);
void putU16(QByteArray &bytes, quint16 value);
void putU32(QByteArray &bytes, quint32 value);
[[nodiscard]] quint16 getU16(const QByteArray &bytes, int offset);
[[nodiscard]] quint32 getU32(const QByteArray &bytes, int offset);

// A number as the job and the simulator's options write it: "0x" and hexadecimal digits, or
// decimal digits; nothing for any other text or a value above max.
[[nodiscard]] std::optional<quint32> readNumber(const QString &text, quint32 max = 0xFFFFFFFFu);

} // namespace Transfer
