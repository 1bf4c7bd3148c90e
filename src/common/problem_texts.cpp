// SPDX-License-Identifier: MIT
#include "common/problem_texts.h"

using namespace Qt::StringLiterals;

namespace Problem {

QString notFound(const QString &file)
{
    return u"%1: the file does not exist"_s.arg(file);
}

QString unreadable(const QString &file, const QString &reason)
{
    return u"%1: the file cannot be read: %2"_s.arg(file, reason);
}

QString malformedXml(const QString &file, const QString &reason)
{
    return u"%1: not well-formed XML: %2"_s.arg(file, reason);
}

QString noRootElement(const QString &file)
{
    return u"%1: the document has no root element"_s.arg(file);
}

QString listMissing(const QString &file, const QString &list, const QString &parent)
{
    return u"%1: the element %2 is missing under %3"_s.arg(file, list, parent);
}

QString tooManyRows(const QString &file, const QString &list, qsizetype count, int capacity)
{
    return u"%1: the element %2 holds %3 rows, more than the %4 its table takes"_s.arg(file, list)
        .arg(count)
        .arg(capacity);
}

QString undecodable(const QString &file, const QString &reason)
{
    return u"%1: the text cannot be decoded: %2"_s.arg(file, reason);
}

QString edsOverProjectFile(const QString &file)
{
    return u"%1: it is one of the project's own files; the data sheet is not written over it"_s.arg(file);
}

QString unwritable(const QString &file, const QString &reason)
{
    return u"%1: the file cannot be written: %2"_s.arg(file, reason);
}

QString settingsReplacedByDefaults(const QString &problem)
{
    return problem
        + u"\n\nThe configurator starts with its default settings and rewrites the file when it closes."_s;
}

QString languageReplacedByBuiltIn(const QString &problem)
{
    return problem + u"\n\nThe configurator shows its built-in English texts."_s;
}

QString parametersReplacedByDefaults(const QString &problem)
{
    return problem
        + u"\n\nThe form shows the default values; the file is replaced only when you confirm with OK."_s;
}

} // namespace Problem
