// SPDX-License-Identifier: MIT
// What the configurator needs of the operating system and the network, as small interfaces:
// the logic above them runs in tests without a browser, a network, a device or a waiting
// process. The real implementations live in platform/.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // Starts the programme NomeSW with the command-line text Parameter (tipo: hidden) and waits
    // until it ends or the time-out passes; the windows keep repainting but take no input.
    // A programme that cannot be started is not reported.
    virtual void Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo) = 0;
};

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Opens a link in the default web browser.
    virtual void openUrl(const QString &url) = 0;
};

class VersionService
{
public:
    virtual ~VersionService() = default;
    // True when the maker's service reports a configurator newer than this one.
    [[nodiscard]] virtual bool newerVersionAvailable() = 0;
};

// One HTTP/1.0 GET.
class HttpGetter
{
public:
    virtual ~HttpGetter() = default;
    struct Reply {
        bool ok = false;
        QByteArray body;  // the answer's body when ok
        QString error;    // why there is no answer, when !ok
    };
    // Fetches url within timeout; a status other than 200 is a failure.
    [[nodiscard]] virtual Reply get(const QString &url, std::chrono::milliseconds timeout) = 0;
};

// What became of one ICMP echo request.
struct EchoOutcome {
    enum class Status {
        Replied,  // a reply came; bytes holds its size
        TimedOut, // no reply within the time-out
        Failed,   // no request could be sent (an unusable address, no socket); error says why
    };
    Status status = Status::TimedOut;
    int bytes = 0;  // data bytes of the reply
    QString error;  // the system's reason, when Failed
};

// One ICMP echo request.
class EchoClient
{
public:
    virtual ~EchoClient() = default;
    // Sends one echo request of payloadBytes to an IPv4 address in dotted text and waits for the
    // reply at most timeout, letting the windows process their events meanwhile.
    [[nodiscard]] virtual EchoOutcome echo(const QString &address, int payloadBytes,
                                           std::chrono::milliseconds timeout) = 0;
};

// The time of day, for every date and time the configurator writes.
class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual QDateTime now() const = 0;
};
