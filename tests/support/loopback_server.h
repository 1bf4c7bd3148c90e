// SPDX-License-Identifier: MIT
// A one-shot HTTP server on the loopback address for the tests of the HTTP client and the
// version check.
#pragma once

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// Answers one connection on 127.0.0.1 with a fixed reply (or none), then closes. Bounded: it
// stops by itself after one client or when destroyed.
class OneShotServer
{
public:
    // silent: reads the request and never answers within the client's time-out; delay: waits
    // that long before answering.
    explicit OneShotServer(QByteArray reply, bool silent = false, std::chrono::milliseconds delay = {})
        : m_reply(std::move(reply)), m_silent(silent), m_delay(delay)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_socket, 1) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~OneShotServer()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_thread.joinable())
            m_thread.join();
    }
    [[nodiscard]] QString url(const char *path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QLatin1String(path)); }
    // The request received; read it only after the client's answer came.
    [[nodiscard]] QByteArray request() const { return m_request; }
    // A loopback address where nothing listens: a port taken and given back at once.
    [[nodiscard]] static QString closedPortUrl(const char *path)
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        quint16 port = 1;
        if (::bind(probe, reinterpret_cast<sockaddr *>(&address), size) == 0
            && ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        ::close(probe);
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path));
    }

private:
    void serve()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[2048];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got > 0)
            m_request = QByteArray(buffer, qsizetype(got));
        if (m_silent) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600)); // longer than the client waits
        } else {
            std::this_thread::sleep_for(m_delay);
            (void)::send(client, m_reply.constData(), size_t(m_reply.size()), 0);
        }
        ::close(client);
    }

    QByteArray m_reply;
    bool m_silent;
    std::chrono::milliseconds m_delay;
    int m_socket = -1;
    quint16 m_port = 0;
    QByteArray m_request;
    std::thread m_thread;
};

