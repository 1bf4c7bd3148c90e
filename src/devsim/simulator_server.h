// SPDX-License-Identifier: MIT
// The simulated converter on the network: the application and boot ports on one address of this
// machine, the seeded faults, the memory file, and the stop after a quiet time.
#pragma once

#include "devsim/converter_simulator.h"
#include "devsim/fault_injector.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class QUdpSocket;

struct ServerOptions {
    QHostAddress address{QHostAddress::LocalHost};
    SimulatorSettings device;
    FaultRates faults;
    quint32 seed = 1;
    std::optional<qint64> answerLimit; // datagrams received before the device falls silent
    int idleTimeoutMs = 30000;         // stop after this long without a datagram
    QString memoryFile;                // empty: the memory lives only as long as the simulator
};

class SimulatorServer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SimulatorServer)

public:
    SimulatorServer(const ServerOptions &options, QByteArray memory, QObject *parent = nullptr);
    ~SimulatorServer() override;

    // Opens both ports; false with the reason when one cannot be had.
    [[nodiscard]] bool start(QString &error);
    // Writes the memory into the memory file (when there is one); false with the reason.
    [[nodiscard]] bool keepMemory(QString &error) const;

    [[nodiscard]] const ConverterSimulator &device() const { return m_device; }

signals:
    // No datagram came for the idle time-out.
    void idle();
    // The memory file could not be written; the simulator cannot go on truthfully.
    void failed(const QString &error);

private:
    void readPending(QUdpSocket &socket);
    void send(QUdpSocket &socket, const QHostAddress &to, quint16 port, const QByteArray &reply);

    ServerOptions m_options;
    ConverterSimulator m_device;
    FaultInjector m_faults;
    std::unique_ptr<QUdpSocket> m_applicationSocket;
    std::unique_ptr<QUdpSocket> m_bootSocket;
    QTimer m_idleTimer;
    qint64 m_received = 0;
    struct Late {
        QUdpSocket *socket = nullptr;
        QHostAddress to;
        quint16 port = 0;
        QByteArray datagram;
    };
    std::optional<Late> m_late; // a duplicate held back until the next reply has gone
};
