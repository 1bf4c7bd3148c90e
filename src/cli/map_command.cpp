// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "analysis/map_svg.h"
#include "analysis/project_check.h"
#include "common/file_io.h"
#include "common/problem_texts.h"
#include "project/project.h"


using namespace Qt::StringLiterals;

// map PROJECT_DIR --svg FILE: the picture of where the project's rows put their bytes.
int Cli::mapCommand(const Workspace &, const QStringList &arguments, CliOutput &output)
{
    // The form is fixed: exactly three arguments with --svg second, so "--svg FILE PROJECT_DIR" is
    // a usage error.
    if (arguments.size() != 3 || arguments.at(1) != u"--svg"_s)
        return usageError(output, u"map needs PROJECT_DIR --svg FILE"_s);

    ProjectState project;
    if (const std::optional<int> stop = openProject(arguments.at(0), output, project))
        return *stop;

    const QString path = arguments.at(2);
    // The path is refused before the project is checked, so the map can never replace a file it is
    // drawn from.
    if (isProjectFile(project.files, path))
        return failure(output, Problem::inFile(path, u"it is one of the project's own files; the map is not "
                                                     u"written over it"_s));
    // The map is drawn from the check's result, so a project that cannot be checked gives no file
    // at all.
    const ProjectCheckResult result = checkProject(project.files);
    if (!result.ok())
        return failure(output, result.error);
    // The write goes through a temporary file, so a failed write leaves any earlier map at that
    // path unchanged.
    if (const FileResult written = writeFileAtomically(path, mapSvg(result.check)); !written.ok)
        return failure(output, Problem::unwritable(path, written.error));
    return ExitOk;
}
