// SPDX-License-Identifier: MIT
// DatagramLink over a UDP socket on any local port; datagrams from other senders are dropped.
#pragma once

#include "updater/datagram_link.h"

#include <QHostAddress>

#include <memory>

class QUdpSocket;

class UdpLink final : public DatagramLink
{
public:
    explicit UdpLink(const QHostAddress &device);
    ~UdpLink() override;
    UdpLink(const UdpLink &) = delete;
    UdpLink &operator=(const UdpLink &) = delete;

    // Opens the socket; false with the reason.
    [[nodiscard]] bool open(QString &error);

    [[nodiscard]] bool send(quint16 port, const QByteArray &datagram, QString &error) override;
    [[nodiscard]] std::optional<QByteArray> receive(int timeoutMs) override;

private:
    QHostAddress m_device;
    std::unique_ptr<QUdpSocket> m_socket;
};
