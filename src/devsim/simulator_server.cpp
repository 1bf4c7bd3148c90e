// SPDX-License-Identifier: MIT
#include "devsim/simulator_server.h"

#include "common/file_io.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

SimulatorServer::SimulatorServer(const ServerOptions &options, QByteArray memory, QObject *parent)
    : QObject(parent), m_options(options), m_device(options.device, std::move(memory)),
      m_faults(options.faults, options.seed)
{
    // Single-shot, and every received datagram restarts it, so idle fires once after idleTimeoutMs
    // without traffic rather than every idleTimeoutMs.
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(m_options.idleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &SimulatorServer::idle);
}

SimulatorServer::~SimulatorServer() = default;

bool SimulatorServer::start(QString &error)
{
    // Creates and binds one socket into the given member and connects its readyRead to readPending
    // with the raw pointer; the unique_ptr member owns the socket, so the pointer stays valid as
    // long as the server does.
    const auto open = [&](std::unique_ptr<QUdpSocket> &socket, quint16 port) {
        socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(m_options.address, port)) {
            error = u"port %1 on %2 cannot be opened: %3"_s.arg(port).arg(m_options.address.toString(),
                                                                      socket->errorString());
            return false;
        }
        QUdpSocket *raw = socket.get();
        connect(raw, &QUdpSocket::readyRead, this, [this, raw] { readPending(*raw); });
        return true;
    };
    // The application port is opened first and the boot port only when that succeeded; the idle
    // timer starts only once both are bound.
    if (!open(m_applicationSocket, m_options.device.applicationPort) || !open(m_bootSocket, m_options.device.bootPort))
        return false;
    m_idleTimer.start();
    return true;
}

bool SimulatorServer::keepMemory(QString &error) const
{
    // No memory file: nothing is written, error is left untouched and the call succeeds.
    if (m_options.memoryFile.isEmpty())
        return true;
    const FileResult written = writeFileAtomically(m_options.memoryFile, m_device.memory());
    error = written.error;
    return written.ok;
}

void SimulatorServer::readPending(QUdpSocket &socket)
{
    while (socket.hasPendingDatagrams()) {
        // The read limit is one byte above the protocol's largest datagram, so a datagram over the
        // limit is cut to MaxDatagram + 1 bytes instead of arriving exactly at the limit and
        // looking valid.
        const QNetworkDatagram datagram = socket.receiveDatagram(Transfer::MaxDatagram + 1);
        // The timer restarts for every datagram, including those later ignored by the answer limit
        // or lost, so traffic alone keeps the simulator alive.
        m_idleTimer.start();
        ++m_received;
        // Every datagram is counted, lost ones too: with an answerLimit of 3, datagrams 1 to 3 are
        // handled and from the fourth on nothing is answered.
        if (m_options.answerLimit && m_received > *m_options.answerLimit)
            continue; // the device has gone silent
        // A request is lost before any damage is drawn; the order of draws from the one generator
        // fixes the sequence of faults for a given seed.
        if (m_faults.lose())
            continue;
        const ConverterSimulator::Response response =
            m_device.handle(socket.localPort(), m_faults.damage(datagram.data()));
        if (response.memoryToKeep) {
            QString error;
            // When the memory cannot be kept, failed is emitted and this pass stops: the reply to
            // this datagram is not sent and any further pending datagrams stay unread.
            if (!keepMemory(error)) {
                emit failed(error);
                return;
            }
        }
        if (response.reply)
            send(socket, datagram.senderAddress(), quint16(datagram.senderPort()), *response.reply);
    }
}

void SimulatorServer::send(QUdpSocket &socket, const QHostAddress &to, quint16 port, const QByteArray &reply)
{
    // Duplication is drawn before loss, so a reply that is lost can still reach the client later
    // through its held copy.
    const bool twice = m_faults.duplicate();
    if (!m_faults.lose())
        socket.writeDatagram(m_faults.damage(reply), to, port);
    // A copy held from an earlier reply goes out after the current one, which makes it arrive out
    // of order; it leaves through the socket it was meant for, which may differ from the current
    // one.
    if (m_late) {
        m_late->socket->writeDatagram(m_late->datagram, m_late->to, m_late->port);
        m_late.reset();
    }
    // The held copy is the reply before damage, and it waits for the next send; if no further
    // reply is sent it is never written.
    if (twice)
        m_late = Late{&socket, to, port, reply};
}
