// SPDX-License-Identifier: MIT
// Reading and writing the configurator's XML files through pugixml.
#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

struct XmlReadResult {
    bool ok = true;
    // Where the parser stopped, counted from 1 (the column in characters), and why, in the
    // configurator's words; only when !ok.
    int line = 0;
    int column = 0;
    QString reason;
};

// Parses a document; blank-only element texts are kept (a project may be named " ").
[[nodiscard]] XmlReadResult parseXml(const QByteArray &bytes, pugi::xml_document &document);

// The document as the files hold it: UTF-8, no declaration, no indentation; a carriage return
// in an element text written as "&#13;" so that it reads back unchanged.
[[nodiscard]] QByteArray xmlBytes(const pugi::xml_document &document);

// The first top-level element, whatever its name; the files' readers do not compare it.
[[nodiscard]] pugi::xml_node rootOf(const pugi::xml_document &document);

// Text of an element as a QString (empty for a missing element).
[[nodiscard]] QString elementText(const pugi::xml_node &element);

// Adds <name>text</name> below parent.
void addTextElement(pugi::xml_node parent, const char *name, const QString &text);
