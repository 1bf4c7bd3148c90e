// SPDX-License-Identifier: MIT
#include "devsim/converter_simulator.h"

using namespace Transfer;

namespace {

// Every answer carries the request's session and sequence, so it can be matched with its request.
QByteArray answer(const Packet &request, quint8 kind, const QByteArray &payload = QByteArray())
{
    return encodePacket({kind, request.session, request.sequence, payload});
}

// An acknowledgement repeats the request's kind with ReplyBit set.
QByteArray ack(const Packet &request, const QByteArray &payload = QByteArray())
{
    return answer(request, quint8(request.kind | ReplyBit), payload);
}

// A refusal is a Nak packet whose payload names the refused kind and the reason.
QByteArray nak(const Packet &request, NakReason reason)
{
    return answer(request, quint8(Kind::Nak), payloadOf(NakPayload{request.kind, quint8(reason)}));
}

} // namespace

// Pads with erased bytes and truncates anything longer, so m_memory always holds exactly
// MemoryBytes bytes; inMemory relies on this.
ConverterSimulator::ConverterSimulator(const SimulatorSettings &settings, QByteArray memory)
    : m_settings(settings), m_memory(std::move(memory)), m_mode(settings.startMode)
{
    if (m_memory.size() < MemoryBytes)
        m_memory.append(QByteArray(MemoryBytes - m_memory.size(), char(0xFF)));
    m_memory.truncate(MemoryBytes);
}

ConverterSimulator::Response ConverterSimulator::handle(quint16 localPort, const QByteArray &datagram)
{
    const Decoded decoded = decodePacket(datagram);
    if (decoded.error != DecodeError::None || (decoded.packet.kind & ReplyBit) != 0)
        return {}; // damaged, foreign or a reply: a device ignores it
    const Packet &request = decoded.packet;
    const bool application = m_mode == Mode::Application;
    // The application listens only on its port, the boot loader only on its own.
    if (localPort != (application ? m_settings.applicationPort : m_settings.bootPort))
        return {};

    // Hello is answered in both modes with the current mode, the lock state, the memory size and
    // the largest block.
    const HelloReply hello{m_mode, m_unlocked, quint32(MemoryBytes), quint16(MaxBlock)};
    switch (Kind(request.kind)) {
    case Kind::Hello:
        return {ack(request, payloadOf(hello)), false};
    // In the application, EnterBoot switches to the boot loader, which always starts locked; in
    // the boot loader it is acknowledged and changes nothing.
    case Kind::EnterBoot:
        if (application) {
            m_mode = Mode::BootLoader;
            m_unlocked = false;
        }
        return {ack(request), false};
    // In the application, GoToApp is only acknowledged; in the boot loader it goes on to
    // bootLoaderAnswer, which switches modes and asks for the memory to be kept.
    case Kind::GoToApp:
        if (application)
            return {ack(request), false};
        break;
    // In the application every other kind is refused with WrongMode; in the boot loader it goes on
    // to bootLoaderAnswer.
    default:
        if (application)
            return {nak(request, NakReason::WrongMode), false};
        break;
    }
    bool memoryToKeep = false;
    QByteArray reply = bootLoaderAnswer(request, memoryToKeep);
    return {reply, memoryToKeep};
}

