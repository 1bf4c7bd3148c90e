// SPDX-License-Identifier: MIT
// The language files and flag pictures the configurator ships, built into it.
#pragma once

#include "common/file_io.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// File names of the shipped language files and flag pictures.
[[nodiscard]] QStringList shippedLanguageFileNames();

// The built-in bytes of one of shippedLanguageFileNames(); empty for any other name.
[[nodiscard]] QByteArray shippedLanguageFile(const QString &name);

// Writes each shipped file into languageDir (made when missing) where no entry of that name
// exists; a user's file, even an empty one, is never replaced. Reports the first file that
// could not be written.
[[nodiscard]] FileResult ensureLanguageFiles(const QString &languageDir);
