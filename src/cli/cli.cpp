// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/commands.h"
#include "project/identity.h"

#include <QFileInfo>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

// This is UTF-8 bytes, written to out for --help and to err after every usage error.
const QByteArray Usage =
    "Usage: tessaro-cli [--workspace DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  messages [LANGUAGE]             print the message catalogue of LANGUAGE (default English)\n"
    "                                  as a language file: one line STR<n> = \xC2\xB6<text>\xC2\xB6 per entry\n"
    "  check PROJECT_DIR               check the project's files as the forms' OK buttons do; print\n"
    "                                  the first broken rule on stdout and exit 1, or print nothing\n"
    "                                  and exit 0\n"
    "  check PROJECT_DIR --warnings [--strict]\n"
    "                                  after the checks above, print every warning about a layout\n"
    "                                  the tables accept but that is likely a mistake, one line\n"
    "                                  each; exit 0, or 3 with --strict when there are warnings\n"
    "  map PROJECT_DIR --svg FILE      write the map of the data memory as an SVG picture\n"
    "  compile PROJECT_DIR             write the memory images PROJECT_DIR/bin/bank1.bin and\n"
    "                                  bank2.bin\n"
    "  eds PROJECT_DIR OUTPUT_FILE     write the project's CANopen EDS file\n"
    "  iodd PROJECT_DIR OUTPUT_FOLDER  write the project's IODD into the workspace's IODD folder\n"
    "                                  and its archive into OUTPUT_FOLDER\n"
    "  job PROJECT_DIR --ip A.B.C.D [--what all|firmware|config] [--no-read-back]\n"
    "                                  write the workspace's update job Ethernet_Update.xml as\n"
    "                                  the update form does (default: all, read back on); no\n"
    "                                  ping, nothing started\n"
    "  update PROJECT_DIR --ip A.B.C.D [--what all|firmware|config] [--no-read-back]\n"
    "                                  compile the images, ping the device, write the update job\n"
    "                                  and write the device over Ethernet (progress on stderr)\n"
    "\n"
    "Options:\n"
    "  --workspace DIR                 the configurator's folder (holding LANGUAGE, PROJECTS, IODD);\n"
    "                                  default: the folder of this programme, or the user's own\n"
    "                                  workspace when that folder is not writable or installed\n"
    "  -h, --help                      show this text\n"
    "  --version                       show the software code and version\n"
    "\n"
    "Exit codes: 0 done, 1 failed (the reason on stderr; check prints the broken rule on stdout),\n"
    "2 usage error, 3 warnings found (check --warnings --strict).\n"
    "SOURCE_DATE_EPOCH, when set, is taken as the current time for every date written.\n";

using Command = int (*)(const Workspace &, const QStringList &, CliOutput &);

struct NamedCommand {
    const char16_t *name;
    Command run;
};

// The command word is looked up by exact, case-sensitive match on these names.
constexpr NamedCommand Commands[] = {
    {u"messages", Cli::messagesCommand}, {u"check", Cli::checkCommand}, {u"compile", Cli::compileCommand},
    {u"eds", Cli::edsCommand},           {u"iodd", Cli::ioddCommand},       {u"job", Cli::jobCommand},
    {u"update", Cli::updateCommand},
    {u"map", Cli::mapCommand},
};

} // namespace

// The reason, a blank line, then the full usage text, all on err.
int Cli::usageError(CliOutput &output, const QString &why)
{
    output.err += "tessaro-cli: " + why.toUtf8() + "\n\n" + Usage;
    return ExitUsage;
}

// Only the one-line reason is printed, without the usage text.
int Cli::failure(CliOutput &output, const QString &why)
{
    output.err += "tessaro-cli: " + why.toUtf8() + "\n";
    return ExitFailed;
}

// nullopt means the caller goes on; otherwise it holds the exit code. Project_Dir is set even when
// the folder is missing, and Set_Files runs only for an existing folder.
std::optional<int> Cli::openProject(const QString &dir, CliOutput &output, ProjectState &project)
{
    project.Project_Dir = dir;
    if (!QFileInfo(dir).isDir())
        return failure(output, u"%1: the project folder does not exist"_s.arg(dir));
    project.Set_Files();
    return std::nullopt;
}

