// SPDX-License-Identifier: MIT
// Whether the maker's version service knows a configurator newer than this one, asked either
// blocking (HttpVersionService) or off the user-interface thread (VersionChecker).
#pragma once

#include "project/identity.h"
#include "project/services.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <mutex>
#include <thread>

// The integer of a version text "d.ddd" after the first blank (the whole text without one):
// "VER. 1.003" gives 1003; -1 when the text is shorter or its four digits are no number.
[[nodiscard]] int Conv_Version(const QString &Ver_str);

// True when the service's answer names a version newer than local; an empty answer,
// "VER. 0.000" (the service knows no version) and a malformed one are never newer.
[[nodiscard]] bool answerIsNewer(const QString &answer, const QString &local = Identity::SW_Version);

// Check_Version: one HTTP/1.0 GET of the version service; any failure counts as no newer
// version. Blocks for at most timeout.
class HttpVersionService final : public VersionService
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    explicit HttpVersionService(HttpGetter &getter, QString url = Identity::VersionServiceUrl,
                                std::chrono::milliseconds timeout = DefaultTimeout)
        : m_getter(getter), m_url(std::move(url)), m_timeout(timeout)
    {
    }
    [[nodiscard]] bool newerVersionAvailable() override;

private:
    HttpGetter &m_getter;
    QString m_url;
    std::chrono::milliseconds m_timeout;
};

// Runs the version check on a thread of its own, so that the windows keep repainting while
// the service is slow, and hands the answer back on the thread this object lives on. One
// check at a time: asking while one runs waits for that one's answer.
class VersionChecker final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VersionChecker)
public:
    explicit VersionChecker(VersionService &service, QObject *parent = nullptr);
    // Waits for a running check (bounded by the service's time-out); its answer is dropped.
    ~VersionChecker() override;

    // Starts a check unless one is running; finished() tells the answer either way.
    void start();
    [[nodiscard]] bool isRunning() const { return m_running; }

signals:
    // The answer of the check, on this object's thread.
    void finished(bool newer);

private:
    void deliver(bool newer);

    VersionService &m_service;
    std::thread m_worker;
    bool m_running = false; // touched on this object's thread only
};
