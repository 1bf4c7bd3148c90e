// SPDX-License-Identifier: MIT
// The configurator's own sentences for what went wrong with a file, in one place, so that a
// form, the main window and the command-line tool word the same problem the same way.
// file is the path of a file read from disk, or its usual name for bytes read elsewhere. Every
// sentence begins with the file's name; a path's folder follows on a second line, "Folder: ...".
#pragma once

#include <QString>

namespace Problem {

// "name: sentence", then "Folder: folder" on a line of its own when file is a path: the name is
// what the user looks for, the folder where. Every sentence below is built on it; a sentence of
// another subsystem about a file can be too.
[[nodiscard]] QString inFile(const QString &file, const QString &sentence);

// "file: the file does not exist"
[[nodiscard]] QString notFound(const QString &file);
// "file: the file cannot be read: reason" (reason: the system's)
[[nodiscard]] QString unreadable(const QString &file, const QString &reason);
// "file: not well-formed XML, line 3, column 14: reason" (reason: why the parser stopped there)
[[nodiscard]] QString malformedXml(const QString &file, int line, int column, const QString &reason);
// "file: the document has no root element"
[[nodiscard]] QString noRootElement(const QString &file);
// "file: the element list is missing under parent"
[[nodiscard]] QString listMissing(const QString &file, const QString &list, const QString &parent);
// "file: the element list holds count rows, more than the capacity its table takes"
[[nodiscard]] QString tooManyRows(const QString &file, const QString &list, qsizetype count, int capacity);
// "file: the text cannot be decoded: reason" (reason: which encoding failed)
[[nodiscard]] QString undecodable(const QString &file, const QString &reason);
// "file: it is one of the project's own files; the data sheet is not written over it"
[[nodiscard]] QString edsOverProjectFile(const QString &file);
// "file: the file cannot be written: reason"
[[nodiscard]] QString unwritable(const QString &file, const QString &reason);
// "file: the updater programme is not there; the device is not updated"
[[nodiscard]] QString updaterMissing(const QString &file);
// "file: the firmware file does not exist; the updater will not find it. Start the update anyway?"
[[nodiscard]] QString firmwareMissing(const QString &file);

// What the configurator does about a problem, appended to its sentence.
[[nodiscard]] QString settingsReplacedByDefaults(const QString &problem);
[[nodiscard]] QString languageReplacedByBuiltIn(const QString &problem);
[[nodiscard]] QString parametersReplacedByDefaults(const QString &problem);
[[nodiscard]] QString tablesReplacedByEmpty(const QString &problem);
[[nodiscard]] QString rowsNotLoaded(const QString &problem);

} // namespace Problem
