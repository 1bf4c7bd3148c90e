// SPDX-License-Identifier: MIT
// Whole-file reads and atomic whole-file writes of regular files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDevice;

struct FileResult {
    bool ok = true;
    QString error; // the system's reason when !ok
};

// The largest file the configurator reads: far above any project, settings or language file
// it writes (a project with every table full stays under 2 MiB), small enough that a stray
// huge file is refused before it is loaded.
inline constexpr qint64 MaxReadBytes = 16 * 1024 * 1024;

// True when something is at path, a broken or looping link included: such a link is a file
// that cannot be read, not a missing one.
[[nodiscard]] bool fileOrLinkExists(const QString &path);

// Reads a whole regular file into bytes. A directory, device, FIFO or socket is refused without
// being opened (a FIFO would block), and so is a file over MaxReadBytes.
[[nodiscard]] FileResult readWholeFile(const QString &path, QByteArray &bytes);

// Replaces a file with bytes atomically: on any failure, the final flush included, the old
// file stays as it was. Only a regular file is replaced, or a new one created: a directory,
// device, FIFO or socket at path is refused.
[[nodiscard]] FileResult writeFileAtomically(const QString &path, const QByteArray &bytes);

// Writes all of bytes to an open file and flushes its buffer to the system; false when either
// fails (a full disk shows at the flush for small files).
[[nodiscard]] bool writeAllAndFlush(QFileDevice &file, const QByteArray &bytes);

// Why path cannot be replaced by a write, or an empty text when it can: something exists
// there that is not a regular file.
[[nodiscard]] QString writeTargetRefusal(const QString &path);

// What seedFolder does with an empty file of one of its names.
enum class EmptyFile { Keep, Replace };

// Makes folder (with its parents) and writes there each of names whose file is missing, with the
// bytes builtIn gives for the name; an empty file too when told to replace it (one left by an
// earlier failed write). A user's file is otherwise never replaced. Reports the first file that
// could not be written.
[[nodiscard]] FileResult seedFolder(const QString &folder, const QStringList &names,
                                    const std::function<QByteArray(const QString &)> &builtIn, EmptyFile empty);

// True for a name that stays inside the folder it is joined to: not empty, not "." or "..",
// no path separator ("/" or "\\") and no NUL.
[[nodiscard]] bool isPlainFileName(const QString &name);

// True for a plain name that a folder can hold on every desktop system the converter's users
// have, Windows included: no control character, none of < > : " | ? *, not ending in a blank
// or a full stop (Windows drops those, so "   " and "A." name no folder of their own), and not
// a device name such as CON, NUL, COM1 or LPT1, with or without an extension.
[[nodiscard]] bool isPortableFolderName(const QString &name);

// folder + the platform's separator + name; the folder is held without a trailing separator.
[[nodiscard]] QString joinPath(const QString &folder, const QString &name);
