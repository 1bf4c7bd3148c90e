// SPDX-License-Identifier: MIT
// tessaro-cli: the configurator's work without windows, over the same core.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

struct CliOutput {
    QByteArray out;
    QByteArray err;
    // Where lines go that the reader wants while a long command runs (stderr); when empty they
    // are added to err.
    std::function<void(const QByteArray &)> progress;
};

// Runs one command line (arguments without the programme name). defaultWorkspace stands for
// the executable's folder. Returns the exit code: 0 done, 1 failed, 2 usage error.
int runCli(const QStringList &arguments, const QString &defaultWorkspace, CliOutput &output);
// The same with the default workspace found only when --workspace is not given (the per-user
// workspace is made and seeded then, not when another folder was named).
int runCli(const QStringList &arguments, const std::function<QString()> &defaultWorkspace, CliOutput &output);
