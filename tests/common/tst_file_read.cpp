// SPDX-License-Identifier: MIT
// Reading a file: one status and one wording for every reader of the configurator.
#include "common/file_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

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
    QTest::addColumn<QString>("problem"); // what the text says after the file's path

    QTest::newRow("well-formed") << u"file"_s << QByteArray("<Root><a>1</a></Root>") << ReadStatus::Loaded << QString();
    QTest::newRow("missing") << u"none"_s << QByteArray() << ReadStatus::NotFound << u": the file does not exist"_s;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << ReadStatus::Unreadable << u": the file cannot be read: "_s;
    QTest::newRow("tags mismatch") << u"file"_s << QByteArray("<Root><a></Root>") << ReadStatus::Malformed
                                   << u": not well-formed XML: Start-end tags mismatch at byte"_s;
    QTest::newRow("empty") << u"file"_s << QByteArray() << ReadStatus::Malformed << u": not well-formed XML: "_s;
    QTest::newRow("comment only") << u"file"_s << QByteArray("<!-- x -->") << ReadStatus::Malformed
                                  << u": not well-formed XML: "_s;
}

void TestFileRead::xmlFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(ReadStatus, status);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    const QString path = QDir::toNativeSeparators(dir.filePath(u"Doc.xml"_s));
    if (kind == u"folder"_s) {
        QVERIFY(QDir(dir.path()).mkdir(u"Doc.xml"_s));
    } else if (kind == u"file"_s) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    pugi::xml_document document;
    const ReadOutcome read = readXmlFile(path, document);
    QCOMPARE(read.status, status);
    QCOMPARE(read.ok(), status == ReadStatus::Loaded || status == ReadStatus::NotFound);
    if (status == ReadStatus::Loaded) {
        QVERIFY(read.error.isEmpty());
        QCOMPARE(QString::fromUtf8(document.document_element().child("a").text().get()), u"1"_s);
    } else {
        QVERIFY2(read.error.startsWith(path + problem), qPrintable(read.error));
    }
}

QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_file_read.moc"
