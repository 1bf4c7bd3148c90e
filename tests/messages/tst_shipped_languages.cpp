// SPDX-License-Identifier: MIT
// The language files and flags built into the configurator, and their installation into the
// language folder.
#include "messages/default_texts.h"
#include "messages/language_list.h"
#include "messages/messages.h"
#include "messages/shipped_languages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

class TestShippedLanguages : public QObject
{
    Q_OBJECT
private slots:
    // Checks a user's English.lng and DefaultFlag.bmp keep their bytes, while every other shipped
    // file is written from the built-in copy.
    void installedWithoutReplacingTheUsersFiles();
    void everyShippedLanguageLoads();
    void flagsAreSmallBitmaps();
    void italianCoversEveryTextShown();
};

void TestShippedLanguages::installedWithoutReplacingTheUsersFiles()
{
    // The temporary folder plays the executable's folder; LANGUAGE is made first so the user files
    // can be placed before installation runs.
    QTemporaryDir exeDir;
    const QString languageDir = exeDir.filePath(u"LANGUAGE"_s);
    QVERIFY(QDir().mkpath(languageDir));
    // The empty DefaultFlag.bmp checks that even a zero-byte user file is kept as it is and not
    // treated as absent and replaced.
    const std::pair<QString, QByteArray> users[] = {{u"English.lng"_s, "STR0 = Mine\r\n"}, {u"DefaultFlag.bmp"_s, ""}};
    for (const auto &[name, bytes] : users) {
        QFile file(QDir(languageDir).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QVERIFY(ensureLanguageFiles(languageDir).ok);
    // Every shipped name must exist after installation; a file the user already had must keep its
    // own bytes, and any other must equal the built-in bytes.
    for (const QString &name : shippedLanguageFileNames()) {
        QFile file(QDir(languageDir).filePath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const auto user = std::find_if(std::begin(users), std::end(users), [&](const auto &u) { return u.first == name; });
        QCOMPARE(file.readAll(), user != std::end(users) ? user->second : shippedLanguageFile(name));
    }
    // The language list built from the folder still offers the user's English.lng.
    QVERIFY(Create_Lang_List(languageDir).contains(u"English.lng"_s));
    // A name outside the shipped set yields no bytes, not an error.
    QVERIFY(shippedLanguageFile(u"Other.lng"_s).isEmpty());
}

void TestShippedLanguages::everyShippedLanguageLoads()
{
    // builtIn is the reference catalogue that each loaded file is compared against.
    Messages builtIn;
    builtIn.Fill_Default_Messages();
    for (const QString &name : shippedLanguageFileNames()) {
        // The shipped names mix language files and flag bitmaps; only the .lng files are loaded
        // here.
        if (!name.endsWith(u".lng"_s))
            continue;
        const QByteArray bytes = shippedLanguageFile(name);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        // Each file is loaded onto a fresh catalogue filled with the defaults, so texts a file
        // lacks keep their default, exactly as in builtIn.
        Messages messages;
        messages.Fill_Default_Messages();
        const LanguageFileResult loaded = messages.loadLanguageBytes(bytes, name);
        // A load that succeeds but still reports an error text fails too; the message names the
        // file and that error.
        QVERIFY2(loaded.ok() && loaded.error.isEmpty(), qPrintable(name + u": "_s + loaded.error));
        if (name == u"English.lng"_s) {
            QCOMPARE(messages.texts(), builtIn.texts()); // the whole catalogue, unchanged
        } else {
            // A translation keeps the blanks that join its texts to what follows them.
            for (int number : {9, 11, 304, 305, 306, 316, 317}) {
                // Each end is compared on its own, so a translation that drops or adds a blank at
                // either end fails, named by file and STR number.
                QVERIFY2(messages[number].endsWith(u' ') == builtIn[number].endsWith(u' '),
                         qPrintable(u"%1 STR%2"_s.arg(name).arg(number)));
                QVERIFY2(messages[number].startsWith(u' ') == builtIn[number].startsWith(u' '),
                         qPrintable(u"%1 STR%2"_s.arg(name).arg(number)));
            }
        }
    }
}

void TestShippedLanguages::flagsAreSmallBitmaps()
{
    for (const QString &name : shippedLanguageFileNames()) {
        if (!name.endsWith(u".bmp"_s))
            continue;
        const QByteArray bytes = shippedLanguageFile(name);
        // 54 header bytes plus 48 × 48 × 3 = 6912 pixel bytes gives 6966; each 144-byte row is
        // already a multiple of 4, so no row padding is counted.
        QVERIFY2(bytes.startsWith("BM") && bytes.size() == 54 + 48 * 48 * 3, qPrintable(name));
        // These offsets are the width, height and bit-count fields of the standard bitmap header,
        // stored little-endian.
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 18), 48); // width
        QCOMPARE(qFromLittleEndian<qint32>(bytes.constData() + 22), 48); // height
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 28), quint16(24)); // bits a pixel
    }
}

void TestShippedLanguages::italianCoversEveryTextShown()
{
    // Every built-in text has its translation.
    const QByteArray italian = shippedLanguageFile(u"Italiano.lng"_s);
    QStringList untranslated;
    for (const DefaultText &entry : defaultTexts()) {
        // A text that is blank after trimming has nothing to translate, so it is skipped.
        if (QString::fromUtf16(entry.text).trimmed().isEmpty())
            continue;
        // The bytes are searched for the key, e.g. entry 1126 needs "STR1126 = " somewhere in the
        // file.
        if (!italian.contains(QByteArray("STR" + QByteArray::number(entry.number) + " = ")))
            untranslated.append(QString::number(entry.number));
    }
    // On failure, every untranslated number is listed, separated by blanks.
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u' ')));
}

QTEST_GUILESS_MAIN(TestShippedLanguages)
#include "tst_shipped_languages.moc"
