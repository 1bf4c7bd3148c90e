// SPDX-License-Identifier: MIT
// Reading a file: one status and one wording for every reader of the configurator.
#include "common/file_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the status and message readXmlFile gives for a file, a folder or nothing at the path, and
// the message readXmlBytes gives for the same bytes.
class TestFileRead : public QObject
{
    Q_OBJECT

private slots:
    void xmlFile_data();
    void xmlFile();
};

void TestFileRead::xmlFile_data()
{
    QTest::addColumn<QString>("kind"); // "file", "folder" or "none"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<QString>("problem"); // the first line of the text after the file's name

    const auto malformed = ReadStatus::Malformed;
    // problem is appended to the file name. For malformed XML the line and column are counted in
    // characters, and when the text ends early the column is one past its last character (41
    // characters give column 42).
    QTest::newRow("well-formed") << u"file"_s << QByteArray("<Root><a>1</a></Root>") << ReadStatus::Loaded << QString();
    QTest::newRow("missing") << u"none"_s << QByteArray() << ReadStatus::NotFound << u": the file does not exist"_s;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << ReadStatus::Unreadable
                              << u": the file cannot be read: it is a folder"_s;

    // Not well-formed: where the parser stopped, as line and column, and why in plain words.
    QTest::newRow("tags mismatch") << u"file"_s << QByteArray("<Root><a></Root>") << malformed
        << u": not well-formed XML, line 1, column 12: the end tag \"Root\" does not match the element open there"_s;
    // CR LF counts as one line break. Column 14 is the b of "</b>" after the two leading blanks.
    QTest::newRow("mismatch on a later line, CR LF") << u"file"_s
        << QByteArray("<Root>\r\n  <a x=\"1\"></b>\r\n</Root>") << malformed
        << u": not well-formed XML, line 2, column 14: the end tag \"b\" does not match the element open there"_s;
    // Each é is two UTF-8 bytes, so the b of "</b>" is byte 10 but character 8.
    QTest::newRow("column counts characters, not bytes") << u"file"_s
        << QByteArray("<a>\xC3\xA9\xC3\xA9</b>") << malformed
        << u": not well-formed XML, line 1, column 8: the end tag \"b\" does not match the element open there"_s;
    QTest::newRow("ends before the last end tag") << u"file"_s
        << QByteArray("<Par_Gen><CANopen_IDDev>9</CANopen_IDDev>") << malformed
        << u": not well-formed XML, line 1, column 42: the file ends before every element is closed"_s;
    QTest::newRow("attribute without quotes") << u"file"_s
        << QByteArray("<IOLinkSlave>\n<row Enable=Y/>\n</IOLinkSlave>") << malformed
        << u": not well-formed XML, line 2, column 13: an attribute is not written name=\"value\""_s;
    QTest::newRow("lone <") << u"file"_s << QByteArray("<a>1 < 2</a>") << malformed
        << u": not well-formed XML, line 1, column 7: a \"<\" begins no tag"_s;
    // Empty text and a comment alone both fail because no root element exists.
    QTest::newRow("empty") << u"file"_s << QByteArray() << malformed
                           << u": not well-formed XML, line 1, column 1: the file holds no element"_s;
    QTest::newRow("comment only") << u"file"_s << QByteArray("<!-- x -->") << malformed
                                  << u": not well-formed XML, line 1, column 11: the file holds no element"_s;
}

void TestFileRead::xmlFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(ReadStatus, status);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    // The expected Folder line uses native separators, just as the path handed to the reader does.
    const QString folder = QDir::toNativeSeparators(dir.path());
    const QString path = QDir::toNativeSeparators(dir.filePath(u"Doc.xml"_s));
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"Doc.xml"_s));
    } else if (kind == u"file"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The whole write is checked, so the reader sees exactly these bytes.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    pugi::xml_document document;
    const ReadOutcome read = readXmlFile(path, document);
    QCOMPARE(read.status, status);
    // ok() is true for Loaded and for NotFound, so a missing file does not count as a failure,
    // while Malformed and Unreadable do.
    QCOMPARE(read.ok(), status == ReadStatus::Loaded || status == ReadStatus::NotFound);
    if (status == ReadStatus::Loaded) {
        QVERIFY(read.error.isEmpty());
        // A loaded document must already be parsed: the root's child a holds 1.
        QCOMPARE(QString::fromUtf8(document.document_element().child("a").text().get()), u"1"_s);
    } else {
        // The file's name first, its folder on a line of its own.
        QCOMPARE(read.error, u"Doc.xml"_s + problem + u"\nFolder: "_s + folder);
    }

    // Bytes read elsewhere are named by their label alone.
    if (kind == u"file"_s && status == ReadStatus::Malformed)
        QCOMPARE(readXmlBytes(bytes, u"Doc.xml"_s, document).error, u"Doc.xml"_s + problem);
}

QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_file_read.moc"
