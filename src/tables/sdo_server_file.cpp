// SPDX-License-Identifier: MIT
#include "tables/sdo_server_file.h"

#include "tables/table_xml.h"

// Explicit instantiations compile the SdoServerFile reader and writer here, where table_xml.h is
// included.
template TableReadResult<SdoServerFile> readTableDocument<SdoServerFile>(const QByteArray &, const QString &);
template QByteArray writeTable<SdoServerFile>(const SdoServerData &);

// Entry order is the attribute order; Index at index 0 is the key.
const std::array<TableAttribute<SdoServerRow>, 8> &SdoServerRow::attributes()
{
    using R = SdoServerRow;
    static const std::array<TableAttribute<R>, 8> list{{
        {"Index", &R::Index},
        {"SubIndex", &R::SubIndex},
        {"NByte", &R::NByte},
        {"Address_B1", &R::Address_B1},
        {"Address_B2", &R::Address_B2},
        {"Address_B3", &R::Address_B3},
        {"Address_B4", &R::Address_B4},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}
