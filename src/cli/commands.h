// SPDX-License-Identifier: MIT
// The commands of tessaro-cli; each takes the arguments after its name.
#pragma once

#include "project/workspace.h"
#include "cli/cli.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace Cli {
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitWarnings = 3; // check --warnings --strict found warnings

// Prints why and the usage to stderr; returns ExitUsage.
int usageError(CliOutput &output, const QString &why);
// Prints "tessaro-cli: why" to stderr; returns ExitFailed.
int failure(CliOutput &output, const QString &why);

// "Now" for every date and time a command writes: SOURCE_DATE_EPOCH (UTC) when it holds a valid
// value (runCli refuses any other), else the clock.
[[nodiscard]] QDateTime now();
// The seconds a SOURCE_DATE_EPOCH text gives, or nothing unless it is a decimal number of seconds
// from 1970-01-01 to the end of 9999 (UTC).
[[nodiscard]] std::optional<qint64> sourceDateEpoch(const QString &text);

int messagesCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int checkCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int compileCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int edsCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int ioddCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int mapCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int jobCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
} // namespace Cli
