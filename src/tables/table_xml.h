// SPDX-License-Identifier: MIT
// The table-file engine's reader and writer; only the four file modules include it, each to
// instantiate the engine for its descriptor:
//   template TableReadResult<F> readTableDocument<F>(const QByteArray &, const QString &);
//   template QByteArray writeTable<F>(const F::Data &);
#pragma once

#include "common/xml_io.h"
#include "tables/table_engine.h"
#include "tables/table_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <utility>

// Calls visit(segment) for each "/"-separated segment of path, in order; none for "".
template <typename Visit>
void forEachPathSegment(std::string_view path, Visit visit)
{
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        visit(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
}

// The first child element of parent called name; an empty node when there is none.
[[nodiscard]] pugi::xml_node childNamed(const pugi::xml_node &parent, std::string_view name);

// Collects the first problem met while reading one document; later problems keep it.
class TableDocumentReader {
public:
    // label names the document in error texts: the path of a file, or the file's usual name.
    explicit TableDocumentReader(QString label) : m_label(std::move(label)) {}

    // Parses bytes; false (status Malformed) when they are not a well-formed document.
    [[nodiscard]] bool parse(const QByteArray &bytes);
    // The first element of the document, whatever its name.
    [[nodiscard]] pugi::xml_node root() const { return rootOf(m_document); }

    // Reads one list of the document below root into data.
    template <typename Data, typename Row>
    void readList(const pugi::xml_node &root, const TableList<Data, Row> &list, Data &data)
    {
        const bool required = list.rule == TableListRule::Required;
        pugi::xml_node parent = root;
        forEachPathSegment(list.parent, [&](std::string_view segment) { parent = child(parent, segment, required); });
        readRows(child(parent, list.name, required), data.*list.rows);
    }

    template <typename Data>
    [[nodiscard]] ReadResult<Data> result(Data data) const
    {
        ReadResult<Data> read({m_status, m_error});
        if (m_status != ReadStatus::Malformed)
            read.data = std::move(data);
        return read;
    }

private:
    // The child element called name under parent; when it is missing and required, notes
    // ListMissing. An empty node when missing.
    pugi::xml_node child(const pugi::xml_node &parent, std::string_view name, bool required);

    // Reads every child element of list into rows, each attribute by itself: a missing one keeps
    // the row's default and is named in missingAttributes. More than Row::rowCapacity rows are
    // all kept and noted as TooManyRows: the grid cannot show them, while the device tables
    // the image compiler fills are larger.
    template <typename Row>
    void readRows(const pugi::xml_node &list, QList<Row> &rows)
    {
        rows.clear();
        if (!list)
            return;
        qsizetype count = 0;
        for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
            if (element.type() != pugi::node_element)
                continue;
            ++count;
            Row row;
            for (const TableAttribute<Row> &attribute : Row::attributes()) {
                const pugi::xml_attribute value = element.attribute(attribute.name);
                if (value)
                    row.*attribute.cell = QString::fromUtf8(value.value());
                else
                    row.missingAttributes.append(QString::fromLatin1(attribute.name));
            }
            rows.append(std::move(row));
        }
        if (count > Row::rowCapacity)
            noteTooManyRows(list.name(), count, Row::rowCapacity);
    }

    void note(ReadStatus status, const QString &error);
    void noteTooManyRows(const char *listName, qsizetype count, int capacity);

    QString m_label;
    pugi::xml_document m_document;
    ReadStatus m_status = ReadStatus::Loaded;
    QString m_error;
};

template <TableFileDescriptor File>
TableReadResult<File> readTableDocument(const QByteArray &bytes, const QString &label)
{
    TableDocumentReader reader(label);
    typename File::Data data;
    if (reader.parse(bytes)) {
        const pugi::xml_node root = reader.root();
        std::apply([&](const auto &...list) { (reader.readList(root, list, data), ...); }, File::lists);
    }
    return reader.result(std::move(data));
}

// A new document: the root element called rootName, then the version comment after it.
pugi::xml_node startTableDocument(pugi::xml_document &document, const char *rootName);

// Adds the list element under its parent below root (the parent created when the document has
// none yet) with one row element per row, every attribute in order.
template <typename Data, typename Row>
void writeList(pugi::xml_node root, const TableList<Data, Row> &list, const Data &data)
{
    pugi::xml_node parent = root;
    forEachPathSegment(list.parent, [&parent](std::string_view segment) {
        const pugi::xml_node found = childNamed(parent, segment);
        parent = found ? found : parent.append_child(std::string(segment).c_str());
    });
    pugi::xml_node element = parent.append_child(list.name);
    for (const Row &row : data.*list.rows) {
        pugi::xml_node rowElement = element.append_child("row");
        for (const TableAttribute<Row> &attribute : Row::attributes())
            rowElement.append_attribute(attribute.name).set_value((row.*attribute.cell).toUtf8().constData());
    }
}

template <TableFileDescriptor File>
QByteArray writeTable(const typename File::Data &data)
{
    pugi::xml_document document;
    const pugi::xml_node root = startTableDocument(document, File::rootName);
    std::apply([&](const auto &...list) { (writeList(root, list, data), ...); }, File::lists);
    return xmlBytes(document);
}
