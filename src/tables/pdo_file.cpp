// SPDX-License-Identifier: MIT
#include "tables/pdo_file.h"

#include "tables/table_xml.h"

// Explicit instantiations compile the reader and writer for PdoFile in this unit, which includes
// table_xml.h, so other files can link against them.
template TableReadResult<PdoFile> readTableDocument<PdoFile>(const QByteArray &, const QString &);
template QByteArray writeTable<PdoFile>(const PdoData &);

// Entry order is the attribute order. Entry 0, "COB-ID", matches keyAttribute, and each name is
// the attribute's text in the file. The array size must equal the number of entries.
const std::array<TableAttribute<PdoReceiveRow>, 12> &PdoReceiveRow::attributes()
{
    using R = PdoReceiveRow;
    static const std::array<TableAttribute<R>, 12> list{{
        {"COB-ID", &R::COB_ID},
        {"Dimension", &R::Dimension},
        {"Address_B1", &R::Address_B1},
        {"Address_B2", &R::Address_B2},
        {"Address_B3", &R::Address_B3},
        {"Address_B4", &R::Address_B4},
        {"Address_B5", &R::Address_B5},
        {"Address_B6", &R::Address_B6},
        {"Address_B7", &R::Address_B7},
        {"Address_B8", &R::Address_B8},
        {"TimeOut", &R::TimeOut},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}

// Same order as the received PDO, with Send_Time and On_Change where TimeOut was, giving 13
// entries.
const std::array<TableAttribute<PdoTransmitRow>, 13> &PdoTransmitRow::attributes()
{
    using R = PdoTransmitRow;
    static const std::array<TableAttribute<R>, 13> list{{
        {"COB-ID", &R::COB_ID},
        {"Dimension", &R::Dimension},
        {"Address_B1", &R::Address_B1},
        {"Address_B2", &R::Address_B2},
        {"Address_B3", &R::Address_B3},
        {"Address_B4", &R::Address_B4},
        {"Address_B5", &R::Address_B5},
        {"Address_B6", &R::Address_B6},
        {"Address_B7", &R::Address_B7},
        {"Address_B8", &R::Address_B8},
        {"Send_Time", &R::Send_Time},
        {"On_Change", &R::On_Change},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}
