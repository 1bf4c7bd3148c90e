// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_zip.h"

#include "common/problem_texts.h"

#include "project/identity.h"

#include "devicefiles/iodd_document.h"

#include <QFileInfo>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

// Turns a libzip error into text through the local 8-bit codec, for the failure results of
// zipArchiveBytes.
QString zipErrorText(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// MS-DOS date and time fields of an entry; the format starts in 1980.
struct DosTime {
    zip_uint16_t time = 0;
    zip_uint16_t date = (1 << 5) | 1; // 1980-01-01
};

// Packs a moment into the two DOS fields: the date holds year minus 1980 in bits 9 to 15, the
// month in bits 5 to 8 and the day in bits 0 to 4; the time holds the hour in bits 11 to 15, the
// minute in bits 5 to 10 and the seconds halved in bits 0 to 4. Example: 14:30:45 gives (14 << 11)
// | (30 << 5) | 22 = 29654, so odd seconds round down.
DosTime dosTimeOf(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    DosTime dos;
    // Seven bits of year offset reach 1980 + 127 = 2107; an invalid date or one outside that span
    // keeps the default of midnight on the format's first day instead of wrapping.
    if (!date.isValid() || date.year() < 1980 || date.year() > 2107)
        return dos;
    dos.date = zip_uint16_t(((date.year() - 1980) << 9) | (date.month() << 5) | date.day());
    dos.time = zip_uint16_t((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
    return dos;
}

// The bytes a buffer source holds after the archive was written into it.
bool readSource(zip_source_t *source, QByteArray &bytes)
{
    // Seeks to the end to learn the size, back to the start, then reads everything in one call; a
    // failed seek or a short read gives false, and the source is closed on every path once it was
    // opened.
    if (zip_source_open(source) < 0)
        return false;
    bool ok = zip_source_seek(source, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(source) : -1;
    ok = size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(qsizetype(size));
        ok = zip_source_read(source, bytes.data(), zip_uint64_t(size)) == size;
    }
    zip_source_close(source);
    return ok;
}

} // namespace

ZipArchiveBytes zipArchiveBytes(const QList<ZipEntry> &entries, const QDateTime &modified)
{
    ZipArchiveBytes result;
    zip_error_t error;
    zip_error_init(&error);
    // Every failure returns ok false with the reason and no bytes, so a caller never sees a
    // partial archive.
    auto fail = [&](const QString &why) {
        result.ok = false;
        result.error = why;
        result.bytes.clear();
        return result;
    };

    // An empty, growing memory buffer receives the archive; ZIP_TRUNCATE starts a new archive in
    // it.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        const QString why = zipErrorText(&error);
        zip_error_fini(&error);
        return fail(why);
    }
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        // The archive was not created, so it does not own target and target is freed here.
        zip_source_free(target);
        const QString why = zipErrorText(&error);
        zip_error_fini(&error);
        return fail(why);
    }
    zip_error_fini(&error);
    // Without this extra reference, closing or discarding the archive would free target; that is
    // why every later failure path also frees target itself.
    zip_source_keep(target); // read back after the archive is closed

    // Every entry gets the same stamp, taken from modified.
    const DosTime dos = dosTimeOf(modified);
    for (const ZipEntry &entry : entries) {
        // The data stays alive in entries until zip_close has compressed it.
        zip_source_t *source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_GUESS) : -1;
        // When zip_file_add fails, the source still belongs to this function and is freed; once
        // added, the archive owns it.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString why = u"%1: %2"_s.arg(entry.name, QString::fromLocal8Bit(zip_strerror(archive)));
            // zip_discard drops the archive without writing it.
            zip_discard(archive);
            zip_source_free(target);
            return fail(why);
        }
        // Each entry is deflated and stamped; a failure of either ends the whole archive.
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0
            || zip_file_set_dostime(archive, zip_uint64_t(index), dos.time, dos.date, 0) < 0) {
            const QString why = u"%1: %2"_s.arg(entry.name, QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            zip_source_free(target);
            return fail(why);
        }
    }
    // zip_close compresses and writes every entry into target; when it fails the archive remains
    // open, so it is discarded here.
    if (zip_close(archive) < 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return fail(why);
    }
    // Only after zip_close does target hold the complete archive.
    const bool read = readSource(target, result.bytes);
    zip_source_free(target);
    if (!read)
        return fail(u"the archive could not be read back from memory"_s);
    return result;
}

// Gathers the IODD file plus the symbol, icon and logo files from ioddDir under their bare file
// names, so the archive has no folders. A link, a missing or an unreadable file refuses the whole
// archive before anything is written, and archivePath is only written once all the bytes have been
// built.
FileResult Pack_IODD_Zip(const QString &archivePath, const QString &ioddPath, const QString &ioddDir,
                         const QDateTime &modified)
{
    QList<ZipEntry> entries;
    const QStringList sources = {ioddPath, joinPath(ioddDir, Identity::SymbolFile), joinPath(ioddDir, Identity::IconFile),
                                 joinPath(ioddDir, Identity::LogoFile)};
    for (const QString &path : sources) {
        ZipEntry entry;
        entry.name = QFileInfo(path).fileName();
        // What goes into the archive lies in the IODD folder itself: a link could reach any
        // file of the machine.
        if (QFileInfo(path).isSymLink())
            return {false, Problem::inFile(path, u"it is a link; the archive takes only files of the IODD folder itself"_s)};
        const FileResult read = readWholeFile(path, entry.data);
        if (!read.ok)
            return {false, Problem::inFile(path, read.error)};
        entries.append(std::move(entry));
    }
    const ZipArchiveBytes archive = zipArchiveBytes(entries, modified);
    if (!archive.ok)
        return {false, Problem::inFile(archivePath, archive.error)};
    const FileResult written = writeFileAtomically(archivePath, archive.bytes);
    if (!written.ok)
        return {false, Problem::inFile(archivePath, written.error)};
    return {};
}
