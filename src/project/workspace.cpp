// SPDX-License-Identifier: MIT
#include "project/workspace.h"

#include "common/file_io.h"
#include "platform/executable_names.h"

#include <QDir>

using namespace Qt::StringLiterals;

Workspace Workspace::at(const QString &exeDir)
{
    // Separators are made native before the trailing ones are stripped. For example, "/opt/t//"
    // becomes "/opt/t". The loop stops at one character, so a root "/" is kept.
    QString dir = QDir::toNativeSeparators(exeDir);
    while (dir.size() > 1 && dir.endsWith(QDir::separator()))
        dir.chop(1);
    Workspace workspace;
    workspace.Exe_Dir = dir;
    workspace.Master_Dir = joinPath(dir, u"MASTER"_s);
    workspace.Projects_Dir = joinPath(dir, u"PROJECTS"_s);
    workspace.Language_Dir = joinPath(dir, u"LANGUAGE"_s);
    workspace.IODD_Dir = joinPath(dir, u"IODD"_s);
    // This default is kept only when chooseWorkspace does not set an installed updater folder.
    workspace.Updater_Dir = dir;
    return workspace;
}

bool Workspace::createFolders() const
{
    bool all = true;
    for (const QString &folder : {Master_Dir, Projects_Dir, Language_Dir, IODD_Dir}) {
        // Folders that already exist are left alone. mkdir makes one level only, so Exe_Dir must
        // already exist. A failure does not stop the remaining folders from being tried.
        if (!QDir(folder).exists() && !QDir().mkdir(folder))
            all = false;
    }
    return all;
}

QString Workspace::settingsFile() const
{
    return joinPath(Exe_Dir, u"Tessaro.xml"_s);
}

QString Workspace::updaterProgram() const
{
    return joinPath(Updater_Dir, updaterProgramName());
}

QString Workspace::updateJobFile() const
{
    return joinPath(Exe_Dir, u"Ethernet_Update.xml"_s);
}
