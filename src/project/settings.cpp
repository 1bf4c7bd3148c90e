// SPDX-License-Identifier: MIT
#include "project/settings.h"

#include "common/xml_io.h"


using namespace Qt::StringLiterals;

namespace {

// Text of parent/child/leaf, or fallback when any of them is missing.
QString leafText(const pugi::xml_node &root, const char *group, const char *leaf, const QString &fallback)
{
    // pugixml's child() on a missing node gives an empty node, so the chain never fails midway; an
    // empty node tests false, which selects the fallback.
    const pugi::xml_node element = root.child(group).child(leaf);
    return element ? elementText(element) : fallback;
}

// Only the exact text "1" counts as on, so a missing element, "0", "true" or "yes" all read as
// off.
bool leafFlag(const pugi::xml_node &root, const char *leaf)
{
    return leafText(root, "lastinternet", leaf, QString()) == u"1"_s;
}

QString flagText(bool flag)
{
    // Writes the same "1"/"0" that leafFlag reads, so saving and then reading a flag gives it back
    // unchanged.
    return flag ? u"1"_s : u"0"_s;
}

// When the bytes are not a loaded document, the result comes back at once with data left at the
// Settings defaults.
SettingsReadResult readSettingsDocument(const QByteArray &bytes, const QString &label)
{
    pugi::xml_document document;
    SettingsReadResult result(readXmlBytes(bytes, label, document));
    if (result.status != ReadStatus::Loaded)
        return result;
    const pugi::xml_node root = rootOf(document);
    Settings &s = result.data;
    // A missing project name falls back to empty, which means no project, and not to any previous
    // name.
    s.Project_Name = leafText(root, "lastproj", "projectname", QString());
    // The fallback is the value already in s, the default address, so a missing element leaves the
    // default in place.
    s.Last_IP_Address = leafText(root, "lastipadd", "ipaddress", s.Last_IP_Address);
    s.Language_Name = leafText(root, "lastlang", "language", s.Language_Name);
    // All four flags are read from the one group element "lastinternet", where writeSettings puts
    // them.
    s.Enable_Internet = leafFlag(root, "enable_internet");
    s.Enable_Update = leafFlag(root, "enable_update");
    s.Enable_Jump_Field_Tables = leafFlag(root, "enable_jump_field_tables");
    s.Double_Click_Auto_Size = leafFlag(root, "Double_Click_Auto_Size");
    return result;
}

} // namespace

SettingsReadResult readSettings(const QByteArray &bytes)
{
    // The bytes carry no path, so the settings file's name is handed to readXmlBytes as the label.
    return readSettingsDocument(bytes, u"Tessaro.xml"_s);
}

SettingsReadResult readSettingsFile(const QString &path)
{
    return readFileThen<SettingsReadResult>(path, readSettingsDocument);
}

QByteArray writeSettings(const Settings &s)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Conf_Settings");
    addTextElement(root.append_child("lastproj"), "projectname", s.Project_Name);
    addTextElement(root.append_child("lastipadd"), "ipaddress", s.Last_IP_Address);
    addTextElement(root.append_child("lastlang"), "language", s.Language_Name);
    // The four flags share one "lastinternet" element, matching the group that leafFlag reads
    // from.
    pugi::xml_node internet = root.append_child("lastinternet");
    addTextElement(internet, "enable_internet", flagText(s.Enable_Internet));
    addTextElement(internet, "enable_update", flagText(s.Enable_Update));
    addTextElement(internet, "enable_jump_field_tables", flagText(s.Enable_Jump_Field_Tables));
    addTextElement(internet, "Double_Click_Auto_Size", flagText(s.Double_Click_Auto_Size));
    return xmlBytes(document);
}

FileResult writeSettingsFile(const QString &path, const Settings &settings)
{
    // The whole document is built in memory first, and only then is the file replaced.
    return writeFileAtomically(path, writeSettings(settings));
}