// Checks in this order: GoToApp and Unlock work while locked; an unknown kind gets Unsupported
// before the lock is looked at; every known memory command is refused with Locked until an Unlock
// has succeeded.
QByteArray ConverterSimulator::bootLoaderAnswer(const Packet &request, bool &memoryToKeep)
{
    const Kind kind = Kind(request.kind);
    if (kind == Kind::GoToApp) {
        m_mode = Mode::Application;
        m_unlocked = false;
        memoryToKeep = true;
        return ack(request);
    }
    if (kind == Kind::Unlock) {
        const auto unlock = readUnlockRequest(request.payload);
        if (!unlock)
            return nak(request, NakReason::BadRequest);
        // Both the code and the address must match the settings; a wrong pair leaves the lock
        // state unchanged.
        if (unlock->code != m_settings.protectionCode || unlock->protectionAddress != m_settings.protectionAddress)
            return nak(request, NakReason::BadProtection);
        m_unlocked = true;
        return ack(request);
    }
    const bool known = kind == Kind::Erase || kind == Kind::Write || kind == Kind::Read || kind == Kind::Stamp
                       || kind == Kind::InternalData;
    if (!known)
        return nak(request, NakReason::Unsupported);
    if (!m_unlocked)
        return nak(request, NakReason::Locked);

    switch (kind) {
    case Kind::Erase: {
        const auto erase = readEraseRequest(request.payload);
        if (!erase)
            return nak(request, NakReason::BadRequest);
        if (!inMemory(erase->address, erase->length))
            return nak(request, NakReason::OutOfRange);
        // Erasing sets the whole range to 0xFF, the erased state, and skips store, so it never
        // flips the faulty cell.
        m_memory.replace(qsizetype(erase->address), qsizetype(erase->length),
                         QByteArray(qsizetype(erase->length), char(0xFF)));
        return ack(request);
    }
    case Kind::Write: {
        const auto block = readDataBlock(request.payload);
        if (!block)
            return nak(request, NakReason::BadRequest);
        if (!inMemory(block->address, quint64(block->data.size())))
            return nak(request, NakReason::OutOfRange);
        // store may flip a bit of the faulty cell; the acknowledgement reports the address and how
        // many bytes were taken, not what was stored.
        store(block->address, block->data);
        return ack(request, payloadOf(BlockAck{block->address, quint16(block->data.size())}));
    }
    case Kind::Read: {
        const auto read = readReadRequest(request.payload);
        if (!read)
            return nak(request, NakReason::BadRequest);
        if (!inMemory(read->address, read->length))
            return nak(request, NakReason::OutOfRange);
        // Returns the memory as stored, so a bit flipped by the faulty cell shows up in this
        // answer.
        return ack(request, payloadOf(DataBlock{read->address, m_memory.mid(read->address, read->length)}));
    }
    case Kind::Stamp: {
        const auto stamp = readStampRequest(request.payload);
        if (!stamp)
            return nak(request, NakReason::BadRequest);
        if (!inMemory(stamp->address, 1))
            return nak(request, NakReason::OutOfRange);
        store(stamp->address, QByteArray(1, char(stamp->value)));
        return ack(request);
    }
    default: { // InternalData
        const auto data = readInternalDataRequest(request.payload);
        if (!data)
            return nak(request, NakReason::BadRequest);
        constexpr quint8 WriteCommand = 0x02; // the only internal-data command this device knows
        if (data->command != WriteCommand)
            return nak(request, NakReason::Unsupported);
        if (!inMemory(data->address, quint64(data->data.size())))
            return nak(request, NakReason::OutOfRange);
        store(data->address, data->data);
        return ack(request);
    }
    }
}

// Adds in 64 bits so address plus length cannot wrap. Example: address 0xFFFFF with length 1 ends
// at 0x100000, which equals MemoryBytes and is accepted, while length 2 is refused.
bool ConverterSimulator::inMemory(quint32 address, quint64 length) const
{
    return quint64(address) + length <= quint64(m_memory.size());
}

// Callers check inMemory first. After writing, bit 0 of the faulty cell is flipped when this write
// covered it. Example: faulty cell 0x10 and 4 bytes written at 0x0E cover 0x0E to 0x11, so the
// byte stored at 0x10 ends up with its lowest bit inverted.
void ConverterSimulator::store(quint32 address, const QByteArray &data)
{
    m_memory.replace(qsizetype(address), data.size(), data);
    const auto faulty = m_settings.faultyAddress;
    if (faulty && *faulty >= address && *faulty < address + quint32(data.size()))
        m_memory[qsizetype(*faulty)] = char(m_memory[qsizetype(*faulty)] ^ 0x01);
}
