// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "project/project.h"
#include "update/image_compiler.h"


using namespace Qt::StringLiterals;

// Opens the project through openProject, compiles its files into images and only then writes them.
// std::nullopt means every step passed. Each failure has already been printed by failure, so
// callers just pass on the code.
std::optional<int> Cli::compileProject(const QString &projectDir, CliOutput &output)
{
    ProjectState project;
    if (const std::optional<int> stop = openProject(projectDir, output, project))
        return stop;

    // Write_Images is reached only after a successful compile, so a compile error leaves the bin
    // folder as this function found it.
    const CompileResult compiled = Compile_Images(project.files);
    if (!compiled.ok())
        return failure(output, compiled.error);
    const FileResult written = Write_Images(project.Project_Dir, compiled.images);
    if (!written.ok)
        return failure(output, written.error);
    return std::nullopt;
}

// compile PROJECT_DIR: the project's two memory images into PROJECT_DIR/bin.
int Cli::compileCommand(const Workspace &, const QStringList &arguments, CliOutput &output)
{
    if (arguments.size() != 1)
        return usageError(output, u"compile takes one argument, the project folder"_s);
    // The absent optional becomes ExitOk.
    return compileProject(arguments.constFirst(), output).value_or(ExitOk);
}
