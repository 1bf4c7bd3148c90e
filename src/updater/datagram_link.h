// SPDX-License-Identifier: MIT
// The updater's way to the device: datagrams to and from one address only. The address is
// fixed when the link is made, so nothing can be sent anywhere else.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class DatagramLink
{
public:
    virtual ~DatagramLink() = default;
    // Sends one datagram to the device's port; false with the system's reason in error.
    [[nodiscard]] virtual bool send(quint16 port, const QByteArray &datagram, QString &error) = 0;
    // The next datagram from the device within timeoutMs milliseconds, or nothing.
    [[nodiscard]] virtual std::optional<QByteArray> receive(int timeoutMs) = 0;
};
