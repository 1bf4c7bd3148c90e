// SPDX-License-Identifier: MIT
#include "tables/sdo_client_file.h"

#include "tables/table_xml.h"

// Explicit instantiations compile the SdoClientFile reader and writer here, where table_xml.h is
// included.
template TableReadResult<SdoClientFile> readTableDocument<SdoClientFile>(const QByteArray &, const QString &);
template QByteArray writeTable<SdoClientFile>(const SdoClientData &);

// Entry order is the attribute order. Device_ID at index 0 is the key, and each name is the
// attribute's text in the file.
const std::array<TableAttribute<SdoClientReadRow>, 10> &SdoClientReadRow::attributes()
{
    using R = SdoClientReadRow;
    static const std::array<TableAttribute<R>, 10> list{{
        {"Device_ID", &R::Device_ID},
        {"Index", &R::Index},
        {"SubIndex", &R::SubIndex},
        {"NByte", &R::NByte},
        {"Poll_Time", &R::Poll_Time},
        {"Address_B1", &R::Address_B1},
        {"Address_B2", &R::Address_B2},
        {"Address_B3", &R::Address_B3},
        {"Address_B4", &R::Address_B4},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}

// On_Change sits between Poll_Time and Address_B1, as in the struct, giving 11 entries.
const std::array<TableAttribute<SdoClientWriteRow>, 11> &SdoClientWriteRow::attributes()
{
    using R = SdoClientWriteRow;
    static const std::array<TableAttribute<R>, 11> list{{
        {"Device_ID", &R::Device_ID},
        {"Index", &R::Index},
        {"SubIndex", &R::SubIndex},
        {"NByte", &R::NByte},
        {"Poll_Time", &R::Poll_Time},
        {"On_Change", &R::On_Change},
        {"Address_B1", &R::Address_B1},
        {"Address_B2", &R::Address_B2},
        {"Address_B3", &R::Address_B3},
        {"Address_B4", &R::Address_B4},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}
