// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "platform/icmp_echo_client.h"
#include "update/device_ping.h"
#include "updater/udp_link.h"
#include "updater/updater.h"

using namespace Qt::StringLiterals;

namespace {

// Progress lines: every log line, and the bytes at each tenth of the way and at each stage.
class ProgressPrinter
{
public:
    // Keeps a reference to output, which must outlive the printer.
    explicit ProgressPrinter(CliOutput &output) : m_output(output) {}

    void progress(const UpdateProgress &progress)
    {
        // Progress is counted in tenths of the total: 250 of 1000 bytes gives 2. With no total the
        // tenth stays 0, so only a change of stage or operation prints.
        const qint64 tenth = progress.bytesTotal > 0 ? progress.bytesDone * 10 / progress.bytesTotal : 0;
        // An unchanged stage, operation and tenth print nothing, so many small steps within one
        // tenth give one line.
        if (progress.stage == m_stage && progress.operation == m_operation && tenth == m_tenth)
            return;
        m_stage = progress.stage;
        m_operation = progress.operation;
        m_tenth = tenth;
        Cli::progress(m_output, u"  %1 of %2 bytes, %3"_s.arg(progress.bytesDone)
                                     .arg(progress.bytesTotal)
                                     .arg(stageText(progress.stage)));
    }

    void log(const QString &line) { Cli::progress(m_output, line); }

private:
    CliOutput &m_output;
    UpdateStage m_stage = UpdateStage::Finished;
    int m_operation = -1;
    // For non-negative byte counts, -1 matches no computed tenth, so the first report always
    // prints.
    qint64 m_tenth = -1;
};

} // namespace

// Each line gets the "tessaro-cli: " prefix and a newline. With a progress sink it goes out at
// once; otherwise it waits in err with the other messages.
void Cli::progress(CliOutput &output, const QString &line)
{
    const QByteArray bytes = "tessaro-cli: " + line.toUtf8() + '\n';
    if (output.progress)
        output.progress(bytes);
    else
        output.err += bytes;
}

// update PROJECT_DIR --ip A.B.C.D [--what ...] [--no-read-back]: what the update step does, with
// the updater run in this process: compile, ping, write the job, transfer.
int Cli::updateCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    // The steps run in this order, and the first failure stops them: arguments, compile, ping, job
    // file, reading it back, opening the link, transfer. A device that does not answer the ping is
    // never sent a job.
    JobArguments parsed;
    if (const std::optional<int> stop = readJobArguments(u"update"_s, arguments, output, parsed))
        return *stop;
    if (const std::optional<int> stop = compileProject(parsed.projectDir, output))
        return *stop;

    IcmpEchoClient echo;
    SteadyPingPacer pacer;
    const PingResult ping = pingDevice(echo, parsed.job.address, pacer);
    // failed means the echo request could not be made at all; otherwise the device was asked and
    // did not answer.
    if (!ping.answered) {
        return failure(output, ping.failed ? u"%1: the echo request cannot be made: %2"_s.arg(parsed.job.address, ping.error)
                                           : u"%1: the device does not answer"_s.arg(parsed.job.address));
    }
    if (const std::optional<int> stop = writeJob(workspace, parsed, output))
        return *stop;

    // The transfer uses the job as read back from the file just written, not the values in parsed.
    const JobRead read = readUpdaterJob(workspace.updateJobFile());
    if (!read.ok)
        return failure(output, read.error);
    UdpLink link{QHostAddress(read.job.address)};
    QString error;
    if (!link.open(error))
        return failure(output, error);
    ProgressPrinter printer(output);
    UpdateCallbacks callbacks;
    // The lambdas capture printer by reference, and printer lives until this function returns.
    callbacks.progress = [&printer](const UpdateProgress &progress) { printer.progress(progress); };
    callbacks.log = [&printer](const QString &line) { printer.log(line); };
    const UpdateResult result = runUpdate(read.job, link, callbacks);
    if (!result.ok)
        return failure(output, u"the update failed: %1"_s.arg(result.message()));
    return ExitOk;
}
