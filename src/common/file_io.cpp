// SPDX-License-Identifier: MIT
#include "common/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

// Also true for a link whose target is missing, which QFileInfo::exists alone reports as absent.
bool fileOrLinkExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// bytes is changed only on success; every failure returns a reason and leaves bytes as it was.
FileResult readWholeFile(const QString &path, QByteArray &bytes)
{
    const QFileInfo info(path);
    // A dangling link gets its own reason instead of the open error.
    if (!info.exists() && info.isSymLink())
        return {false, u"it is a link to a file that does not exist"_s};
    // Folders, devices and other non-regular entries are refused before opening; a missing file
    // falls through to the open error.
    if (info.exists() && !info.isFile())
        return {false, info.isDir() ? u"it is a folder"_s : u"it is not a regular file"_s};
    // A quick refusal by the recorded size, before any reading.
    if (info.size() > MaxReadBytes)
        return {false, u"it is larger than %1 MiB"_s.arg(MaxReadBytes / (1024 * 1024))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    // One byte over the limit tells a file that grew since it was looked at.
    QByteArray data = file.read(MaxReadBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    if (data.size() > MaxReadBytes)
        return {false, u"it is larger than %1 MiB"_s.arg(MaxReadBytes / (1024 * 1024))};
    bytes = std::move(data);
    return {};
}

// False on a short write or a failed flush.
bool writeAllAndFlush(QFileDevice &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size() && file.flush();
}

// Empty means the path may be written: nothing is there, or it is a regular file. QFileInfo
// follows links, so a link to a regular file counts too. Otherwise the text says why not.
QString writeTargetRefusal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile())
        return {};
    return info.isDir() ? u"it is a folder"_s : u"it is not a regular file"_s;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
// leaves an existing file as it was.
FileResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (const QString refusal = writeTargetRefusal(path); !refusal.isEmpty())
        return {false, refusal};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // commit() would put the temporary file in place even after a failed final flush, so
    // the flush is checked here, before it.
    if (!writeAllAndFlush(file, bytes)) {
        FileResult failed{false, file.errorString()};
        // Cancelling ensures the temporary file never replaces the target.
        file.cancelWriting();
        return failed;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

// Creates the folder with its parents and writes the built-in contents for every name that is
// missing. Existing files and links are kept, except empty regular files when empty is
// EmptyFile::Replace. The first failed write stops the loop, and files written before it stay.
FileResult seedFolder(const QString &folder, const QStringList &names,
                      const std::function<QByteArray(const QString &)> &builtIn, EmptyFile empty)
{
    if (!QDir().mkpath(folder))
        return {false, u"%1: the folder cannot be created"_s.arg(folder)};
    for (const QString &name : names) {
        const QString path = joinPath(folder, name);
        const QFileInfo file(path);
        // Only an empty regular file itself is replaced, not a link to an empty file.
        const bool emptyToReplace =
            empty == EmptyFile::Replace && file.isFile() && !file.isSymLink() && file.size() == 0;
        if (fileOrLinkExists(path) && !emptyToReplace)
            continue;
        const FileResult written = writeFileAtomically(path, builtIn(name));
        if (!written.ok)
            return {false, u"%1: %2"_s.arg(path, written.error)};
    }
    return {};
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

// Also refuses names some file systems cannot hold: a trailing blank or dot, control characters,
// any of <>:"|?*, and device names.
bool isPortableFolderName(const QString &name)
{
    if (!isPlainFileName(name))
        return false;
    const QChar last = name.back();
    if (last.isSpace() || last == u'.')
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || u"<>:\"|?*"_s.contains(c))
            return false;
    }
    static const QStringList DeviceNames = {u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s,
                                            u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s, u"COM5"_s,
                                            u"COM6"_s, u"COM7"_s, u"COM8"_s, u"COM9"_s,
                                            u"LPT1"_s, u"LPT2"_s, u"LPT3"_s, u"LPT4"_s, u"LPT5"_s,
                                            u"LPT6"_s, u"LPT7"_s, u"LPT8"_s, u"LPT9"_s};
    // The device check uses the text before the first dot, so "nul.txt" and "Com1.log" are refused
    // while "COM10" passes.
    const QString base = name.section(u'.', 0, 0);
    return !DeviceNames.contains(base, Qt::CaseInsensitive);
}

// Joins with the native separator, so "a" and "b" give "a\b" on Windows and "a/b" elsewhere.
QString joinPath(const QString &folder, const QString &name)
{
    return folder + QDir::separator() + name;
}
