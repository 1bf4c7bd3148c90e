// SPDX-License-Identifier: MIT
#include "project/project.h"

#include "common/file_io.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

void ProjectState::Set_Files()
{
    if (Project_Dir.isEmpty()) { // no project: no file a step could write by mistake
        files = {};
        return;
    }
    files.File_ParGen = joinPath(Project_Dir, ParGenFileName.toString());
    files.File_IOLink_Slave = joinPath(Project_Dir, IOLinkSlaveFileName.toString());
    files.File_SDO_Server = joinPath(Project_Dir, SdoServerFileName.toString());
    files.File_SDO_Client = joinPath(Project_Dir, SdoClientFileName.toString());
    files.File_PDO = joinPath(Project_Dir, PdoFileName.toString());
}

bool isProjectFile(const ProjectFiles &files, const QString &path)
{
    const QFileInfo target(path);
    // Windows file names ignore letter case; its paths are the ones with backslashes.
    const Qt::CaseSensitivity sensitivity = QDir::separator() == u'/' ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const QString &file : {files.File_ParGen, files.File_IOLink_Slave, files.File_SDO_Server,
                                files.File_SDO_Client, files.File_PDO}) {
        if (file.isEmpty())
            continue;
        const QFileInfo own(file);
        const bool same = own.exists() && target.exists()
            ? own.canonicalFilePath() == target.canonicalFilePath()
            : QDir::cleanPath(own.absoluteFilePath()).compare(QDir::cleanPath(target.absoluteFilePath()), sensitivity) == 0;
        if (same)
            return true;
    }
    return false;
}

bool isSafeProjectName(const QString &name)
{
    return isPlainFileName(name);
}

QString existingProjectDir(const QString &projectsDir, const QString &name)
{
    if (!isSafeProjectName(name))
        return {};
    const QString dir = joinPath(projectsDir, name);
    return QFileInfo(dir).isDir() ? dir : QString();
}

int createProjectFolders(const QString &projectsDir, const QString &name)
{
    if (name.isEmpty())
        return 107;
    // A new project gets only a name that its folder can keep on every desktop: a name of
    // blanks alone, or one ending in a blank, would give a folder no one can see in a list.
    if (!isSafeProjectName(name) || !isPortableFolderName(name))
        return 105;
    const QString dir = joinPath(projectsDir, name);
    if (QFileInfo::exists(dir))
        return 106;
    if (!QDir(projectsDir).mkdir(name))
        return 105;
    QDir(dir).mkdir(u"bin"_s); // the images are written into it later; its failure is not fatal
    return 0;
}

QStringList Load_Existing_Configuration(const QString &projectsDir)
{
    QStringList names;
    QDirIterator entries(projectsDir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    // The file system's order is no visible order on Linux: the list reads alphabetically in
    // the user's language, letter case aside and numbers by value ("Plant 9" before "Plant 10").
    // Names equal but for case keep one fixed order, so the list does not change between showings.
    QCollator byName;
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    byName.setNumericMode(true);
    QCollator byCase;
    byCase.setNumericMode(true);
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        if (const int order = byName.compare(a, b); order != 0)
            return order < 0;
        if (const int order = byCase.compare(a, b); order != 0)
            return order < 0;
        return a < b;
    });
    return names;
}

int Search_Open_Conf(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
