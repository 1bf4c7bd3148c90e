// SPDX-License-Identifier: MIT
#include "common/xml_io.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Line and column (from 1; the column in characters, a CR before an LF not counted) of a byte
// offset into UTF-8 text.
std::pair<int, int> lineAndColumn(const QByteArray &bytes, qsizetype offset)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < qMin(offset, bytes.size()); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80 && !(byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')) {
            ++column; // a character starts here (continuation bytes of UTF-8 do not count)
        }
    }
    return {line, column};
}

// The name of the end tag whose name starts at offset ("</name" before it), or empty.
QString endTagNameAt(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 2 || offset >= bytes.size() || bytes.mid(offset - 2, 2) != "</")
        return {};
    qsizetype end = offset;
    while (end < bytes.size() && !QByteArrayView(" \t\r\n>").contains(bytes.at(end)))
        ++end;
    return QString::fromUtf8(bytes.mid(offset, end - offset));
}

} // namespace

XmlReadResult parseXml(const QByteArray &bytes, pugi::xml_document &document)
{
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (parsed)
        return {};

    qsizetype offset = qsizetype(parsed.offset);
    QString reason;
    switch (parsed.status) {
    case pugi::status_no_document_element:
        reason = u"the file holds no element"_s;
        break;
    case pugi::status_end_element_mismatch:
        // The offset is at the end tag's name, or at the last byte when the file ends first.
        if (const QString name = endTagNameAt(bytes, offset); !name.isEmpty()) {
            reason = u"the end tag \"%1\" does not match the element open there"_s.arg(name);
        } else {
            reason = u"the file ends before every element is closed"_s;
            offset = bytes.size();
        }
        break;
    case pugi::status_bad_start_element:
        reason = u"a start tag is not closed with \">\""_s;
        break;
    case pugi::status_bad_attribute:
        reason = u"an attribute is not written name=\"value\""_s;
        break;
    case pugi::status_bad_end_element:
        reason = u"an end tag is not closed with \">\""_s;
        break;
    case pugi::status_unrecognized_tag:
        reason = u"a \"<\" begins no tag"_s;
        break;
    case pugi::status_bad_comment:
        reason = u"a comment is not closed with \"-->\" or holds \"--\""_s;
        break;
    case pugi::status_bad_cdata:
        reason = u"a CDATA section is not closed with \"]]>\""_s;
        break;
    case pugi::status_bad_pi:
        reason = u"the XML declaration or a processing instruction is broken"_s;
        break;
    case pugi::status_bad_doctype:
        reason = u"the document type declaration is broken"_s;
        break;
    case pugi::status_bad_pcdata:
        reason = u"the text between two tags is broken"_s;
        break;
    case pugi::status_out_of_memory:
        reason = u"there is not enough memory to read it"_s;
        break;
    default:
        reason = QString::fromUtf8(parsed.description()).toLower();
        break;
    }
    const auto [line, column] = lineAndColumn(bytes, offset);
    return {false, line, column, reason};
}

namespace {
struct ByteArrayWriter final : pugi::xml_writer {
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
};
} // namespace

QByteArray xmlBytes(const pugi::xml_document &document)
{
    ByteArrayWriter writer;
    document.save(writer, "",
                  pugi::format_raw | pugi::format_no_declaration | pugi::format_no_empty_element_tags,
                  pugi::encoding_utf8);
    // A carriage return written as itself comes back as a line feed, as every XML reader ends
    // lines; as a reference it comes back unchanged. Attribute values already get one, and the
    // configurator writes no comment or CDATA holding one, so every raw CR here is element text.
    writer.bytes.replace('\r', "&#13;");
    return writer.bytes;
}

pugi::xml_node rootOf(const pugi::xml_document &document)
{
    return document.document_element();
}

QString elementText(const pugi::xml_node &element)
{
    return QString::fromUtf8(element.text().get());
}

void addTextElement(pugi::xml_node parent, const char *name, const QString &text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.isEmpty())
        element.text().set(text.toUtf8().constData());
}
