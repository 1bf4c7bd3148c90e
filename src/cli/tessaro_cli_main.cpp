// SPDX-License-Identifier: MIT
#include "cli/cli.h"
#include "project/workspace_choice.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Writes bytes to stream and flushes it; false when any byte did not reach the system.
bool writeAll(std::FILE *stream, const QByteArray &bytes)
{
    const size_t size = size_t(bytes.size());
    const bool written = size == 0 || std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // The configurator's name, so that both programmes share the user's own workspace.
    QCoreApplication::setApplicationName(QStringLiteral("Tessaro"));
    CliOutput output;
    output.progress = [](const QByteArray &line) { (void)writeAll(stderr, line); };
    const QString exeDir = QCoreApplication::applicationDirPath();
    const auto defaultWorkspace = [&exeDir] {
        const WorkspaceChoice choice = chooseWorkspace(
            {exeDir, QString(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)});
        // A failure shows as the missing folder or file the command needs.
        if (choice.kind == WorkspaceKind::PerUser)
            static_cast<void>(seedWorkspace(choice.workspace, installedDefaultsDir(exeDir)));
        return choice.workspace.Exe_Dir;
    };
    int code = runCli(QCoreApplication::arguments().mid(1), defaultWorkspace, output);
    // A catalogue or usage text that did not reach its reader is a failure, not a success.
    errno = 0;
    if (!writeAll(stdout, output.out)) {
        const int error = errno;
        output.err += "tessaro-cli: the output cannot be written: ";
        output.err += error != 0 ? std::strerror(error) : "write error";
        output.err += '\n';
        code = code == 0 ? 1 : code;
    }
    (void)writeAll(stderr, output.err);
    return code;
}
