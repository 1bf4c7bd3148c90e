// SPDX-License-Identifier: MIT
#include "tables/iolink_slave_file.h"
#include "tables/pdo_file.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Lets ReadStatus be a column type in QTest data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(ReadStatus)

char *toString(ReadStatus status)
{
    // QCOMPARE uses this overload to print ReadStatus values when a check fails. QTest frees the
    // returned string with delete[], which is why each text is copied with qstrdup.
    switch (status) {
    case ReadStatus::Loaded: return qstrdup("Loaded");
    case ReadStatus::NotFound: return qstrdup("NotFound");
    case ReadStatus::Unreadable: return qstrdup("Unreadable");
    case ReadStatus::Malformed: return qstrdup("Malformed");
    case ReadStatus::ListMissing: return qstrdup("ListMissing");
    case ReadStatus::TooManyRows: return qstrdup("TooManyRows");
    }
    // Reached only for a value outside the named enumerators.
    return qstrdup("?");
}

namespace {

// A value per format that exercises what cells may hold: blanks kept, XML special characters,
// non-ASCII, tabs and line breaks, empty cells, garbage beyond the used bytes.
const QString oddText = u" a&b <c> \"d\" 'e' \t f\r\ng Grüße € "_s;

// Each field holds a text the reader must give back unchanged. These include hex and "$" numbers,
// a comma decimal, a disabled row whose Index is not a number, a lower-case Access, a Length with
// a leading blank, a row left at its defaults and an Enable with blanks around it.
IOLinkSlaveData sampleIOLink()
{
    IOLinkSlaveData data;
    IOLinkVariableRow variable;
    variable.Index = u"0x40"_s;
    variable.Name = u"Speed"_s;
    variable.Access = u"Read Write"_s;
    variable.Length = u"16"_s;
    variable.Gradient = u"0,5"_s;
    variable.Offset = u"-3"_s;
    variable.UnitCode = u"1000"_s;
    variable.DefaultValue = u"$FF"_s;
    variable.PositionRead = u"2"_s;
    variable.StartBitRead = u"0"_s;
    variable.PositionWrite = u"0"_s;
    variable.StartBitWrite = u"7"_s;
    variable.Description = oddText;
    data.Variables << variable;
    IOLinkVariableRow disabled;
    disabled.Enable = u"N"_s;
    disabled.Index = u"not a number"_s;
    disabled.Access = u"read only"_s; // kept as stored; only the dialog filters it
    data.Variables << disabled;
    IOLinkProcessDataRow input;
    input.Name = u"Flags"_s;
    input.Length = u" 3"_s;
    input.Gradient = u"1"_s;
    input.Offset = u"0"_s;
    input.UnitCode = u"1000"_s;
    input.Position = u"0"_s;
    input.StartBit = u"0"_s;
    input.Mnemonic = oddText;
    // The default row is written too, so a row left wholly at its defaults must also come back
    // equal.
    data.Process_Data_Input << input << IOLinkProcessDataRow{};
    IOLinkProcessDataRow output = input;
    output.Enable = u" y "_s;
    data.Process_Data_Output << output;
    return data;
}

// NByte is 2 while a third address is filled. The two write rows are identical and their Index
// ends in a blank; both must come back.
SdoServerData sampleSdoServer()
{
    SdoServerData data;
    SdoServerRow row;
    row.Index = u"0x2000"_s;
    row.SubIndex = u"1"_s;
    row.NByte = u"2"_s;
    row.Address_B1 = u"10"_s;
    row.Address_B2 = u"11"_s;
    row.Address_B3 = u"garbage"_s;
    row.Mnemonic = oddText;
    data.SDO_Read << row;
    row.Index = u"$2001 "_s;
    data.SDO_Write << row << row;
    return data;
}

// Poll_Time is far larger than the other numbers and Address_B4 is 1499. The two write rows differ
// only in whether On_Change was set.
SdoClientData sampleSdoClient()
{
    SdoClientData data;
    SdoClientReadRow read;
    read.Device_ID = u"5"_s;
    read.Index = u"0x1000"_s;
    read.SubIndex = u"0"_s;
    read.NByte = u"4"_s;
    read.Poll_Time = u"100000000"_s;
    read.Address_B1 = u"1"_s;
    read.Address_B2 = u"2"_s;
    read.Address_B3 = u"3"_s;
    read.Address_B4 = u"1499"_s;
    read.Mnemonic = oddText;
    data.SDO_Read << read;
    SdoClientWriteRow write;
    write.Device_ID = u"127"_s;
    write.Index = u"0xFFFF"_s;
    write.NByte = u"1"_s;
    write.Poll_Time = u"0"_s;
    write.Address_B1 = u"0"_s;
    data.SDO_Write << write; // On_Change never touched: empty
    write.On_Change = u"Y"_s;
    data.SDO_Write << write;
    return data;
}

// Receive Dimension is 3 with Address_B8 filled past the used bytes; the transmit addresses are
// filled with gaps between them.
PdoData samplePdo()
{
    PdoData data;
    PdoReceiveRow receive;
    receive.COB_ID = u"0x181"_s;
    receive.Dimension = u"3"_s;
    receive.Address_B1 = u"0"_s;
    receive.Address_B2 = u"1"_s;
    receive.Address_B3 = u"2"_s;
    receive.Address_B8 = u"junk"_s;
    receive.TimeOut = u"65535"_s;
    receive.Mnemonic = oddText;
    data.Receive_PDO << receive;
    PdoTransmitRow transmit;
    transmit.COB_ID = u"2047"_s;
    transmit.Dimension = u"8"_s;
    transmit.Address_B1 = u"100"_s;
    transmit.Address_B5 = u"104"_s;
    transmit.Address_B8 = u"107"_s;
    transmit.Send_Time = u"0"_s;
    transmit.On_Change = u"N"_s;
    data.Transmit_PDO << transmit;
    return data;
}

// Reads bytes as the named format and gives what every result shares.
struct Outcome {
    // Status and error text are what every format's read result shares, so one comparison covers
    // all four formats.
    ReadStatus status;
    QString error;
};

Outcome readAs(const QString &format, const QByteArray &bytes)
{
    // The format names match those in the data tables. Any other name, "pdo" included, is read as
    // PDO.
    if (format == u"iolink") {
        const IOLinkSlaveReadResult read = readTable<IOLinkSlaveFile>(bytes);
        return {read.status, read.error};
    }
    if (format == u"sdo server") {
        const SdoServerReadResult read = readTable<SdoServerFile>(bytes);
        return {read.status, read.error};
    }
    if (format == u"sdo client") {
        const SdoClientReadResult read = readTable<SdoClientFile>(bytes);
        return {read.status, read.error};
    }
    const PdoReadResult read = readTable<PdoFile>(bytes);
    return {read.status, read.error};
}

// count row elements, each with a distinct first attribute.
QByteArray rows(int count, const char *attribute)
{
    QByteArray bytes;
    // rows(2, "Index") gives <row Index="1"/><row Index="2"/>. Such empty rows are enough to count
    // toward a list's limit.
    for (int i = 1; i <= count; ++i)
        bytes += "<row " + QByteArray(attribute) + "=\"" + QByteArray::number(i) + "\"/>";
    return bytes;
}

template <typename Row>
QList<Row> rowsWithKeys(const QStringList &keys)
{
    QList<Row> list;
    for (const QString &key : keys) {
        // Every cell is "x" except the key column, so only the key decides whether a row counts as
        // used.
        QStringList cells(qsizetype(Row::attributes().size()), u"x"_s);
        cells[Row::keyAttribute] = key;
        list << rowFromCells<Row>(cells);
    }
    return list;
}

} // namespace

