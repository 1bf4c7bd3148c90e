// SPDX-License-Identifier: MIT
#include "common/problem_texts.h"

using namespace Qt::StringLiterals;

namespace Problem {

QString inFile(const QString &file, const QString &sentence)
{
    // The last separator of either kind splits name from folder, so slash and backslash paths both
    // work: "/data/p.xml" gives cut 5, name "p.xml", folder "/data".
    const qsizetype cut = qMax(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    // With no separator, a bare name such as the usual name given for bytes gets no Folder line.
    if (cut < 0)
        return file + u": "_s + sentence;
    // A file at the root, "/p.xml", has cut 0; left(0) would be empty, so the folder keeps the
    // single "/".
    const QString folder = cut == 0 ? file.left(1) : file.left(cut);
    return file.mid(cut + 1) + u": "_s + sentence + u"\nFolder: "_s + folder;
}

QString notFound(const QString &file)
{
    return inFile(file, u"the file does not exist"_s);
}

QString unreadable(const QString &file, const QString &reason)
{
    return inFile(file, u"the file cannot be read: "_s + reason);
}

QString malformedXml(const QString &file, int line, int column, const QString &reason)
{
    // reason is filled by the last arg call, so a "%1" inside the parser's text is left as
    // written.
    return inFile(file, u"not well-formed XML, line %1, column %2: %3"_s.arg(line).arg(column).arg(reason));
}

QString noRootElement(const QString &file)
{
    return inFile(file, u"the document has no root element"_s);
}

QString listMissing(const QString &file, const QString &list, const QString &parent)
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign in list is not read as a
    // placeholder.
    return inFile(file, u"the element %1 is missing under %2"_s.arg(list, parent));
}

QString tooManyRows(const QString &file, const QString &list, qsizetype count, int capacity)
{
    return inFile(file, u"the element %1 holds %2 rows, more than the %3 its table takes"_s.arg(list)
                               .arg(count)
                               .arg(capacity));
}

QString undecodable(const QString &file, const QString &reason)
{
    return inFile(file, u"the text cannot be decoded: "_s + reason);
}

QString edsOverProjectFile(const QString &file)
{
    return inFile(file, u"it is one of the project's own files; the data sheet is not written over it"_s);
}

QString unwritable(const QString &file, const QString &reason)
{
    return inFile(file, u"the file cannot be written: "_s + reason);
}

QString updaterMissing(const QString &file)
{
    return inFile(file, u"the updater programme is not there; the device is not updated"_s);
}

QString firmwareMissing(const QString &file)
{
    return inFile(file, u"the firmware file does not exist; the updater will not find it. Start the update anyway?"_s);
}

// The consequence follows after an empty line, below any Folder line of the problem; the four
// other endings below are built the same way.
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

QString tablesReplacedByEmpty(const QString &problem)
{
    return problem + u"\n\nThe tables show no rows; the file is replaced only when you confirm with OK."_s;
}

QString rowsNotLoaded(const QString &problem)
{
    return problem
        + u"\n\nOnly the rows the tables hold were loaded; OK would save them and drop the rest."_s;
}

} // namespace Problem
