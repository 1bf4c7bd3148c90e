// SPDX-License-Identifier: MIT
#include "project/settings.h"
#include "project/app_state.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void writesFixedDocument();
    void roundTrip();
    void malformedFileGivesDefaults();
    void firstStartWritesDefaults();
};

namespace {
Settings defaults() { return {}; }
} // namespace

// Settings serves as a data column, so it must be known to Qt's meta-type system for QFETCH and
// must support == for QCOMPARE.
void TestSettings::read_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<Settings>("expected");

    Settings all;
    // The leading space checks that reading keeps the text content as written and does not trim
    // it.
    all.Project_Name = u" Plant A"_s;
    all.Last_IP_Address = u"10.0.0.7"_s;
    all.Language_Name = u"Deutsch"_s;
    // The chained assignment sets all four flags true, so this row covers every field that has a
    // non-default value.
    all.Enable_Internet = all.Enable_Update = all.Enable_Jump_Field_Tables = all.Double_Click_Auto_Size = true;
    QTest::newRow("every value") << QByteArray(
        "<Conf_Settings><lastproj><projectname> Plant A</projectname></lastproj>"
        "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd><lastlang><language>Deutsch</language></lastlang>"
        "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
        "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
        "</lastinternet></Conf_Settings>") << all;

    // An empty root gives defaults, so an element that is absent leaves its field at the default
    // value rather than clearing it.
    QTest::newRow("empty root gives defaults") << QByteArray("<Conf_Settings/>") << defaults();

    // Only the text exactly "1" turns a flag on. "true", " 1" with a leading space and "Y" each
    // leave their flag false, so only Enable_Internet ends up set.
    Settings flagsNotExactlyOne;
    flagsNotExactlyOne.Enable_Internet = true;
    QTest::newRow("only exactly 1 is true") << QByteArray(
        "<Conf_Settings><lastinternet><enable_internet>1</enable_internet><enable_update>true</enable_update>"
        "<enable_jump_field_tables> 1</enable_jump_field_tables><Double_Click_Auto_Size>Y</Double_Click_Auto_Size>"
        "</lastinternet></Conf_Settings>") << flagsNotExactlyOne;

    // An element that is present but empty, in either the <x></x> or the <x/> form, clears its
    // field to an empty string. A missing element keeps the default instead, as the empty-root row
    // shows.
    Settings emptyIp;
    emptyIp.Last_IP_Address.clear();
    emptyIp.Language_Name.clear();
    QTest::newRow("empty elements stay empty") << QByteArray(
        "<Conf_Settings><lastipadd><ipaddress></ipaddress></lastipadd><lastlang><language/></lastlang></Conf_Settings>")
        << emptyIp;

    Settings blankName;
    blankName.Project_Name = u" "_s;
    // An XML declaration is accepted, the root element's name is not checked, and a project name
    // that is a single space is kept as is.
    QTest::newRow("blank project name kept, root name not compared") << QByteArray(
        "<?xml version=\"1.0\"?><Other><lastproj><projectname> </projectname></lastproj></Other>")
        << blankName;

    // Leaves are found only under their own parent. A projectname directly under the root and an
    // enable_internet outside lastinternet are ignored, and an empty lastproj leaves the name at
    // its default.
    QTest::newRow("leaf under wrong parent is missing") << QByteArray(
        "<Conf_Settings><projectname>X</projectname><lastproj/><enable_internet>1</enable_internet></Conf_Settings>")
        << defaults();
}

void TestSettings::read()
{
    QFETCH(QByteArray, document);
    QFETCH(Settings, expected);
    const SettingsReadResult result = readSettings(document);
    // Every row must read as ok, including the one with a foreign root, so none of these documents
    // counts as malformed.
    QVERIFY(result.ok());
    QCOMPARE(result.data, expected);
}

void TestSettings::writesFixedDocument()
{
    Settings settings;
    // The ampersand must come out escaped as &amp; in the document.
    settings.Project_Name = u"Plant & Co"_s;
    settings.Enable_Update = true;
    // The output has no XML declaration and no whitespace between elements, and it writes flags as
    // 0 or 1. Fields left unset are still written, with their default values.
    QCOMPARE(writeSettings(settings),
             QByteArray("<Conf_Settings><lastproj><projectname>Plant &amp; Co</projectname></lastproj>"
                        "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                        "<lastlang><language>English</language></lastlang>"
                        "<lastinternet><enable_internet>0</enable_internet><enable_update>1</enable_update>"
                        "<enable_jump_field_tables>0</enable_jump_field_tables>"
                        "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
}

void TestSettings::roundTrip()
{
    Settings settings;
    // Leading and trailing spaces, a non-ASCII letter and angle brackets must all come back
    // unchanged after writing and reading.
    settings.Project_Name = u"  Überdruck <2> "_s;
    settings.Last_IP_Address = u"line\rbreak\r\n"_s; // carriage returns survive the file
    settings.Language_Name = u"italiano"_s;
    settings.Enable_Jump_Field_Tables = true;
    settings.Double_Click_Auto_Size = true;
    // Only the data is compared here; the read's ok() flag is not checked in this test.
    QCOMPARE(readSettings(writeSettings(settings)).data, settings);
}

void TestSettings::malformedFileGivesDefaults()
{
    // The document is cut off inside lastproj, so it is not well-formed XML.
    const SettingsReadResult result = readSettings("<Conf_Settings><lastproj>");
    QVERIFY(!result.ok());
    QVERIFY(!result.error.isEmpty());
    // A failed read still hands back the full default Settings, so callers always get usable
    // values.
    QCOMPARE(result.data, defaults());
}

void TestSettings::firstStartWritesDefaults()
{
    // The temporary folder acts as the executable's folder and is removed when the test ends.
    QTemporaryDir exeDir;
    AppState state;
    // A folder with no settings file gives no settings error, so a first start counts as normal.
    const StartupNotices notices = startUp(state, exeDir.path());
    QVERIFY(notices.settingsError.isEmpty());
    for (const char *folder : {"MASTER", "PROJECTS", "LANGUAGE", "IODD"})
        QVERIFY2(QDir(exeDir.filePath(QString::fromLatin1(folder))).exists(), folder);
    QVERIFY(!state.project.isOpen());
    QCOMPARE(state.settings.Language_Name, u"English"_s);
    // The message table is filled with all Messages::Count entries at start-up.
    QCOMPARE(state.messages.size(), Messages::Count);
    // Saving writes the in-memory defaults to the settings file in the executable folder; reading
    // that file back must give defaults again.
    QVERIFY(Save_Setting(state).ok);
    const SettingsReadResult saved = readSettingsFile(exeDir.filePath(u"Tessaro.xml"_s));
    QCOMPARE(saved.data, defaults());

    // A malformed file: defaults, a notice, and the next save rewrites it.
    QFile broken(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file is overwritten with a truncated document to simulate a corrupt settings file.
    broken.write("<Conf_Settings><lastproj>");
    broken.close();
    AppState again;
    // A second start on the corrupt file reports a settings error but still leaves defaults in the
    // state.
    QVERIFY(!startUp(again, exeDir.path()).settingsError.isEmpty());
    QCOMPARE(again.settings, defaults());
    QVERIFY(Save_Setting(again).ok);
    // The save after a failed read replaces the corrupt file with one that reads as ok.
    QVERIFY(readSettingsFile(exeDir.filePath(u"Tessaro.xml"_s)).ok());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
