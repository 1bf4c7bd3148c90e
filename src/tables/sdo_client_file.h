// SPDX-License-Identifier: MIT
// The CANopen SDO client table and its project file SDO_Client_CANopen.xml: data.SDO_Read
// (SdoClientReadRow) and data.SDO_Write (SdoClientWriteRow), one row per row element in file
// order, cells as text. Read and written by the table-file engine through SdoClientFile.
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

// One read request: node number, object, size in bytes, poll time in ms and where the answered
// bytes go in the internal data array. Texts as typed; a missing attribute reads as empty.
struct SdoClientReadRow {
    QString Device_ID;
    QString Index;
    QString SubIndex;
    QString NByte;
    QString Poll_Time;
    QString Address_B1;
    QString Address_B2;
    QString Address_B3;
    QString Address_B4;
    QString Mnemonic;
    QStringList missingAttributes;

    // Device_ID, Index, SubIndex, NByte, Poll_Time, Address_B1 to Address_B4, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<SdoClientReadRow>, 10> &attributes();
    static constexpr int keyAttribute = 0; // Device_ID
    static constexpr int rowCapacity = SdoClientRowCapacity;

    // The places of data byte 1 to 4 in the internal data array.
    static constexpr std::array<QString SdoClientReadRow::*, 4> addressCells{
        &SdoClientReadRow::Address_B1, &SdoClientReadRow::Address_B2,
        &SdoClientReadRow::Address_B3, &SdoClientReadRow::Address_B4};

    friend bool operator==(const SdoClientReadRow &, const SdoClientReadRow &) = default;
};

// One write request: as a read request, plus On_Change ("Y" also sends when a data byte
// changes; "N" or empty, the never-touched check box, does not). The bytes come from the positions.
struct SdoClientWriteRow {
    QString Device_ID;
    QString Index;
    QString SubIndex;
    QString NByte;
    QString Poll_Time;
    QString On_Change;
    QString Address_B1;
    QString Address_B2;
    QString Address_B3;
    QString Address_B4;
    QString Mnemonic;
    QStringList missingAttributes;

    // Device_ID, Index, SubIndex, NByte, Poll_Time, On_Change, Address_B1 to Address_B4, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<SdoClientWriteRow>, 11> &attributes();
    static constexpr int keyAttribute = 0; // Device_ID
    static constexpr int rowCapacity = SdoClientRowCapacity;

    // The places of data byte 1 to 4 in the internal data array.
    static constexpr std::array<QString SdoClientWriteRow::*, 4> addressCells{
        &SdoClientWriteRow::Address_B1, &SdoClientWriteRow::Address_B2,
        &SdoClientWriteRow::Address_B3, &SdoClientWriteRow::Address_B4};

    friend bool operator==(const SdoClientWriteRow &, const SdoClientWriteRow &) = default;
};

struct SdoClientData {
    QList<SdoClientReadRow> SDO_Read;
    QList<SdoClientWriteRow> SDO_Write;

    friend bool operator==(const SdoClientData &, const SdoClientData &) = default;
};

// Root SDO_Client_CANopen with SDO_Read and SDO_Write directly under it; the reader refuses a
// document without either (ListMissing) and flags more than SdoClientRowCapacity rows in one.
struct SdoClientFile {
    using Data = SdoClientData;
    static constexpr const char *rootName = "SDO_Client_CANopen";
    static constexpr QStringView fileName = SdoClientFileName;
    static constexpr std::tuple lists{
        TableList{"SDO_Read", "", TableListRule::Required, &SdoClientData::SDO_Read},
        TableList{"SDO_Write", "", TableListRule::Required, &SdoClientData::SDO_Write},
    };
};

using SdoClientReadResult = TableReadResult<SdoClientFile>;
