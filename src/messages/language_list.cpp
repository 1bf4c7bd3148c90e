// SPDX-License-Identifier: MIT
#include "messages/language_list.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

QStringList Create_Lang_List(const QString &languageDir)
{
    QStringList names;
    // Only files of the folder that are not symbolic links are taken, by name filter "*.lng".
    const QFileInfoList entries = QDir(languageDir).entryInfoList({u"*.lng"_s}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && !entry.isSymLink() && !entry.isHidden())
            names.append(entry.fileName());
    }
    // Sorted without regard to letter case, so "deutsch.lng" comes before "English.lng" although a
    // plain comparison would put lower case after upper case.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString languageFlagPath(const QString &languageDir, const QString &languageName)
{
    const QDir dir(languageDir);
    // The language's own picture is tried first, so for "Italiano" "Italiano.bmp" wins over
    // "DefaultFlag.bmp"; the first existing file ends the search.
    for (const QString &name : {QString(languageName + u".bmp"_s), u"DefaultFlag.bmp"_s}) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    // Neither picture exists: an empty path.
    return {};
}
