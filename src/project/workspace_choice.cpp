// SPDX-License-Identifier: MIT
#include "project/workspace_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// The install rules pass where the data and the updater go, relative to the executables' folder.
#ifndef TESSARO_DATA_FROM_BIN
#define TESSARO_DATA_FROM_BIN "../share/tessaro"
#endif
#ifndef TESSARO_UPDATER_FROM_BIN
// These are relative to the executables' folder. With the executable in /usr/bin, this gives
// /usr/libexec/tessaro.
#define TESSARO_UPDATER_FROM_BIN "../libexec/tessaro"
#endif

namespace {

// The relative text is resolved against exeDir, and cleanPath folds the "..". For example,
// "/opt/t/bin" with "../share/tessaro" gives "/opt/t/share/tessaro".
QString besideExe(const QString &exeDir, const char *relative)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(exeDir).absoluteFilePath(QString::fromUtf8(relative))));
}

// The default files of one workspace folder and their bytes.
struct DefaultFolder {
    QString target; // the workspace folder they go into
    // The file names in name order; seedWorkspace fills bytes with one entry per name.
    QStringList files;
    QHash<QString, QByteArray> bytes;
};

} // namespace

QString installedDefaultsDir(const QString &exeDir)
{
    // An empty exeDir would otherwise resolve against the current folder.
    if (exeDir.isEmpty())
        return {};
    const QString dir = besideExe(exeDir, TESSARO_DATA_FROM_BIN);
    // Only an existing folder marks the configurator as installed.
    return QFileInfo(dir).isDir() ? dir : QString();
}

QString installedUpdaterDir(const QString &exeDir)
{
    // This path is not checked for existence, unlike installedDefaultsDir.
    return besideExe(exeDir, TESSARO_UPDATER_FROM_BIN);
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

WorkspaceChoice chooseWorkspace(const WorkspacePlaces &places, const std::function<bool(const QString &)> &writable)
{
    // Computed once, because it decides both the workspace folder and the updater folder.
    const bool installed = !installedDefaultsDir(places.exeDir).isEmpty();
    WorkspaceChoice choice;
    if (!places.givenDir.isEmpty()) {
        choice.kind = WorkspaceKind::Given;
        choice.workspace = Workspace::at(places.givenDir);
    } else if (!installed && writable(places.exeDir)) {
        choice.kind = WorkspaceKind::ExeFolder;
        choice.workspace = Workspace::at(places.exeDir);
    } else {
        choice.kind = WorkspaceKind::PerUser;
        choice.workspace = Workspace::at(places.perUserDir);
    }
    // The updater folder does not depend on which workspace was chosen. Workspace::at is used here
    // only to normalise exeDir the same way.
    choice.workspace.Updater_Dir =
        installed ? installedUpdaterDir(places.exeDir) : Workspace::at(places.exeDir).Exe_Dir;
    return choice;
}

FileResult seedWorkspace(const Workspace &workspace, const QString &defaultsDir)
{
    // Read every default first, so that an unreadable one leaves the workspace as it was.
    const std::pair<QString, QString> folders[] = {
        {u"MASTER"_s, workspace.Master_Dir}, {u"LANGUAGE"_s, workspace.Language_Dir}, {u"IODD"_s, workspace.IODD_Dir}};
    std::vector<DefaultFolder> defaults;
    for (const auto &[name, target] : folders) {
        // With no defaults, the defaults list stays empty, so the steps below only create the
        // folders.
        if (defaultsDir.isEmpty()) // not installed: only the folders are made
            break;
        DefaultFolder folder{target, {}, {}};
        const QDir source(joinPath(defaultsDir, name));
        // Only plain files are listed, in name order, so subfolders of a defaults folder are not
        // copied.
        folder.files = source.entryList(QDir::Files, QDir::Name);
        for (const QString &file : std::as_const(folder.files)) {
            QByteArray bytes;
            const FileResult read = readWholeFile(source.filePath(file), bytes);
            if (!read.ok)
                return {false, u"%1: %2"_s.arg(QDir::toNativeSeparators(source.filePath(file)), read.error)};
            folder.bytes.insert(file, bytes);
        }
        defaults.push_back(std::move(folder));
    }
    // mkpath creates Exe_Dir together with its parents. After that, createFolders' single-level
    // mkdir calls can succeed.
    if (!QDir().mkpath(workspace.Exe_Dir) || !workspace.createFolders())
        return {false, u"%1: the workspace's folders cannot be created"_s.arg(workspace.Exe_Dir)};
    for (const DefaultFolder &folder : defaults) {
        // The lambda hands back the bytes read earlier, so no default file is read twice.
        // EmptyFile::Keep leaves a user's empty file in place.
        const FileResult seeded = seedFolder(
            folder.target, folder.files, [&folder](const QString &file) { return folder.bytes.value(file); },
            EmptyFile::Keep);
        if (!seeded.ok)
            return seeded;
    }
    return {};
}