class TestTableFiles : public QObject
{
    Q_OBJECT

private slots:
    void writtenBytes_data();
    void writtenBytes();
    void roundTrip();
    void readStatus_data();
    void readStatus();
    void missingAttributesGiveDefaults();
    void tooManyRowsKeepsEveryRow();
    void truncatedDocuments();
    void files();
    void usedRowCount_data();
    void usedRowCount();
    void cellRules();
};

// Each data row pairs the bytes written with the exact bytes expected. Attributes come in a fixed
// order and are all written even when empty. Rows use start and end tags rather than empty
// elements, there is no XML declaration, and the version comment follows the root.
void TestTableFiles::writtenBytes_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    {
        IOLinkSlaveData data;
        // Enable is left unset here, and the expected bytes show it written as "Y".
        IOLinkVariableRow variable;
        variable.Index = u"64"_s;
        variable.Name = u"Temp"_s;
        variable.Access = u"Read Only"_s;
        variable.Length = u"8"_s;
        // "<" in attribute text is escaped as &lt;, while ">" is left as it is.
        variable.Description = u"T<1>"_s;
        data.Variables << variable;
        IOLinkProcessDataRow input;
        // An Enable of "N" is written as given.
        input.Enable = u"N"_s;
        input.Length = u"3"_s;
        input.Mnemonic = u"m"_s;
        data.Process_Data_Input << input;
        QTest::newRow("IOLink_Slave.xml") << writeTable<IOLinkSlaveFile>(data)
            << QByteArray("<IOLinkSlave><Variables>"
                          "<row Enable=\"Y\" Index=\"64\" Name=\"Temp\" Access=\"Read Only\" Length=\"8\" "
                          "Gradient=\"\" Offset=\"\" UnitCode=\"\" DefaultValue=\"\" PositionRead=\"\" "
                          "StartBitRead=\"\" PositionWrite=\"\" StartBitWrite=\"\" Description=\"T&lt;1>\" "
                          "Mnemonic=\"\"></row></Variables>"
                          "<Process_Data><Process_Data_Input>"
                          "<row Enable=\"N\" Name=\"\" Length=\"3\" Gradient=\"\" Offset=\"\" UnitCode=\"\" "
                          "Position=\"\" StartBit=\"\" Description=\"\" Mnemonic=\"m\"></row>"
                          "</Process_Data_Input><Process_Data_Output></Process_Data_Output></Process_Data>"
                          "</IOLinkSlave><!--SW_VERSION = 1.003-->");
        // Empty data still writes every list element.
        QTest::newRow("IOLink_Slave.xml, empty tables") << writeTable<IOLinkSlaveFile>({})
            << QByteArray("<IOLinkSlave><Variables></Variables><Process_Data><Process_Data_Input>"
                          "</Process_Data_Input><Process_Data_Output></Process_Data_Output></Process_Data>"
                          "</IOLinkSlave><!--SW_VERSION = 1.003-->");
    }
    {
        SdoServerData data;
        SdoServerRow row;
        row.Index = u"0x2000"_s;
        row.SubIndex = u"1"_s;
        row.NByte = u"2"_s;
        row.Address_B1 = u"10"_s;
        // Blanks around a value are written unchanged.
        row.Address_B2 = u" 11 "_s;
        // "&" and the double quote are escaped as &amp; and &quot;.
        row.Mnemonic = u"Speed & \"dir\""_s;
        data.SDO_Write << row;
        QTest::newRow("SDO_Server_CANopen.xml") << writeTable<SdoServerFile>(data)
            << QByteArray("<SDO_Server_CANopen><SDO_Read></SDO_Read><SDO_Write>"
                          "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"10\" Address_B2=\" 11 \" "
                          "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"Speed &amp; &quot;dir&quot;\"></row>"
                          "</SDO_Write></SDO_Server_CANopen><!--SW_VERSION = 1.003-->");
    }
    {
        SdoClientData data;
        SdoClientReadRow read;
        read.Device_ID = u"1"_s;
        read.Index = u"0x1017"_s;
        // Non-ASCII text is written as UTF-8, here the two bytes of "é".
        read.Mnemonic = u"é"_s;
        data.SDO_Read << read;
        SdoClientWriteRow write;
        write.Device_ID = u"2"_s;
        write.Poll_Time = u"50"_s;
        // Only write rows carry On_Change; read rows have no such attribute.
        write.On_Change = u"Y"_s;
        write.Address_B1 = u"7"_s;
        data.SDO_Write << write;
        QTest::newRow("SDO_Client_CANopen.xml") << writeTable<SdoClientFile>(data)
            << QByteArray("<SDO_Client_CANopen><SDO_Read>"
                          "<row Device_ID=\"1\" Index=\"0x1017\" SubIndex=\"\" NByte=\"\" Poll_Time=\"\" "
                          "Address_B1=\"\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\xC3\xA9\"></row>"
                          "</SDO_Read><SDO_Write>"
                          "<row Device_ID=\"2\" Index=\"\" SubIndex=\"\" NByte=\"\" Poll_Time=\"50\" On_Change=\"Y\" "
                          "Address_B1=\"7\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"></row>"
                          "</SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.003-->");
    }
    {
        PdoData data;
        PdoReceiveRow receive;
        // The field COB_ID is written under the attribute name COB-ID.
        receive.COB_ID = u"0x181"_s;
        receive.Dimension = u"1"_s;
        receive.Address_B1 = u"0"_s;
        receive.TimeOut = u"0"_s;
        data.Receive_PDO << receive;
        PdoTransmitRow transmit;
        transmit.COB_ID = u"0x201"_s;
        transmit.Dimension = u"2"_s;
        transmit.Address_B8 = u"9"_s;
        transmit.Send_Time = u"100"_s;
        transmit.On_Change = u"N"_s;
        data.Transmit_PDO << transmit;
        QTest::newRow("PDO_CANopen.xml") << writeTable<PdoFile>(data)
            << QByteArray("<PDO_CANopen><Receive_PDO>"
                          "<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                          "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                          "TimeOut=\"0\" Mnemonic=\"\"></row></Receive_PDO><Transmit_PDO>"
                          "<row COB-ID=\"0x201\" Dimension=\"2\" Address_B1=\"\" Address_B2=\"\" Address_B3=\"\" "
                          "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"9\" "
                          "Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"\"></row>"
                          "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.003-->");
    }
}

