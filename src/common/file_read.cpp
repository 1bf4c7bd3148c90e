// SPDX-License-Identifier: MIT
#include "common/file_read.h"

#include "common/file_io.h"
#include "common/problem_texts.h"
#include "common/xml_io.h"


ReadOutcome readFileBytes(const QString &path, QByteArray &bytes)
{
    // Existence is checked before reading, so a missing file comes back NotFound, which ok()
    // accepts as defaults; a broken link counts as present and ends as Unreadable with the
    // system's reason.
    if (!fileOrLinkExists(path))
        return {ReadStatus::NotFound, Problem::notFound(path)};
    const FileResult read = readWholeFile(path, bytes);
    if (!read.ok)
        return {ReadStatus::Unreadable, Problem::unreadable(path, read.error)};
    return {ReadStatus::Loaded, {}};
}

ReadOutcome readXmlBytes(const QByteArray &bytes, const QString &label, pugi::xml_document &document)
{
    const XmlReadResult parsed = parseXml(bytes, document);
    if (!parsed.ok)
        return {ReadStatus::Malformed, Problem::malformedXml(label, parsed.line, parsed.column, parsed.reason)};
    // A parse that succeeds but leaves no root element is still Malformed, with its own problem
    // text.
    if (!rootOf(document))
        return {ReadStatus::Malformed, Problem::noRootElement(label)};
    return {ReadStatus::Loaded, {}};
}

ReadOutcome readXmlFile(const QString &path, pugi::xml_document &document)
{
    QByteArray bytes;
    const ReadOutcome read = readFileBytes(path, bytes);
    // Any other status, NotFound included, returns before parsing, so document is not touched.
    if (read.status != ReadStatus::Loaded)
        return read;
    return readXmlBytes(bytes, path, document);
}
