// SPDX-License-Identifier: MIT
#include "updater/udp_link.h"

#include "transfer/transfer_packet.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

using namespace Qt::StringLiterals;

UdpLink::UdpLink(const QHostAddress &device) : m_device(device) {}

UdpLink::~UdpLink() = default;

bool UdpLink::open(QString &error)
{
    m_socket = std::make_unique<QUdpSocket>();
    // Port 0 lets the system pick a free local port; the device's answers come back to it.
    if (!m_socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0)) {
        error = u"no UDP socket can be opened: %1"_s.arg(m_socket->errorString());
        return false;
    }
    return true;
}

bool UdpLink::send(quint16 port, const QByteArray &datagram, QString &error)
{
    // A short write counts as a failure, so a datagram is reported sent only when every byte went
    // out.
    if (m_socket->writeDatagram(datagram, m_device, port) == datagram.size())
        return true;
    error = m_socket->errorString();
    return false;
}

std::optional<QByteArray> UdpLink::receive(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (m_socket->hasPendingDatagrams()) {
            // One byte over the limit is accepted, so a datagram that is too long still shows as
            // longer than MaxDatagram and is not cut down to a size that looks valid.
            const QNetworkDatagram datagram = m_socket->receiveDatagram(Transfer::MaxDatagram + 1);
            // Datagrams from other senders are read and dropped. The v4-mapped conversion lets an
            // IPv6-mapped sender match the IPv4 device.
            if (datagram.senderAddress().isEqual(m_device, QHostAddress::ConvertV4MappedToIPv4))
                return datagram.data();
        }
        // One deadline covers the whole call, so dropped foreign datagrams never lengthen the
        // wait.
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !m_socket->waitForReadyRead(int(left)))
            return std::nullopt;
    }
}