void TestTableFiles::writtenBytes()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    // The bytes are made in writtenBytes_data, so a failure here is reported under the name of the
    // file format that differs.
    QCOMPARE(written, expected);
}

void TestTableFiles::roundTrip()
{
    // Each sample is written and read back, and the data must compare equal field by field. That
    // includes oddText with its tabs, line breaks and markup characters, which XML readers turn
    // into spaces in attribute values unless they are written as character references.
    const IOLinkSlaveData ioLink = sampleIOLink();
    const IOLinkSlaveReadResult ioLinkRead = readTable<IOLinkSlaveFile>(writeTable<IOLinkSlaveFile>(ioLink));
    QCOMPARE(ioLinkRead.status, ReadStatus::Loaded);
    // A Loaded read carries no error text.
    QVERIFY(ioLinkRead.error.isEmpty());
    QCOMPARE(ioLinkRead.data, ioLink);

    const SdoServerData server = sampleSdoServer();
    const SdoServerReadResult serverRead = readTable<SdoServerFile>(writeTable<SdoServerFile>(server));
    QCOMPARE(serverRead.status, ReadStatus::Loaded);
    QCOMPARE(serverRead.data, server);

    const SdoClientData client = sampleSdoClient();
    const SdoClientReadResult clientRead = readTable<SdoClientFile>(writeTable<SdoClientFile>(client));
    QCOMPARE(clientRead.status, ReadStatus::Loaded);
    QCOMPARE(clientRead.data, client);

    const PdoData pdo = samplePdo();
    const PdoReadResult pdoRead = readTable<PdoFile>(writeTable<PdoFile>(pdo));
    QCOMPARE(pdoRead.status, ReadStatus::Loaded);
    QCOMPARE(pdoRead.data, pdo);
}

