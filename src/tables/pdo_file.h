// SPDX-License-Identifier: MIT
// The CANopen PDO table and its project file PDO_CANopen.xml: data.Receive_PDO (PdoReceiveRow)
// and data.Transmit_PDO (PdoTransmitRow), one row per row element in file order, cells as text.
// Read and written by the table-file engine through PdoFile: readTable<PdoFile>(bytes) and the like.
// The number of PDOs of a direction is the size of its list.
#pragma once

#include "project/project.h"
#include "tables/table_capacities.h"
#include "tables/table_engine.h"
#include "tables/table_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <tuple>

// One received PDO: 11-bit COB-ID, Dimension data bytes (1 to 8), where each data byte goes in the
// internal data array (only the first Dimension count) and the data time-out in ms (0: none).
// Texts as typed; a missing attribute reads as empty. The file attribute of COB_ID is "COB-ID".
struct PdoReceiveRow {
    QString COB_ID;
    QString Dimension;
    QString Address_B1;
    QString Address_B2;
    QString Address_B3;
    QString Address_B4;
    QString Address_B5;
    QString Address_B6;
    QString Address_B7;
    QString Address_B8;
    QString TimeOut;
    QString Mnemonic;
    QStringList missingAttributes;

    // COB-ID, Dimension, Address_B1 to Address_B8, TimeOut, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<PdoReceiveRow>, 12> &attributes();
    static constexpr int keyAttribute = 0; // COB-ID
    static constexpr int rowCapacity = PdoRowCapacity;
    // The places of data byte 1 to 8 in the internal data array.
    static constexpr std::array<QString PdoReceiveRow::*, 8> addressCells{
        &PdoReceiveRow::Address_B1, &PdoReceiveRow::Address_B2, &PdoReceiveRow::Address_B3,
        &PdoReceiveRow::Address_B4, &PdoReceiveRow::Address_B5, &PdoReceiveRow::Address_B6,
        &PdoReceiveRow::Address_B7, &PdoReceiveRow::Address_B8};

    friend bool operator==(const PdoReceiveRow &, const PdoReceiveRow &) = default;
};

// One transmitted PDO: as a received one, with Send_Time (ms between two sends) instead of
// TimeOut, and On_Change ("Y" also sends when a data byte changes; "N" or empty does not).
struct PdoTransmitRow {
    QString COB_ID;
    QString Dimension;
    QString Address_B1;
    QString Address_B2;
    QString Address_B3;
    QString Address_B4;
    QString Address_B5;
    QString Address_B6;
    QString Address_B7;
    QString Address_B8;
    QString Send_Time;
    QString On_Change;
    QString Mnemonic;
    QStringList missingAttributes;

    // COB-ID, Dimension, Address_B1 to Address_B8, Send_Time, On_Change, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<PdoTransmitRow>, 13> &attributes();
    static constexpr int keyAttribute = 0; // COB-ID
    static constexpr int rowCapacity = PdoRowCapacity;
    // The places of data byte 1 to 8 in the internal data array.
    static constexpr std::array<QString PdoTransmitRow::*, 8> addressCells{
        &PdoTransmitRow::Address_B1, &PdoTransmitRow::Address_B2, &PdoTransmitRow::Address_B3,
        &PdoTransmitRow::Address_B4, &PdoTransmitRow::Address_B5, &PdoTransmitRow::Address_B6,
        &PdoTransmitRow::Address_B7, &PdoTransmitRow::Address_B8};

    friend bool operator==(const PdoTransmitRow &, const PdoTransmitRow &) = default;
};

struct PdoData {
    QList<PdoReceiveRow> Receive_PDO;
    QList<PdoTransmitRow> Transmit_PDO;

    friend bool operator==(const PdoData &, const PdoData &) = default;
};

// Root PDO_CANopen with Receive_PDO and Transmit_PDO directly under it; the reader refuses a
// document without either (ListMissing) and flags more than PdoRowCapacity rows in one.
struct PdoFile {
    using Data = PdoData;
    static constexpr const char *rootName = "PDO_CANopen";
    static constexpr QStringView fileName = PdoFileName;
    static constexpr std::tuple lists{
        TableList{"Receive_PDO", "", TableListRule::Required, &PdoData::Receive_PDO},
        TableList{"Transmit_PDO", "", TableListRule::Required, &PdoData::Transmit_PDO},
    };
};

using PdoReadResult = TableReadResult<PdoFile>;
