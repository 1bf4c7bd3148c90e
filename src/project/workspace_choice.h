// SPDX-License-Identifier: MIT
// Where the configurator keeps its workspace: beside the executable when that folder is the
// user's (a build folder, a folder copied by hand), else in the user's own data folder, seeded
// from the defaults an installed configurator ships.
#pragma once

#include "common/file_io.h"
#include "project/workspace.h"

#include <functional>

// The folders the workspace can be in.
struct WorkspacePlaces {
    QString exeDir;     // the executable's folder
    QString givenDir;   // a workspace named on the command line; empty when none
    QString perUserDir; // the user's own data folder for the configurator
};

enum class WorkspaceKind { Given, ExeFolder, PerUser };

struct WorkspaceChoice {
    Workspace workspace;
    WorkspaceKind kind = WorkspaceKind::ExeFolder;
};

// The default workspace files of an installed configurator (its data folder, found from the
// executable's folder as the install rules lay it out); empty when exeDir has none.
[[nodiscard]] QString installedDefaultsDir(const QString &exeDir);

// The folder an installed configurator keeps the updater in.
[[nodiscard]] QString installedUpdaterDir(const QString &exeDir);

// True when folder is an existing folder in which this user may create files.
[[nodiscard]] bool isWritableFolder(const QString &folder);

// The given folder when there is one; else the executable's folder when it is writable and not
// an installed configurator's (whose folder belongs to the package manager); else the per-user
// folder. The updater is beside the executable, or in the installed updater folder.
[[nodiscard]] WorkspaceChoice chooseWorkspace(const WorkspacePlaces &places,
                                              const std::function<bool(const QString &)> &writable = isWritableFolder);

// Makes the workspace's folders (with its parents) and copies each file of the defaults'
// MASTER, LANGUAGE and IODD folders into the same folder of the workspace where no entry of
// that name exists: a user's file, even an empty one, is never replaced. A default file that
// cannot be read stops the seeding before anything is written; reports the first failure.
[[nodiscard]] FileResult seedWorkspace(const Workspace &workspace, const QString &defaultsDir);