void TestTableFiles::readStatus_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<QString>("errorPart"); // a piece the error text must hold

    const auto loaded = ReadStatus::Loaded;
    const auto malformed = ReadStatus::Malformed;
    const auto missing = ReadStatus::ListMissing;
    const auto tooMany = ReadStatus::TooManyRows;

    // A parse error gives its place in the text as line and column.
    QTest::newRow("sdo server: unclosed list") << u"sdo server"_s
        << QByteArray("<SDO_Server_CANopen><SDO_Read></SDO_Server_CANopen>") << malformed << u"line 1, column 33"_s;
    QTest::newRow("iolink: unquoted attribute") << u"iolink"_s
        << QByteArray("<IOLinkSlave><Variables><row Enable=Y/></Variables></IOLinkSlave>") << malformed
        << u"IOLink_Slave.xml: not well-formed"_s;
    // An empty file and a file holding only a comment have no root element, so both are malformed.
    QTest::newRow("pdo: empty file") << u"pdo"_s << QByteArray() << malformed << u"PDO_CANopen.xml"_s;
    QTest::newRow("sdo client: only the comment") << u"sdo client"_s
        << QByteArray("<!--SW_VERSION = 1.003-->") << malformed << u"SDO_Client_CANopen.xml"_s;

    // A list absent from an SDO or PDO file gives ListMissing, with the list's name in the error.
    QTest::newRow("sdo server: no SDO_Write") << u"sdo server"_s
        << QByteArray("<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>") << missing << u"SDO_Write"_s;
    QTest::newRow("sdo client: no SDO_Read") << u"sdo client"_s
        << QByteArray("<SDO_Client_CANopen><SDO_Write/></SDO_Client_CANopen>") << missing << u"SDO_Read"_s;
    // Lists are looked for only as direct children of the root, and their names must match in
    // case.
    QTest::newRow("pdo: lists one level too deep") << u"pdo"_s
        << QByteArray("<PDO_CANopen><x><Receive_PDO/><Transmit_PDO/></x></PDO_CANopen>") << missing
        << u"Receive_PDO"_s;
    QTest::newRow("pdo: list names differ in case") << u"pdo"_s
        << QByteArray("<PDO_CANopen><Receive_PDO/><transmit_pdo/></PDO_CANopen>") << missing
        << u"Transmit_PDO"_s;

    // The IO-Link file may lack its lists and still loads, giving empty tables.
    QTest::newRow("iolink: root without lists") << u"iolink"_s << QByteArray("<IOLinkSlave/>") << loaded
        << QString();
    QTest::newRow("iolink: Process_Data without output") << u"iolink"_s
        << QByteArray("<IOLinkSlave><Process_Data><Process_Data_Input/></Process_Data></IOLinkSlave>") << loaded
        << QString();
    // The SDO server reader accepts a declaration, line breaks between elements, another root name
    // and the two lists in either order.
    QTest::newRow("sdo server: declaration, other root name") << u"sdo server"_s
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Other>\r\n  <SDO_Write/>\r\n  <SDO_Read/>\r\n</Other>")
        << loaded << QString();

    // 30 rows per PDO list load, while 31 are too many.
    QTest::newRow("pdo: 30 rows each") << u"pdo"_s
        << "<PDO_CANopen><Receive_PDO>" + rows(30, "COB-ID") + "</Receive_PDO><Transmit_PDO>"
               + rows(30, "COB-ID") + "</Transmit_PDO></PDO_CANopen>"
        << loaded << QString();
    QTest::newRow("pdo: 31 transmit rows") << u"pdo"_s
        << "<PDO_CANopen><Receive_PDO/><Transmit_PDO>" + rows(31, "COB-ID") + "</Transmit_PDO></PDO_CANopen>"
        << tooMany << u"Transmit_PDO holds 31 rows"_s;
    // 501, 257 and 513 rows each go past their list's limit, and the error names the list and its
    // count.
    QTest::newRow("sdo server: 501 read rows") << u"sdo server"_s
        << "<SDO_Server_CANopen><SDO_Read>" + rows(501, "Index") + "</SDO_Read><SDO_Write/></SDO_Server_CANopen>"
        << tooMany << u"SDO_Read holds 501 rows"_s;
    QTest::newRow("sdo client: 257 write rows") << u"sdo client"_s
        << "<SDO_Client_CANopen><SDO_Read/><SDO_Write>" + rows(257, "Device_ID")
               + "</SDO_Write></SDO_Client_CANopen>"
        << tooMany << u"SDO_Write holds 257 rows"_s;
    QTest::newRow("iolink: 513 output rows") << u"iolink"_s
        << "<IOLinkSlave><Process_Data><Process_Data_Output>" + rows(513, "Length")
               + "</Process_Data_Output></Process_Data></IOLinkSlave>"
        << tooMany << u"Process_Data_Output holds 513 rows"_s;
}

