// SPDX-License-Identifier: MIT
#include "tables/iolink_slave_file.h"

#include "tables/table_xml.h"

using namespace Qt::StringLiterals;

// Explicit instantiation definitions: the engine's read and write bodies for this file type are
// compiled here.
template TableReadResult<IOLinkSlaveFile> readTableDocument<IOLinkSlaveFile>(const QByteArray &, const QString &);
template QByteArray writeTable<IOLinkSlaveFile>(const IOLinkSlaveData &);

const std::array<TableAttribute<IOLinkProcessDataRow>, 10> &IOLinkProcessDataRow::attributes()
{
    using R = IOLinkProcessDataRow;
    // Each XML attribute name is paired with its member, in the order the header lists them. The
    // static array is built on the first call, and the returned reference stays valid.
    static const std::array<TableAttribute<R>, 10> list{{
        {"Enable", &R::Enable},
        {"Name", &R::Name},
        {"Length", &R::Length},
        {"Gradient", &R::Gradient},
        {"Offset", &R::Offset},
        {"UnitCode", &R::UnitCode},
        {"Position", &R::Position},
        {"StartBit", &R::StartBit},
        {"Description", &R::Description},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}

const std::array<TableAttribute<IOLinkVariableRow>, 15> &IOLinkVariableRow::attributes()
{
    using R = IOLinkVariableRow;
    static const std::array<TableAttribute<R>, 15> list{{
        {"Enable", &R::Enable},
        {"Index", &R::Index},
        {"Name", &R::Name},
        {"Access", &R::Access},
        {"Length", &R::Length},
        {"Gradient", &R::Gradient},
        {"Offset", &R::Offset},
        {"UnitCode", &R::UnitCode},
        {"DefaultValue", &R::DefaultValue},
        {"PositionRead", &R::PositionRead},
        {"StartBitRead", &R::StartBitRead},
        {"PositionWrite", &R::PositionWrite},
        {"StartBitWrite", &R::StartBitWrite},
        {"Description", &R::Description},
        {"Mnemonic", &R::Mnemonic},
    }};
    return list;
}

const std::array<QString, 3> &ioLinkAccessItems()
{
    // The drop-down's three texts, in this order.
    static const std::array<QString, 3> items{u"Read Only"_s, u"Write Only"_s, u"Read Write"_s};
    return items;
}

QString Get_Var_Access(const QString &access)
{
    // The comparison is exact and case-sensitive, so "read only" or " Read Only" gives an empty
    // cell, and so does empty input.
    for (const QString &item : ioLinkAccessItems()) {
        if (access == item)
            return item;
    }
    return {};
}
