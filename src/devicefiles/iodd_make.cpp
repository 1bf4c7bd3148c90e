// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_make.h"

#include "widgets/prompter.h"
#include "devicefiles/iodd_generator.h"
#include "messages/messages.h"

#include <QFileInfo>

void Make_IODD(Prompter &prompter, const Messages &messages, const ProjectState &project,
               const Workspace &workspace, const QDateTime &now)
{
    const QString folder = prompter.pickFolder(project.Project_Dir);
    // An empty folder means the choice was cancelled, and nothing is written.
    if (folder.isEmpty())
        return;
    // The question is asked only when the archive for this date already exists in the chosen
    // folder.
    if (QFileInfo::exists(ioddArchivePath(folder, now.date())) && !prompter.askYesNo(messages[1505]))
        return;
    const IoddGeneration generation = generateIodd(project.files, workspace.IODD_Dir, folder, now);
    // Success shows nothing; only a failure reaches the user.
    if (!generation.ok)
        prompter.showError(generation.error);
}
