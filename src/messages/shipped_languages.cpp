// SPDX-License-Identifier: MIT
#include "messages/shipped_languages.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

// The files are compiled into the static core library; register them before first use.
// Outside any namespace: the resource's initialiser is a global function.
static void registerLanguages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(languages);
        return true;
    }();
    Q_UNUSED(registered);
}

QStringList shippedLanguageFileNames()
{
    return {u"English.lng"_s, u"English.bmp"_s, u"Italiano.lng"_s, u"Italiano.bmp"_s, u"DefaultFlag.bmp"_s};
}

QByteArray shippedLanguageFile(const QString &name)
{
    if (!shippedLanguageFileNames().contains(name))
        return {};
    registerLanguages();
    QFile file(u":/language/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

FileResult ensureLanguageFiles(const QString &languageDir)
{
    return seedFolder(languageDir, shippedLanguageFileNames(), shippedLanguageFile, EmptyFile::Keep);
}