void TestTableFiles::readStatus()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(ReadStatus, status);
    QFETCH(QString, errorPart);

    const Outcome outcome = readAs(format, bytes);
    QCOMPARE(outcome.status, status);
    // An empty errorPart means the read must give no error text at all.
    if (errorPart.isEmpty())
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    else
        QVERIFY2(outcome.error.contains(errorPart), qPrintable(outcome.error));
}

void TestTableFiles::missingAttributesGiveDefaults()
{
    const IOLinkSlaveReadResult ioLink = readTable<IOLinkSlaveFile>(
        "<IOLinkSlave><Variables><row Index=\"100\" Access=\"read only\"/></Variables>"
        "<Process_Data><Process_Data_Input><item Length=\"8\"/><!--kept out-->text<row Enable=\"N\"/>"
        "</Process_Data_Input></Process_Data></IOLinkSlave>");
    QCOMPARE(ioLink.status, ReadStatus::Loaded);
    QCOMPARE(ioLink.data.Variables.size(), 1);
    const IOLinkVariableRow &variable = ioLink.data.Variables.first();
    QCOMPARE(variable.Enable, u"Y"_s); // shown enabled, though the generators leave it out
    // attributePresent tells a default apart from a stored value even when both read "Y".
    QVERIFY(!attributePresent(variable, u"Enable"));
    QVERIFY(attributePresent(variable, u"Index"));
    QCOMPARE(variable.Access, u"read only"_s);
    // Get_Var_Access keeps only the exact accepted spellings, so "read only" maps to an empty
    // text.
    QCOMPARE(Get_Var_Access(variable.Access), QString());
    QCOMPARE(variable.Name, QString());
    // 15 attributes less Index and Access leave 13 missing.
    QCOMPARE(variable.missingAttributes.size(), 13);
    // Every element child is a row whatever its name; comments and text are not.
    QCOMPARE(ioLink.data.Process_Data_Input.size(), 2);
    // The element named "item" is read as a row; the comment and the text between elements are
    // skipped.
    QCOMPARE(ioLink.data.Process_Data_Input.at(0).Length, u"8"_s);
    QCOMPARE(ioLink.data.Process_Data_Input.at(0).Enable, u"Y"_s);
    QCOMPARE(ioLink.data.Process_Data_Input.at(1).Enable, u"N"_s);
    // The output list is absent, which leaves it empty without changing the status.
    QVERIFY(ioLink.data.Process_Data_Output.isEmpty());

    const SdoClientReadResult client = readTable<SdoClientFile>(
        "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"5\"/></SDO_Read>"
        "<SDO_Write><row On_Change=\"\"/><row Device_ID=\"6\"/></SDO_Write></SDO_Client_CANopen>");
    QCOMPARE(client.status, ReadStatus::Loaded);
    QCOMPARE(client.data.SDO_Read.first().Index, QString());
    QVERIFY(!attributePresent(client.data.SDO_Read.first(), u"Index"));
    // An empty On_Change is a stored value; a missing one is not.
    QVERIFY(attributePresent(client.data.SDO_Write.at(0), u"On_Change"));
    QVERIFY(!attributePresent(client.data.SDO_Write.at(1), u"On_Change"));
    QCOMPARE(client.data.SDO_Write.at(1).On_Change, QString());

    const PdoReadResult pdo = readTable<PdoFile>("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Address_B8=\"8\"/>"
                                      "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
    QCOMPARE(pdo.data.Receive_PDO.first().COB_ID, u"0x181"_s);
    // addressCells lists the address fields in order, so entry 7 is Address_B8.
    QCOMPARE(pdo.data.Receive_PDO.first().*PdoReceiveRow::addressCells[7], u"8"_s);
    // Dimension, left out, reads as empty.
    QCOMPARE(pdo.data.Receive_PDO.first().Dimension, QString());
}

void TestTableFiles::tooManyRowsKeepsEveryRow()
{
    const PdoReadResult pdo = readTable<PdoFile>("<PDO_CANopen><Receive_PDO>" + rows(40, "COB-ID")
                                      + "</Receive_PDO><Transmit_PDO>" + rows(2, "COB-ID")
                                      + "</Transmit_PDO></PDO_CANopen>");
    // Too many rows makes the read not ok, yet all 40 rows are still given back.
    QCOMPARE(pdo.status, ReadStatus::TooManyRows);
    QVERIFY(!pdo.ok());
    // The error states both the count and the limit.
    QVERIFY2(pdo.error.contains(u"40 rows, more than the 30"_s), qPrintable(pdo.error));
    QCOMPARE(pdo.data.Receive_PDO.size(), 40);
    QCOMPARE(pdo.data.Receive_PDO.last().COB_ID, u"40"_s);
    QCOMPARE(pdo.data.Transmit_PDO.size(), 2); // the other list is read all the same

    // A list found before the missing one is kept.
    const SdoServerReadResult server =
        readTable<SdoServerFile>("<SDO_Server_CANopen><SDO_Read>" + rows(3, "Index") + "</SDO_Read></SDO_Server_CANopen>");
    // The status reports the absent SDO_Write, but SDO_Read, found first, keeps its three rows.
    QCOMPARE(server.status, ReadStatus::ListMissing);
    QCOMPARE(server.data.SDO_Read.size(), 3);
}

// A written document cut anywhere is refused as not well-formed and gives no rows, except a cut
// right after the root's end tag, which reads in full.
void TestTableFiles::truncatedDocuments()
{
    const QList<std::pair<QString, QByteArray>> documents{
        {u"iolink"_s, writeTable<IOLinkSlaveFile>(sampleIOLink())},
        {u"sdo server"_s, writeTable<SdoServerFile>(sampleSdoServer())},
        {u"sdo client"_s, writeTable<SdoClientFile>(sampleSdoClient())},
        {u"pdo"_s, writeTable<PdoFile>(samplePdo())},
    };
    for (const auto &[format, bytes] : documents) {
        // A written document ends with the version comment right after the root's end tag, so the
        // start of the comment marks where the root ends.
        const qsizetype rootEnd = bytes.indexOf("<!--");
        QVERIFY(rootEnd > 0);
        // Every prefix is read, from zero bytes up to the whole document.
        for (qsizetype size = 0; size <= bytes.size(); ++size) {
            const Outcome outcome = readAs(format, bytes.first(size));
            // Only a cut exactly at the root's end, or the full document, counts as complete; a
            // cut inside the trailing comment is malformed. For example, with the comment starting
            // at byte k of an n-byte document, sizes k and n load and every other size is refused.
            const bool complete = size >= rootEnd && (size == rootEnd || size == bytes.size());
            if (complete)
                QCOMPARE(outcome.status, ReadStatus::Loaded);
            else
                QCOMPARE(outcome.status, ReadStatus::Malformed);
        }
    }
}

void TestTableFiles::files()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"PDO_CANopen.xml"_s);

    // A file that does not exist is NotFound, yet it counts as ok and gives empty data.
    const PdoReadResult absent = readTableFile<PdoFile>(path);
    QCOMPARE(absent.status, ReadStatus::NotFound);
    QVERIFY(absent.ok());
    QCOMPARE(absent.data, PdoData{});

    const PdoData data = samplePdo();
    // The write result's ok field reports success.
    QVERIFY(writeTableFile<PdoFile>(path, data).ok);
    const PdoReadResult present = readTableFile<PdoFile>(path);
    QCOMPARE(present.status, ReadStatus::Loaded);
    QCOMPARE(present.data, data);

    // A parse error names the file, and its folder on the next line.
    const QString brokenPath = folder.filePath(u"SDO_Server_CANopen.xml"_s);
    QFile broken(brokenPath);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<SDO_Server_CANopen>");
    broken.close();
    const SdoServerReadResult malformed = readTableFile<SdoServerFile>(brokenPath);
    QCOMPARE(malformed.status, ReadStatus::Malformed);
    QVERIFY2(malformed.error.startsWith(u"SDO_Server_CANopen.xml: not well-formed"_s), qPrintable(malformed.error));
    // The error's last line names the folder the file sits in.
    QVERIFY2(malformed.error.endsWith(u"\nFolder: "_s + folder.path()), qPrintable(malformed.error));

    // A folder under the file's name cannot be read as a file, which gives Unreadable and not ok.
    QVERIFY(QDir(folder.path()).mkdir(u"IOLink_Slave.xml"_s));
    const IOLinkSlaveReadResult unreadable = readTableFile<IOLinkSlaveFile>(folder.filePath(u"IOLink_Slave.xml"_s));
    QCOMPARE(unreadable.status, ReadStatus::Unreadable);
    QVERIFY(!unreadable.ok());

    // The folder in this path does not exist, and writing there fails with an error text.
    const QString nowhere = folder.filePath(u"no such folder/SDO_Client_CANopen.xml"_s);
    const FileResult failed = writeTableFile<SdoClientFile>(nowhere, sampleSdoClient());
    QVERIFY(!failed.ok);
    QVERIFY(!failed.error.isEmpty());
}

