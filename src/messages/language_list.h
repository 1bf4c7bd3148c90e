// SPDX-License-Identifier: MIT
// The language files of the language folder, as the options dialog lists them on pages of six.
#pragma once

#include <QString>
#include <QStringList>

// Names with extension of the plain "*.lng" files in languageDir (no folders, no links, no
// hidden files), sorted ignoring letter case.
[[nodiscard]] QStringList Create_Lang_List(const QString &languageDir);

// Language slots on one page.
inline constexpr int LanguageSlotsPerPage = 6;

// Pages needed for count languages: (count + 5) div 6, 0 for none.
[[nodiscard]] constexpr int languagePageCount(int count) { return (count + LanguageSlotsPerPage - 1) / LanguageSlotsPerPage; }

// Slots shown on page (from 1) for count languages: 0 to 6.
[[nodiscard]] constexpr int languageSlotsShown(int count, int page)
{
    const int left = count - (page - 1) * LanguageSlotsPerPage;
    return left < 0 ? 0 : (left > LanguageSlotsPerPage ? LanguageSlotsPerPage : left);
}

// The flag picture of a language: "<name>.bmp" in languageDir, else "DefaultFlag.bmp" there,
// else empty when neither file exists.
[[nodiscard]] QString languageFlagPath(const QString &languageDir, const QString &languageName);
