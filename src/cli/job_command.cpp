// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "common/conversions.h"
#include "common/file_io.h"
#include "common/problem_texts.h"
#include "update/update_job.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// Reads the arguments in any order: --ip and --what consume the next argument, --no-read-back is a
// flag, and one bare word is the project folder. A repeated option keeps its last value, and
// options not given leave parsed.job's defaults. Usage mistakes give ExitUsage, a bad address or a
// missing folder gives ExitFailed, and std::nullopt means parsed is complete.
std::optional<int> Cli::readJobArguments(const QString &command, const QStringList &arguments, CliOutput &output,
                                         JobArguments &parsed)
{
    // This is kept apart from the address text, so "--ip" with an empty value counts as given and
    // then fails below as an invalid address.
    bool addressGiven = false;
    QString address;
    QStringList rest = arguments;
    while (!rest.isEmpty()) {
        const QString argument = rest.takeFirst();
        if (argument == u"--ip"_s || argument == u"--what"_s) {
            if (rest.isEmpty())
                return usageError(output, u"%1 needs a value"_s.arg(argument));
            const QString value = rest.takeFirst();
            if (argument == u"--ip"_s) {
                address = value;
                addressGiven = true;
            } else if (value == u"all"_s) {
                parsed.job.option = int(UpdateWhat::FirmwareAndConfiguration);
            } else if (value == u"firmware"_s) {
                parsed.job.option = int(UpdateWhat::Firmware);
            } else if (value == u"config"_s) {
                parsed.job.option = int(UpdateWhat::Configuration);
            } else {
                return usageError(output, u"--what takes all, firmware or config, not %1"_s.arg(value));
            }
        } else if (argument == u"--no-read-back"_s) {
            parsed.job.readBack = false;
        } else if (argument.startsWith(u'-') || !parsed.projectDir.isEmpty()) {
            // A second bare word, or any unknown word starting with '-', is refused, so a folder
            // whose name begins with '-' cannot be named.
            return usageError(output, u"%1: unexpected argument %2"_s.arg(command, argument));
        } else {
            parsed.projectDir = argument;
        }
    }
    // This is checked after the loop, so the folder and --ip may come in either order.
    if (parsed.projectDir.isEmpty() || !addressGiven)
        return usageError(output, u"%1 takes the project folder and --ip A.B.C.D"_s.arg(command));

    // The address is checked before the folder, so when both are wrong only the address is
    // reported. The job gets the four parts joined by dots, not the text as typed.
    const IpAddressParts parts = Split_IP_Address(address);
    if (!parts.valid)
        return failure(output, u"%1: not an IP address of four numbers 0 to 255"_s.arg(address));
    if (!QFileInfo(parsed.projectDir).isDir())
        return failure(output, u"%1: the project folder does not exist"_s.arg(parsed.projectDir));
    // The form joins its four edits, which hold the parts; the job names the device the same way.
    parsed.job.address = QStringList(parts.parts.begin(), parts.parts.end()).join(u'.');
    return std::nullopt;
}

std::optional<int> Cli::writeJob(const Workspace &workspace, const JobArguments &parsed, CliOutput &output)
{
    // The folder is stored absolute, so a relative folder such as "proj" is resolved against the
    // current directory at this moment.
    const QString project = QDir::toNativeSeparators(QFileInfo(parsed.projectDir).absoluteFilePath());
    const QString path = workspace.updateJobFile();
    // The atomic write keeps any earlier job file whole when the new one cannot be written.
    const FileResult written = writeFileAtomically(
        path, Compile_XML_Parameter_New_Boot(parsed.job, workspace.Master_Dir, project));
    if (!written.ok)
        return failure(output, Problem::unwritable(path, written.error));
    return std::nullopt;
}

// job PROJECT_DIR --ip A.B.C.D [--what all|firmware|config] [--no-read-back]: the update job
// beside the executable, as the update form writes it; no ping, no updater.
int Cli::jobCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    JobArguments parsed;
    if (const std::optional<int> stop = readJobArguments(u"job"_s, arguments, output, parsed))
        return *stop;
    return writeJob(workspace, parsed, output).value_or(ExitOk);
}
