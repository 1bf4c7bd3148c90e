// SPDX-License-Identifier: MIT
// A simulated converter for the updater: its memory, its application and its boot loader, each
// answering the transfer datagrams as the device does. No sockets here; the server feeds it.
#pragma once

#include "transfer/transfer_messages.h"

#include <QByteArray>

#include <optional>

struct SimulatorSettings {
    quint16 applicationPort = 10000;
    quint16 bootPort = 2008;
    quint16 protectionCode = 0x5D2;
    quint32 protectionAddress = 0x07800;
    Transfer::Mode startMode = Transfer::Mode::Application;
    // A flash cell that stores every byte written to it with its lowest bit flipped, so that a
    // read back has something to catch.
    std::optional<quint32> faultyAddress;
};

class ConverterSimulator
{
public:
    static constexpr int MemoryBytes = 1 << 20;

    // memory is the device's memory from address 0; shorter is padded with erased bytes (0xFF).
    ConverterSimulator(const SimulatorSettings &settings, QByteArray memory);

    struct Response {
        std::optional<QByteArray> reply; // nothing: the device stays silent
        bool memoryToKeep = false;       // the boot loader hands over to the application now
    };
    // The device's answer to one datagram that arrived on localPort.
    [[nodiscard]] Response handle(quint16 localPort, const QByteArray &datagram);

    [[nodiscard]] const QByteArray &memory() const { return m_memory; }
    [[nodiscard]] Transfer::Mode mode() const { return m_mode; }

private:
    [[nodiscard]] QByteArray bootLoaderAnswer(const Transfer::Packet &request, bool &memoryToKeep);
    [[nodiscard]] bool inMemory(quint32 address, quint64 length) const;
    void store(quint32 address, const QByteArray &data);

    SimulatorSettings m_settings;
    QByteArray m_memory;
    Transfer::Mode m_mode;
    bool m_unlocked = false;
};
