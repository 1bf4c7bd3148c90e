// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "analysis/project_check.h"

#include "project/project.h"
#include "project/settings.h"
#include "messages/messages.h"
#include "common/conversions.h"
#include "params/par_gen.h"
#include "tables/canopen_tables.h"
#include "tables/iolink_slave_tables.h"
#include "tables/table_engine.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The advisory warnings of a project whose rules all hold, one line each in file and row
// order; ExitWarnings for strict when there are any, else ExitOk.
int printWarnings(const ProjectFiles &files, bool strict, CliOutput &output)
{
    const ProjectCheckResult result = checkProject(files);
    if (!result.ok())
        return Cli::failure(output, result.error);
    for (const CheckWarning &warning : result.check.warnings)
        output.out += warningLine(warning).toUtf8() + '\n';
    return strict && !result.check.warnings.isEmpty() ? Cli::ExitWarnings : Cli::ExitOk;
}

} // namespace

// Checks the project's files as the forms' OK buttons do, in the order of the steps, stopping at
// the first broken rule; with --warnings, a project that keeps every rule is then checked for
// layouts the rules accept but that are likely mistakes. Never changes a file.
int Cli::checkCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    QStringList rest = arguments;
    const bool warnings = rest.removeAll(u"--warnings"_s) > 0;
    const bool strict = rest.removeAll(u"--strict"_s) > 0;
    if (strict && !warnings)
        return usageError(output, u"--strict goes with --warnings"_s);
    if (rest.size() != 1 || rest.constFirst().startsWith(u'-'))
        return usageError(output, u"check takes one project folder"_s);
    const QString projectDir = rest.constFirst();
    if (!QFileInfo(projectDir).isDir())
        return failure(output, u"%1 is not a project folder"_s.arg(projectDir));

    Messages messages;
    const QString language = readSettingsFile(workspace.settingsFile()).data.Language_Name;
    (void)Load_Language(messages, workspace.Language_Dir, language);

    ProjectState project;
    project.Project_Dir = QFileInfo(projectDir).absoluteFilePath();
    project.Set_Files();

    // A missing ParGen.xml is checked as the defaults the form would show.
    const ParGenReadResult parGen = readParGenFile(project.files.File_ParGen);
    if (!parGen.ok())
        return failure(output, parGen.error);
    if (const std::optional<ParGenCheckFailure> broken = Controllo_Dati(parGen.data.values)) {
        output.out += messages[broken->message].toUtf8() + '\n';
        return ExitFailed;
    }

    // IOLink_Slave.xml as its dialog loads it; a missing file is empty tables. A list longer
    // than its table would be cut by the dialog, so it is refused here.
    const IOLinkSlaveReadResult ioLink = readTableFile<IOLinkSlaveFile>(project.files.File_IOLink_Slave);
    if (!ioLink.ok())
        return failure(output, ioLink.error);
    const IOLinkTables tables = ioLinkTablesFrom(ioLink.data);
    if (const std::optional<TableCheckFailure> broken = Controllo_dati(tables, messages, Get_Decimal_Separator())) {
        output.out += broken->text.toUtf8() + '\n';
        return ExitFailed;
    }

    // The CANopen files in the order of the steps, each as its dialog loads it, refused as above.
    for (const CanopenDocument *document : {&sdoServerDocument(), &sdoClientDocument(), &pdoDocument()}) {
        const CanopenLoad load = document->load(project.files.*document->path);
        if (!load.outcome.ok())
            return failure(output, load.outcome.error);
        if (const std::optional<TableCheckFailure> broken = Controllo_dati(document->tables, load.grids, messages)) {
            output.out += broken->text.toUtf8() + '\n';
            return ExitFailed;
        }
    }
    return warnings ? printWarnings(project.files, strict, output) : ExitOk;
}
