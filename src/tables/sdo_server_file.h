// SPDX-License-Identifier: MIT
// The CANopen SDO server table and its project file SDO_Server_CANopen.xml: data.SDO_Read and
// data.SDO_Write, one SdoServerRow per row element in file order, every cell the attribute's text.
// Read and written by the table-file engine through SdoServerFile.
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

// One object: index, sub-index, size in bytes (1, 2 or 4) and the position of each data byte
// in the internal data array; only the first NByte positions count. Texts as typed; a missing
// attribute reads as an empty text.
struct SdoServerRow {
    QString Index;
    QString SubIndex;
    QString NByte;
    QString Address_B1;
    QString Address_B2;
    QString Address_B3;
    QString Address_B4;
    QString Mnemonic;
    QStringList missingAttributes;

    // Index, SubIndex, NByte, Address_B1 to Address_B4, Mnemonic.
    [[nodiscard]] static const std::array<TableAttribute<SdoServerRow>, 8> &attributes();
    static constexpr int keyAttribute = 0; // Index
    static constexpr int rowCapacity = SdoServerRowCapacity;

    // The places of data byte 1 to 4 in the internal data array.
    static constexpr std::array<QString SdoServerRow::*, 4> addressCells{
        &SdoServerRow::Address_B1, &SdoServerRow::Address_B2, &SdoServerRow::Address_B3, &SdoServerRow::Address_B4};

    friend bool operator==(const SdoServerRow &, const SdoServerRow &) = default;
};

// The document: the objects the master reads (SDO_Read) and writes (SDO_Write), in table order.
struct SdoServerData {
    QList<SdoServerRow> SDO_Read;
    QList<SdoServerRow> SDO_Write;

    friend bool operator==(const SdoServerData &, const SdoServerData &) = default;
};

// Root SDO_Server_CANopen with SDO_Read and SDO_Write directly under it; the reader refuses a
// document without either (ListMissing) and flags more than SdoServerRowCapacity rows in one.
struct SdoServerFile {
    using Data = SdoServerData;
    static constexpr const char *rootName = "SDO_Server_CANopen";
    static constexpr QStringView fileName = SdoServerFileName;
    static constexpr std::tuple lists{
        TableList{"SDO_Read", "", TableListRule::Required, &SdoServerData::SDO_Read},
        TableList{"SDO_Write", "", TableListRule::Required, &SdoServerData::SDO_Write},
    };
};

using SdoServerReadResult = TableReadResult<SdoServerFile>;
