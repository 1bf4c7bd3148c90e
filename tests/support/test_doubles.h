// SPDX-License-Identifier: MIT
// Test doubles for the prompter and the platform services: they record and answer as told.
#pragma once

#include "widgets/prompter.h"
#include "project/services.h"
#include "update/device_ping.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <functional>

class RecordingPrompter final : public Prompter
{
public:
    QStringList errors;
    QStringList warnings;
    QStringList questions;
    bool answerYes = true;
    QString fileAnswer;
    QString folderAnswer;

    void showError(const QString &text) override { errors.append(text); }
    void showWarning(const QString &text) override { warnings.append(text); }
    bool askYesNo(const QString &text) override
    {
        questions.append(text);
        return answerYes;
    }
    QString pickSaveFile(const QString &, const QString &, const QString &) override { return fileAnswer; }
    QString pickFolder(const QString &) override { return folderAnswer; }
};

class RecordingLauncher final : public ProgramLauncher
{
public:
    QStringList started;
    void Start_Program(const QString &NomeSW, const QString &Parameter, bool) override
    {
        started.append(NomeSW + u' ' + Parameter);
    }
};

class RecordingUrlOpener final : public UrlOpener
{
public:
    QStringList opened;
    void openUrl(const QString &url) override { opened.append(url); }
};

class FixedVersionService final : public VersionService
{
public:
    bool newer = false;
    int asked = 0;
    bool newerVersionAvailable() override
    {
        ++asked;
        return newer;
    }
};

class FixedClock final : public Clock
{
public:
    QDateTime fixed = QDateTime(QDate(2024, 5, 8), QTime(10, 30), Qt::UTC);
    QDateTime now() const override { return fixed; }
};

// An echo client that answers from a script, one outcome per request (the last one repeats),
// on a clock of its own: a request without a reply takes its whole time-out, a reply 1 ms.
// It is also the ping's pacer, so a 5 s check runs in no time.
class ScriptedEchoClient final : public EchoClient, public PingPacer
{
public:
    QList<EchoOutcome> script{failed()};
    QStringList addresses;              // one per request
    std::function<void()> duringEcho;   // runs inside every request, as the window's events would
    qint64 nowMs = 0;

    static EchoOutcome replied(int bytes = 1024) { return {EchoOutcome::Status::Replied, bytes, {}}; }
    static EchoOutcome timedOut() { return {EchoOutcome::Status::TimedOut, 0, {}}; }
    static EchoOutcome failed() { return {EchoOutcome::Status::Failed, 0, QStringLiteral("unusable address")}; }

    EchoOutcome echo(const QString &address, int, std::chrono::milliseconds timeout) override
    {
        const EchoOutcome outcome = script.at(qMin(addresses.size(), script.size() - 1));
        addresses.append(address);
        if (duringEcho)
            duringEcho();
        nowMs += outcome.status == EchoOutcome::Status::TimedOut ? qint64(timeout.count()) : 1;
        return outcome;
    }
    qint64 elapsedMs() override { return nowMs; }
    void pause(int ms) override { nowMs += ms; }
};
