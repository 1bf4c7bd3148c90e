// SPDX-License-Identifier: MIT
// Small project files as text for tests: a row builder per table and the documents around them.
#pragma once

#include <QByteArray>
#include <QList>

namespace Fixture {

// Converts the value to decimal text, so every attribute value in these fixtures is plain digits
// except the hex indexes.
inline QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Address attributes Address_B1... from positions; the rest empty.
inline QByteArray addresses(const QList<int> &positions, int count)
{
    // Each attribute starts with a space so that it can follow another attribute directly. For
    // example, positions {3, 4} with count 4 give Address_B1="3" Address_B2="4" Address_B3=""
    // Address_B4="". Positions past count are dropped.
    QByteArray attributes;
    for (int k = 0; k < count; ++k) {
        attributes += " Address_B" + number(k + 1) + "=\""
            + (k < positions.size() ? number(positions[k]) : QByteArray()) + '"';
    }
    return attributes;
}

// An IO-Link variable with its read and write places.
inline QByteArray variable(int index, int length, int positionRead, int bitRead, int positionWrite, int bitWrite,
                           const QByteArray &enable = "Y")
{
    // Fields other than the ones passed in are fixed. Enable defaults to "Y", the value the other
    // rows use for an enabled row.
    return "<row Enable=\"" + enable + "\" Index=\"" + number(index) + "\" Name=\"V\" Access=\"Read Write\" Length=\""
        + number(length) + "\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\" DefaultValue=\"0\" PositionRead=\""
        + number(positionRead) + "\" StartBitRead=\"" + number(bitRead) + "\" PositionWrite=\""
        + number(positionWrite) + "\" StartBitWrite=\"" + number(bitWrite) + "\"/>";
}

inline QByteArray processData(int length, const QByteArray &enable = "Y")
{
    // A process data row with only its length and enable flag variable.
    return "<row Enable=\"" + enable + "\" Name=\"P\" Length=\"" + number(length)
        + "\" Gradient=\"1\" Offset=\"0\" UnitCode=\"1000\"/>";
}

inline QByteArray ioLink(const QByteArray &variables, const QByteArray &input = {}, const QByteArray &output = {})
{
    // The input and output sections are always written, and left empty when no rows are given.
    return "<IOLinkSlave><Variables>" + variables + "</Variables><Process_Data><Process_Data_Input>" + input
        + "</Process_Data_Input><Process_Data_Output>" + output + "</Process_Data_Output></Process_Data></IOLinkSlave>";
}

// An SDO server object of positions.size() bytes.
inline QByteArray object(int index, int subIndex, const QList<int> &positions)
{
    // The index is written in lowercase hex without padding, for example 0x1a. Exactly four
    // address attributes are written, so NByte counts every position but only the first four
    // appear as addresses.
    return "<row Index=\"0x" + QByteArray::number(index, 16) + "\" SubIndex=\"" + number(subIndex) + "\" NByte=\""
        + number(int(positions.size())) + '"' + addresses(positions, 4) + " Mnemonic=\"\"/>";
}

inline QByteArray sdoServer(const QByteArray &read, const QByteArray &write = {})
{
    // The write section is always present, and empty when no rows are given.
    return "<SDO_Server_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write
        + "</SDO_Write></SDO_Server_CANopen>";
}

// An SDO client request to node 5 for positions.size() bytes.
inline QByteArray request(int index, const QList<int> &positions)
{
    // Device_ID, SubIndex, Poll_Time and On_Change are fixed. As with object, NByte counts all
    // positions but only four address attributes are written.
    return "<row Device_ID=\"5\" Index=\"0x" + QByteArray::number(index, 16) + "\" SubIndex=\"0\" NByte=\""
        + number(int(positions.size())) + "\" Poll_Time=\"100\" On_Change=\"N\"" + addresses(positions, 4) + "/>";
}

inline QByteArray sdoClient(const QByteArray &read, const QByteArray &write = {})
{
    // The SDO client wrapper has the same layout as the server one, under its own root element.
    return "<SDO_Client_CANopen><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write
        + "</SDO_Write></SDO_Client_CANopen>";
}

// A PDO of positions.size() data bytes.
inline QByteArray pdoRow(int cobId, const QList<int> &positions)
{
    // PDO rows have eight address attributes. Dimension counts all positions, and positions past
    // eight get no attribute.
    return "<row COB-ID=\"0x" + QByteArray::number(cobId, 16) + "\" Dimension=\"" + number(int(positions.size()))
        + '"' + addresses(positions, 8) + " TimeOut=\"0\" Send_Time=\"100\" On_Change=\"N\"/>";
}

inline QByteArray pdo(const QByteArray &receive, const QByteArray &transmit = {})
{
    // The transmit section is always present, and empty when no rows are given.
    return "<PDO_CANopen><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit
        + "</Transmit_PDO></PDO_CANopen>";
}

} // namespace Fixture
