// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "common/conversions.h"
#include "common/file_io.h"
#include "update/update_job.h"

#include "common/problem_texts.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// job PROJECT_DIR --ip A.B.C.D [--what all|firmware|config] [--no-read-back]: the update job
// beside the executable, as the update form writes it; no ping, no updater.
int Cli::jobCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    QString projectDir;
    QString address;
    bool addressGiven = false;
    UpdateJob job;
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
                job.option = int(UpdateWhat::FirmwareAndConfiguration);
            } else if (value == u"firmware"_s) {
                job.option = int(UpdateWhat::Firmware);
            } else if (value == u"config"_s) {
                job.option = int(UpdateWhat::Configuration);
            } else {
                return usageError(output, u"--what takes all, firmware or config, not %1"_s.arg(value));
            }
        } else if (argument == u"--no-read-back"_s) {
            job.readBack = false;
        } else if (argument.startsWith(u'-') || !projectDir.isEmpty()) {
            return usageError(output, u"job: unexpected argument %1"_s.arg(argument));
        } else {
            projectDir = argument;
        }
    }
    if (projectDir.isEmpty() || !addressGiven)
        return usageError(output, u"job takes the project folder and --ip A.B.C.D"_s);

    const IpAddressParts parts = Split_IP_Address(address);
    if (!parts.valid)
        return failure(output, u"%1: not an IP address of four numbers 0 to 255"_s.arg(address));
    if (!QFileInfo(projectDir).isDir())
        return failure(output, u"%1: the project folder does not exist"_s.arg(projectDir));
    // The form joins its four edits, which hold the parts; the job names the device the same way.
    job.address = QStringList(parts.parts.begin(), parts.parts.end()).join(u'.');

    const QString project = QDir::toNativeSeparators(QFileInfo(projectDir).absoluteFilePath());
    const QString path = workspace.updateJobFile();
    const FileResult written = writeFileAtomically(
        path, Compile_XML_Parameter_New_Boot(job, workspace.Master_Dir, project));
    if (!written.ok)
        return failure(output, Problem::unwritable(path, written.error));
    return ExitOk;
}