std::optional<qint64> Cli::sourceDateEpoch(const QString &text)
{
    // Decimal digits only (no sign, no blanks, no hexadecimal), up to 9999-12-31 23:59:59 UTC.
    constexpr qint64 LastSecond = 253402300799;
    // LastSecond has 12 digits, so longer text can never be valid. Keeping to 12 digits also keeps
    // toLongLong far from overflow. For example, "253402300800" passes this test and the digit
    // test, then is refused below.
    if (text.isEmpty() || text.size() > 12)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    const qint64 seconds = text.toLongLong();
    if (seconds > LastSecond)
        return std::nullopt;
    return seconds;
}

// A valid SOURCE_DATE_EPOCH gives a UTC time. Unset, empty or invalid values give the current
// local time. Within runCli an invalid non-empty value has already ended the run before any
// command.
QDateTime Cli::now()
{
    if (const std::optional<qint64> epoch = sourceDateEpoch(qEnvironmentVariable("SOURCE_DATE_EPOCH")))
        return QDateTime::fromSecsSinceEpoch(*epoch, QTimeZone::utc());
    return QDateTime::currentDateTime();
}

// The fixed folder is wrapped in a lambda that is used only during this call, so the reference to
// it stays valid.
int runCli(const QStringList &arguments, const QString &defaultWorkspace, CliOutput &output)
{
    return runCli(arguments, [&defaultWorkspace] { return defaultWorkspace; }, output);
}

// For example, "--workspace /w check p" sets the workspace to /w, runs check and passes it ["p"].
int runCli(const QStringList &arguments, const std::function<QString()> &defaultWorkspace, CliOutput &output)
{
    QString workspaceDir;
    bool workspaceGiven = false;
    QStringList rest = arguments;
    // Options are read only before the command word. Words after it, dashes included, go to the
    // command untouched.
    while (!rest.isEmpty() && rest.constFirst().startsWith(u'-')) {
        const QString option = rest.takeFirst();
        // --help and --version answer at once, so words after them are never checked.
        if (option == u"--help"_s || option == u"-h"_s) {
            output.out += Usage;
            return Cli::ExitOk;
        }
        if (option == u"--version"_s) {
            output.out += Identity::VersionText.toUtf8() + '\n';
            return Cli::ExitOk;
        }
        if (option == u"--workspace"_s) {
            if (rest.isEmpty())
                return Cli::usageError(output, u"--workspace needs a folder"_s);
            // When --workspace is repeated, the last folder wins.
            workspaceDir = rest.takeFirst();
            workspaceGiven = true;
            continue;
        }
        return Cli::usageError(output, u"unknown option %1"_s.arg(option));
    }
    if (rest.isEmpty())
        return Cli::usageError(output, u"no command given"_s);
    // A date that cannot be written as one would give files with nonsense names and dates.
    if (const QString epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH");
        !epoch.isEmpty() && !Cli::sourceDateEpoch(epoch)) {
        // Only a set, non-empty value is checked; empty counts as unset, as it does in now().
        return Cli::usageError(output, u"SOURCE_DATE_EPOCH is \"%1\": it must be a whole number of seconds "
                                       u"since 1970-01-01 00:00 UTC, at most 253402300799 (the end of 9999)"_s
                                           .arg(epoch));
    }

    // defaultWorkspace is called only when no --workspace was given, so its lookup is skipped
    // otherwise.
    const Workspace workspace = Workspace::at(workspaceGiven ? workspaceDir : defaultWorkspace());
    const QString command = rest.takeFirst();
    for (const NamedCommand &named : Commands) {
        if (command == QStringView(named.name))
            return named.run(workspace, rest, output);
    }
    // An unknown command word is a usage error, not a failure, so the usage text follows the
    // reason.
    return Cli::usageError(output, u"unknown command %1"_s.arg(command));
}
