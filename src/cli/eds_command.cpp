// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "common/problem_texts.h"
#include "project/project.h"
#include "devicefiles/eds_project.h"


using namespace Qt::StringLiterals;

// eds PROJECT_DIR OUTPUT_FILE: the project's data sheet, written only when it could be made whole.
int Cli::edsCommand(const Workspace &, const QStringList &arguments, CliOutput &output)
{
    if (arguments.size() != 2)
        return usageError(output, u"eds needs PROJECT_DIR and OUTPUT_FILE"_s);

    ProjectState project;
    // openProject has already printed why the folder cannot be used, so its code is returned as
    // is.
    if (const std::optional<int> stop = openProject(arguments.at(0), output, project))
        return *stop;

    // This is checked before the data sheet is made, so an output path that names one of the
    // project's files fails without doing the work and without touching that file.
    if (isProjectFile(project.files, arguments.at(1)))
        return failure(output, Problem::edsOverProjectFile(arguments.at(1)));
    // now() takes SOURCE_DATE_EPOCH when it is set, so the date put in the sheet can be fixed from
    // outside.
    const EdsResult eds = Make_EDS(project.files, now());
    if (!eds.ok())
        return failure(output, eds.error);
    // writeEdsFile reports through its text: empty means the file was written.
    const QString error = writeEdsFile(arguments.at(1), eds.bytes);
    if (!error.isEmpty())
        return failure(output, error);
    return ExitOk;
}
