// SPDX-License-Identifier: MIT
#include "transfer/transfer_messages.h"

using namespace Qt::StringLiterals;

namespace Transfer {

QString nakReasonText(quint8 reason)
{
    // Any byte reaches the switch. Values outside the enum match no case and fall through to the
    // generic text below.
    switch (NakReason(reason)) {
    case NakReason::WrongMode:
        return u"the device is not in its boot loader"_s;
    case NakReason::Locked:
        return u"the boot loader is locked"_s;
    case NakReason::BadProtection:
        return u"the device refused the protection code"_s;
    case NakReason::OutOfRange:
        return u"the addresses lie outside the device's memory"_s;
    case NakReason::BadRequest:
        return u"the device did not understand the request"_s;
    case NakReason::Unsupported:
        return u"the device does not support the request"_s;
    }
    // For example, reason 9 gives "the device refused the request (reason 9)".
    return u"the device refused the request (reason %1)"_s.arg(reason);
}

QByteArray payloadOf(const HelloReply &value)
{
    QByteArray bytes;
    // The layout is a mode byte, an unlocked byte, a 32-bit memory size and a 16-bit block limit,
    // 8 bytes in all, which readHelloReply expects exactly.
    putU8(bytes, quint8(value.mode));
    putU8(bytes, value.unlocked ? 1 : 0);
    putU32(bytes, value.memorySize);
    putU16(bytes, value.maxBlock);
    return bytes;
}

QByteArray payloadOf(const UnlockRequest &value)
{
    QByteArray bytes;
    putU32(bytes, value.protectionAddress);
    // The payload is 6 bytes: the 32-bit address, then the 16-bit code.
    putU16(bytes, value.code);
    return bytes;
}

QByteArray payloadOf(const EraseRequest &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    putU32(bytes, value.length);
    return bytes;
}

QByteArray payloadOf(const DataBlock &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    // The data follows the 4-byte address with no length field. The reader takes its length from
    // the payload size.
    bytes.append(value.data);
    return bytes;
}

QByteArray payloadOf(const BlockAck &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    // The payload is 6 bytes, the same layout as a ReadRequest.
    putU16(bytes, value.length);
    return bytes;
}

QByteArray payloadOf(const ReadRequest &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    putU16(bytes, value.length);
    return bytes;
}

QByteArray payloadOf(const StampRequest &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    // The payload is 5 bytes: the address, then one value byte.
    putU8(bytes, value.value);
    return bytes;
}

QByteArray payloadOf(const InternalDataRequest &value)
{
    QByteArray bytes;
    putU32(bytes, value.address);
    putU8(bytes, value.command);
    // The address and command byte come first, and the data runs to the end with no length field.
    bytes.append(value.data);
    return bytes;
}

QByteArray payloadOf(const NakPayload &value)
{
    QByteArray bytes;
    // The payload is 2 bytes: the kind of the refused request, then the reason.
    putU8(bytes, value.requestKind);
    putU8(bytes, value.reason);
    return bytes;
}

std::optional<HelloReply> readHelloReply(const QByteArray &payload)
{
    // The payload must be exactly 8 bytes, with a mode byte no greater than BootLoader (1) and an
    // unlocked byte of 0 or 1.
    if (payload.size() != 8 || quint8(payload[0]) > quint8(Mode::BootLoader) || quint8(payload[1]) > 1)
        return std::nullopt;
    HelloReply value;
    value.mode = Mode(quint8(payload[0]));
    value.unlocked = payload[1] != 0;
    value.memorySize = getU32(payload, 2);
    value.maxBlock = getU16(payload, 6);
    // A block limit of zero or one above MaxBlock is refused, even when every other field is
    // valid.
    if (value.maxBlock == 0 || value.maxBlock > MaxBlock)
        return std::nullopt;
    return value;
}

std::optional<UnlockRequest> readUnlockRequest(const QByteArray &payload)
{
    if (payload.size() != 6)
        return std::nullopt;
    return UnlockRequest{getU32(payload, 0), getU16(payload, 4)};
}

std::optional<EraseRequest> readEraseRequest(const QByteArray &payload)
{
    if (payload.size() != 8)
        return std::nullopt;
    return EraseRequest{getU32(payload, 0), getU32(payload, 4)};
}

std::optional<DataBlock> readDataBlock(const QByteArray &payload)
{
    // The data must be 1 to MaxBlock bytes after the 4-byte address, so payload sizes run from 5
    // to 4 + MaxBlock.
    if (payload.size() < 5 || payload.size() > 4 + MaxBlock)
        return std::nullopt;
    // mid(4) takes every byte after the address as the data.
    return DataBlock{getU32(payload, 0), payload.mid(4)};
}

std::optional<BlockAck> readBlockAck(const QByteArray &payload)
{
    // Only the size is checked here. Any length value is accepted.
    if (payload.size() != 6)
        return std::nullopt;
    return BlockAck{getU32(payload, 0), getU16(payload, 4)};
}

std::optional<ReadRequest> readReadRequest(const QByteArray &payload)
{
    if (payload.size() != 6)
        return std::nullopt;
    const ReadRequest value{getU32(payload, 0), getU16(payload, 4)};
    // A length of 0 or above MaxBlock is refused, keeping the 1 to MaxBlock rule of ReadRequest.
    if (value.length == 0 || value.length > MaxBlock)
        return std::nullopt;
    return value;
}

std::optional<StampRequest> readStampRequest(const QByteArray &payload)
{
    if (payload.size() != 5)
        return std::nullopt;
    return StampRequest{getU32(payload, 0), quint8(payload[4])};
}

std::optional<InternalDataRequest> readInternalDataRequest(const QByteArray &payload)
{
    // After the 4-byte address and the command byte, 1 to MaxInternalData data bytes must follow,
    // so sizes run from 6 to 21.
    if (payload.size() < 6 || payload.size() > 5 + MaxInternalData)
        return std::nullopt;
    return InternalDataRequest{getU32(payload, 0), quint8(payload[4]), payload.mid(5)};
}

std::optional<NakPayload> readNak(const QByteArray &payload)
{
    if (payload.size() != 2)
        return std::nullopt;
    // The reason is not checked against NakReason, and nakReasonText gives a text for unknown
    // values.
    return NakPayload{quint8(payload[0]), quint8(payload[1])};
}

} // namespace Transfer
