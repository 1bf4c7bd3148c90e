// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "project/project.h"
#include "devicefiles/iodd_generator.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

int Cli::ioddCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    if (arguments.size() != 2)
        return usageError(output, u"iodd takes a project folder and an output folder"_s);
    // The folder is cleaned and given native separators before it is checked and shown, so
    // "proj/sub/../x/" is opened and reported as "proj/x".
    const QString projectDir = QDir::toNativeSeparators(QDir::cleanPath(arguments.at(0)));
    if (!QFileInfo(projectDir).isDir())
        return failure(output, u"%1: the project folder does not exist"_s.arg(projectDir));

    // Unlike eds and map, this sets up the project by hand instead of through openProject, with
    // the same folder check just above.
    ProjectState project;
    project.Project_Dir = projectDir;
    project.Set_Files();
    const QString outputFolder = QDir::toNativeSeparators(QDir::cleanPath(arguments.at(1)));
    // The output folder is not checked here; generateIodd receives it cleaned, with the
    // workspace's IODD folder and the current time.
    const IoddGeneration generation = generateIodd(project.files, workspace.IODD_Dir, outputFolder, now());
    if (!generation.ok)
        return failure(output, generation.error);
    return ExitOk;
}
