// SPDX-License-Identifier: MIT
// The commands of tessaro-cli; each takes the arguments after its name.
#pragma once

#include "cli/cli.h"
#include "project/project.h"
#include "project/workspace.h"
#include "update/update_job.h"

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

// What job and update are told: the project folder and the update form's choices.
struct JobArguments {
    QString projectDir;
    UpdateJob job;
};
// Reads job's and update's arguments; an exit code when they cannot be used (said on stderr).
[[nodiscard]] std::optional<int> readJobArguments(const QString &command, const QStringList &arguments,
                                                  CliOutput &output, JobArguments &parsed);
// Writes the workspace's update job; an exit code when it cannot be written.
[[nodiscard]] std::optional<int> writeJob(const Workspace &workspace, const JobArguments &parsed, CliOutput &output);
// The project in folder dir with its file paths set; an exit code when the folder does not exist
// (a mistyped folder would otherwise pass as an empty project).
[[nodiscard]] std::optional<int> openProject(const QString &dir, CliOutput &output, ProjectState &project);
// Compiles the project's images into its bin folder; an exit code when that fails.
[[nodiscard]] std::optional<int> compileProject(const QString &projectDir, CliOutput &output);
// A line for the reader while a command runs: at once through output.progress when set.
void progress(CliOutput &output, const QString &line);

int messagesCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int checkCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int compileCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int edsCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int ioddCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int mapCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int jobCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
int updateCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output);
} // namespace Cli
