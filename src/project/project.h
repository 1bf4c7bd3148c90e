// SPDX-License-Identifier: MIT
// Projects: one folder per configuration under PROJECTS, with a bin folder for the images.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The names of the project's files in its folder; a file read from bytes is named by these.
inline constexpr QStringView ParGenFileName = u"ParGen.xml";
inline constexpr QStringView IOLinkSlaveFileName = u"IOLink_Slave.xml";
inline constexpr QStringView SdoServerFileName = u"SDO_Server_CANopen.xml";
inline constexpr QStringView SdoClientFileName = u"SDO_Client_CANopen.xml";
inline constexpr QStringView PdoFileName = u"PDO_CANopen.xml";

// Paths of the open project's files.
struct ProjectFiles {
    QString File_ParGen;
    QString File_IOLink_Slave;
    QString File_SDO_Server;
    QString File_SDO_Client;
    QString File_PDO;
};

// True when path names one of the five project files (the same file through another spelling
// or a link too): an output written there would replace the project's own input.
[[nodiscard]] bool isProjectFile(const ProjectFiles &files, const QString &path);

// The open project; a project is open exactly when Project_Dir is not empty.
struct ProjectState {
    QString Project_Name;
    QString Project_Dir;
    ProjectFiles files;

    [[nodiscard]] bool isOpen() const { return !Project_Dir.isEmpty(); }
    // Recomputes the file paths from Project_Dir.
    void Set_Files();
};

// A name that stays inside PROJECTS: no path separator, not "." or "..", no NUL.
[[nodiscard]] bool isSafeProjectName(const QString &name);

// The folder of a project, or an empty text for an empty or unsafe name or a missing folder.
[[nodiscard]] QString existingProjectDir(const QString &projectsDir, const QString &name);

// Creates the project folder and its bin folder. Returns 0, or the message number of the
// refusal: 107 empty name, 106 folder exists, 105 name not usable as a folder (unsafe, or not
// a portable folder name: blanks only, a trailing blank or full stop, a control character...).
// A leading blank is kept as typed.
[[nodiscard]] int createProjectFolders(const QString &projectsDir, const QString &name);

// Names of the folders directly under PROJECTS, sorted by the default locale's collation,
// ignoring letter case, with numbers compared by value.
[[nodiscard]] QStringList Load_Existing_Configuration(const QString &projectsDir);

// Position of the first name equal to name ignoring letter case, or -1.
[[nodiscard]] int Search_Open_Conf(const QStringList &names, const QString &name);
