// SPDX-License-Identifier: MIT
// Whole-file reads and atomic writes: a failed write keeps the old file, a write is done only
// after the final flush, and only regular files are read or replaced.
#include "common/file_io.h"
#include "common/file_read.h"
#include "support/test_files.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Makes the kind of entry the row names at path: "fifo", "folder", "dangling link",
// "looping link" or "oversized" (a sparse file one byte over the read limit).
void makeEntry(const QString &kind, const QString &path)
{
    if (kind == u"fifo"_s)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"folder"_s)
        QVERIFY(QDir().mkdir(path));
    else if (kind == u"dangling link"_s)
        QVERIFY(QFile::link(path + u".missing"_s, path));
    else if (kind == u"looping link"_s)
        QVERIFY(QFile::link(path, path));
    else if (kind == u"oversized"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(MaxReadBytes + 1));
    }
}

} // namespace

class TestFileIo : public QObject
{
    Q_OBJECT

private slots:
    void failedFlushIsAFailure();
    void fullDiskKeepsTheOldFile();
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
    void oddEntriesAreUnreadable_data();
    void oddEntriesAreUnreadable();
};

// /dev/full takes every write into the buffer and fails at the flush, as a full disk does.
void TestFileIo::failedFlushIsAFailure()
{
    QFile full(u"/dev/full"_s);
    if (!full.open(QIODevice::WriteOnly))
        QSKIP("no /dev/full on this system");
    QVERIFY(!writeAllAndFlush(full, QByteArray(100, 'x')));
}

void TestFileIo::fullDiskKeepsTheOldFile()
{
    TinyDisk disk;
    if (!disk.mounted())
        QSKIP("a tmpfs cannot be mounted here (needs root)");
    const QString path = disk.filePath(u"device.eds"_s);
    writeFile(path, "old data sheet");
    disk.fill();

    // Small enough to sit in the write buffer until the final flush.
    const FileResult written = writeFileAtomically(path, QByteArray(3000, 'n'));
    QVERIFY(!written.ok);
    QVERIFY(!written.error.isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("old data sheet"));
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
}

void TestFileIo::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << u"fifo"_s;
    QTest::newRow("folder") << u"folder"_s;
}

void TestFileIo::onlyRegularFilesAreReplaced()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"target"_s);
    makeEntry(kind, path);
    const QFileInfo before(path);

    const FileResult written = writeFileAtomically(path, "bytes");
    QVERIFY(!written.ok);
    QVERIFY2(written.error.startsWith(u"it is "_s), qPrintable(written.error));
    const QFileInfo after(path);
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(after.isFile(), before.isFile());
    QVERIFY(!after.isFile());
}

// Every odd entry where a file is expected is there but unreadable: never "no file" (which
// would mean defaults) and never a read that blocks.
void TestFileIo::oddEntriesAreUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << u"fifo"_s << u"it is not a regular file"_s;
    QTest::newRow("folder") << u"folder"_s << u"it is a folder"_s;
    QTest::newRow("dangling link") << u"dangling link"_s << u"it is a link to a file that does not exist"_s;
    QTest::newRow("looping link") << u"looping link"_s << u"it is a link to a file that does not exist"_s;
    QTest::newRow("over the size limit") << u"oversized"_s << u"it is larger than 16 MiB"_s;
}

void TestFileIo::oddEntriesAreUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ParGen.xml"_s);
    makeEntry(kind, path);

    QByteArray bytes("untouched");
    const ReadOutcome read = readFileBytes(path, bytes);
    QCOMPARE(read.status, ReadStatus::Unreadable);
    QCOMPARE(read.error, u"ParGen.xml: the file cannot be read: "_s + reason + u"\nFolder: "_s + dir.path());
    QCOMPARE(bytes, QByteArray("untouched"));
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_file_io.moc"
