// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_generator.h"

#include "common/file_io.h"
#include "common/problem_texts.h"
#include "devicefiles/iodd_document.h"
#include "devicefiles/iodd_pictures.h"
#include "devicefiles/iodd_project.h"
#include "devicefiles/iodd_zip.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Takes the generation by value, so the paths set at the start stay in the returned failure. The
// error gets a fixed lead sentence before the reason.
IoddGeneration failed(IoddGeneration generation, const QString &why)
{
    generation.ok = false;
    generation.error = u"The IODD file was not created. "_s + why;
    return generation;
}

} // namespace

QString ioddArchivePath(const QString &folder, const QDate &today)
{
    return joinPath(folder, IODD_Base_Name(today) + u".zip");
}

QString ioddFilePath(const QString &ioddDir, const QDate &today)
{
    return joinPath(ioddDir, IODD_Base_Name(today) + u".xml");
}

IoddGeneration generateIodd(const ProjectFiles &files, const QString &ioddDir, const QString &outputFolder,
                            const QDateTime &now)
{
    IoddGeneration generation;
    // Both paths are set before any check, so even a failure reports where the files would go.
    generation.ioddPath = ioddFilePath(ioddDir, now.date());
    generation.archivePath = ioddArchivePath(outputFolder, now.date());

    const IoddProjectReading reading = Read_IODD_Project(files);
    if (!reading.ok)
        return failed(generation, reading.error);
    // The project is checked before any file is moved, so a refused project leaves both files
    // untouched.
    if (const std::optional<QString> refused = checkIoddProject(reading.project))
        return failed(generation, Problem::inFile(files.File_IOLink_Slave, *refused));
    if (!QFileInfo(outputFolder).isDir())
        return failed(generation, Problem::inFile(outputFolder, u"the folder does not exist"_s));
    const FileResult pictures = ensureIoddPictures(ioddDir);
    if (!pictures.ok)
        return failed(generation, pictures.error);

    // An IODD of the same day is set aside by renaming, which needs no read of it, and put
    // back when the new one or the archive cannot be made.
    const QString aside = generation.ioddPath + u".previous"_s;
    const bool hadIodd = fileOrLinkExists(generation.ioddPath);
    if (hadIodd) {
        // A leftover .previous file is removed first, because QFile::rename does not replace an
        // existing target.
        if (fileOrLinkExists(aside) && !QFile::remove(aside))
            return failed(generation, Problem::inFile(aside, u"the file cannot be removed"_s));
        if (!QFile::rename(generation.ioddPath, aside))
            return failed(generation, Problem::inFile(generation.ioddPath, u"the file of the same day cannot be set aside"_s));
    }
    // Removes whatever the failed step left at the IODD path and renames the set-aside file back.
    // The results of both calls go unchecked.
    auto restore = [&] {
        QFile::remove(generation.ioddPath);
        if (hadIodd)
            QFile::rename(aside, generation.ioddPath);
    };

    const FileResult written = Write_IODD_File(generation.ioddPath, reading.project, now.date());
    if (!written.ok) {
        restore();
        return failed(generation, Problem::inFile(generation.ioddPath, written.error));
    }
    // The archive is packed from the IODD just written and the pictures in ioddDir.
    const FileResult packed = Pack_IODD_Zip(generation.archivePath, generation.ioddPath, ioddDir, now);
    if (!packed.ok) {
        restore();
        return failed(generation, packed.error);
    }
    // The old file is deleted only after both the IODD and the archive were made.
    if (hadIodd)
        QFile::remove(aside);
    return generation;
}
