// SPDX-License-Identifier: MIT
#include "tables/table_xml.h"

#include "common/problem_texts.h"
#include "project/identity.h"

bool TableDocumentReader::parse(const QByteArray &bytes)
{
    const ReadOutcome parsed = readXmlBytes(bytes, m_label, m_document);
    if (parsed.status != ReadStatus::Loaded) {
        // A fresh reader still has status Loaded, so the parse failure becomes the reader's status
        // and error.
        note(parsed.status, parsed.error);
        return false;
    }
    return true;
}

pugi::xml_node childNamed(const pugi::xml_node &parent, std::string_view name)
{
    return parent.find_child([name](const pugi::xml_node &node) {
        // Comments and text nodes are skipped, and the first matching element wins.
        return node.type() == pugi::node_element && name == node.name();
    });
}

pugi::xml_node TableDocumentReader::child(const pugi::xml_node &parent, std::string_view name, bool required)
{
    const pugi::xml_node found = childNamed(parent, name);
    if (!found && required) {
        // A missing optional element returns an empty node with nothing noted. A missing required
        // one notes ListMissing, naming the child and its parent.
        note(ReadStatus::ListMissing,
             Problem::listMissing(m_label, QString::fromLatin1(name.data(), qsizetype(name.size())),
                                  QString::fromUtf8(parent.name())));
    }
    return found;
}

void TableDocumentReader::note(ReadStatus status, const QString &error)
{
    // Only the first problem is kept: once the status has left Loaded, later calls change nothing.
    if (m_status != ReadStatus::Loaded)
        return;
    m_status = status;
    m_error = error;
}

void TableDocumentReader::noteTooManyRows(const char *listName, qsizetype count, int capacity)
{
    note(ReadStatus::TooManyRows, Problem::tooManyRows(m_label, QString::fromUtf8(listName), count, capacity));
}

pugi::xml_node startTableDocument(pugi::xml_document &document, const char *rootName)
{
    document.reset();
    pugi::xml_node root = document.append_child(rootName);
    // The comment is appended to the document, not the root, so it follows the root element as its
    // sibling.
    document.append_child(pugi::node_comment).set_value(Identity::FileVersionComment.constData());
    return root;
}
