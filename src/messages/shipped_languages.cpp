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
    if (!QDir().mkpath(languageDir))
        return {false, u"%1: the folder cannot be created"_s.arg(languageDir)};
    for (const QString &name : shippedLanguageFileNames()) {
        const QString path = joinPath(languageDir, name);
        if (fileOrLinkExists(path))
            continue;
        const FileResult written = writeFileAtomically(path, shippedLanguageFile(name));
        if (!written.ok)
            return {false, u"%1: %2"_s.arg(path, written.error)};
    }
    return {};
}