void TestTableFiles::usedRowCount_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qsizetype>("expected");

    QTest::newRow("no rows") << QStringList() << qsizetype(0);
    QTest::newRow("every key filled") << QStringList{u"1"_s, u"2"_s, u"3"_s} << qsizetype(3);
    // Counting stops at the first empty key, so the key of row 4 after it is not counted.
    QTest::newRow("empty key ends the table") << QStringList{u"1"_s, u"2"_s, QString(), u"4"_s} << qsizetype(2);
    // A key made only of blanks and a tab counts as empty.
    QTest::newRow("blank and tab key ends it") << QStringList{u"1"_s, u" \t "_s, u"3"_s} << qsizetype(1);
    QTest::newRow("first key empty") << QStringList{QString(), u"2"_s} << qsizetype(0);
    // Keys need not be numbers, and blanks around a key do not make it empty.
    QTest::newRow("key that is not a number counts") << QStringList{u"abc"_s, u" 0x2000 "_s} << qsizetype(2);
}

void TestTableFiles::usedRowCount()
{
    QFETCH(QStringList, keys);
    QFETCH(qsizetype, expected);

    // Each table's own key column: Length, Index, Index, Device_ID, COB-ID.
    QCOMPARE(::usedRowCount(rowsWithKeys<IOLinkProcessDataRow>(keys)), expected);
    QCOMPARE(::usedRowCount(rowsWithKeys<IOLinkVariableRow>(keys)), expected);
    QCOMPARE(::usedRowCount(rowsWithKeys<SdoServerRow>(keys)), expected);
    QCOMPARE(::usedRowCount(rowsWithKeys<SdoClientWriteRow>(keys)), expected);
    QCOMPARE(::usedRowCount(rowsWithKeys<PdoTransmitRow>(keys)), expected);
    // Each row type gets the same keys in its own key column. usedPart gives the leading used rows
    // themselves, so its size must equal the count.
    QCOMPARE(usedPart(rowsWithKeys<PdoReceiveRow>(keys)).size(), expected);
}

void TestTableFiles::cellRules()
{
    // checkBoxChecked ignores surrounding whitespace and case, and accepts only a single Y.
    QVERIFY(checkBoxChecked(u"Y"_s));
    QVERIFY(checkBoxChecked(u" y\t"_s));
    QVERIFY(!checkBoxChecked(u"N"_s));
    QVERIFY(!checkBoxChecked(QString()));
    QVERIFY(!checkBoxChecked(u"Yes"_s));

    // Get_Var_Access gives back an accepted Access text unchanged. A trailing blank or a change of
    // case gives an empty text.
    QCOMPARE(Get_Var_Access(u"Write Only"_s), u"Write Only"_s);
    QCOMPARE(Get_Var_Access(u"Read Write "_s), QString());
    QCOMPARE(Get_Var_Access(u"READ ONLY"_s), QString());

    // A short list of cells keeps the row's defaults: a new IO-Link row is enabled.
    const IOLinkVariableRow row = rowFromCells<IOLinkVariableRow>({});
    QCOMPARE(row.Enable, u"Y"_s);
    // A variable row has 15 cells, one per attribute.
    QCOMPARE(rowCells(row).size(), 15);
}

QTEST_GUILESS_MAIN(TestTableFiles)
#include "tst_table_files.moc"
