// SPDX-License-Identifier: MIT
// The payloads of the transfer datagrams: one struct per layout, a writer and a strict reader
// (a payload of the wrong size or with a field out of range is refused).
#pragma once

#include "transfer/transfer_packet.h"

#include <optional>

namespace Transfer {

// Which program the device runs. Only the application answers on the application port and
// only the boot loader on the boot port.
enum class Mode : quint8 { Application = 0, BootLoader = 1 };

enum class NakReason : quint8 {
    WrongMode = 1,     // the request needs the boot loader (or came to the wrong port)
    Locked = 2,        // the boot loader has not been unlocked
    BadProtection = 3, // the protection code or its address is wrong
    OutOfRange = 4,    // the addresses lie outside the device's memory
    BadRequest = 5,    // a payload that does not fit its kind
    Unsupported = 6,   // a kind or command this device does not know
};
[[nodiscard]] QString nakReasonText(quint8 reason);

inline constexpr int MaxInternalData = 16;

struct HelloReply {
    Mode mode = Mode::Application;
    bool unlocked = false;
    quint32 memorySize = 0;
    quint16 maxBlock = MaxBlock;
};
struct UnlockRequest {
    quint32 protectionAddress = 0;
    quint16 code = 0;
};
struct EraseRequest {
    quint32 address = 0;
    quint32 length = 0;
};
struct DataBlock { // a Write request or a Read reply: 1 to MaxBlock bytes at address
    quint32 address = 0;
    QByteArray data;
};
struct BlockAck { // the reply to a Write
    quint32 address = 0;
    quint16 length = 0;
};
struct ReadRequest {
    quint32 address = 0;
    quint16 length = 0; // 1 to MaxBlock
};
struct StampRequest {
    quint32 address = 0;
    quint8 value = 0;
};
struct InternalDataRequest {
    quint32 address = 0;
    quint8 command = 0;
    QByteArray data; // 1 to MaxInternalData bytes
};
struct NakPayload {
    quint8 requestKind = 0;
    quint8 reason = 0;
};

[[nodiscard]] QByteArray payloadOf(const HelloReply &value);
[[nodiscard]] QByteArray payloadOf(const UnlockRequest &value);
[[nodiscard]] QByteArray payloadOf(const EraseRequest &value);
[[nodiscard]] QByteArray payloadOf(const DataBlock &value);
[[nodiscard]] QByteArray payloadOf(const BlockAck &value);
[[nodiscard]] QByteArray payloadOf(const ReadRequest &value);
[[nodiscard]] QByteArray payloadOf(const StampRequest &value);
[[nodiscard]] QByteArray payloadOf(const InternalDataRequest &value);
[[nodiscard]] QByteArray payloadOf(const NakPayload &value);

[[nodiscard]] std::optional<HelloReply> readHelloReply(const QByteArray &payload);
[[nodiscard]] std::optional<UnlockRequest> readUnlockRequest(const QByteArray &payload);
[[nodiscard]] std::optional<EraseRequest> readEraseRequest(const QByteArray &payload);
[[nodiscard]] std::optional<DataBlock> readDataBlock(const QByteArray &payload);
[[nodiscard]] std::optional<BlockAck> readBlockAck(const QByteArray &payload);
[[nodiscard]] std::optional<ReadRequest> readReadRequest(const QByteArray &payload);
[[nodiscard]] std::optional<StampRequest> readStampRequest(const QByteArray &payload);
[[nodiscard]] std::optional<InternalDataRequest> readInternalDataRequest(const QByteArray &payload);
[[nodiscard]] std::optional<NakPayload> readNak(const QByteArray &payload);

} // namespace Transfer
