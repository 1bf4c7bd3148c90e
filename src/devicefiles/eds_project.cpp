// SPDX-License-Identifier: MIT
#include "devicefiles/eds_project.h"

#include "common/file_io.h"
#include "common/problem_texts.h"
#include "common/text_rules.h"
#include "tables/pdo_file.h"
#include "tables/sdo_server_file.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What is wrong with a row of a list of the file, naming the file as every problem does.
QString rowProblem(const QString &path, const char *list, qsizetype row, const QString &sentence)
{
    return Problem::inFile(path, u"row %1 of %2: "_s.arg(row + 1).arg(QString::fromLatin1(list)) + sentence);
}

// The PDOs of one list of the file; an error text for a Dimension that is not 1 to 8.
template <typename Row>
QString readPdoList(const QString &path, const TableList<PdoData, Row> &list, const PdoData &file,
                    QList<EdsPdo> &pdos)
{
    const QList<Row> &rows = file.*list.rows;
    pdos.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EdsPdo pdo;
        pdo.cobId = quint32(intFromText(rows.at(i).COB_ID, 0));
        pdo.dimension = intFromText(rows.at(i).Dimension, 8);
        // A CAN frame carries at most 8 bytes; each is one mapped entry of the PDO's data object.
        if (pdo.dimension < 1 || pdo.dimension > 8) {
            pdos.clear();
            return rowProblem(path, list.name, i, u"Dimension %1 is not 1 to 8"_s.arg(rows.at(i).Dimension));
        }
        pdos.append(pdo);
    }
    return {};
}

// Adds the rows of one list of the file to the index list; an error text for a row that names
// no object.
QString addSdoRows(const QString &path, const TableList<SdoServerData, SdoServerRow> &sdoList,
                   const SdoServerData &file, bool readOnly, QList<SDO_Index> &list)
{
    const QList<SdoServerRow> &rows = file.*sdoList.rows;
    const char *listName = sdoList.name;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SdoServerRow &row = rows.at(i);
        // The table takes only manufacturer-specific indices; any other could clash with the
        // communication and PDO objects the data sheet describes itself.
        const std::optional<int> index = readInt(row.Index);
        if (!index || *index < 0x2000 || *index > 0x5FFF) {
            return rowProblem(path, listName, i, u"Index \"%1\" is not an index from 0x2000 to 0x5FFF"_s.arg(row.Index));
        }
        const std::optional<int> sub = readInt(row.SubIndex);
        if (!sub || *sub < 0 || *sub > 0xFF) {
            return rowProblem(path, listName, i,
                              u"SubIndex \"%1\" is not a sub-index from 0 to 255"_s.arg(row.SubIndex));
        }
        const std::optional<int> size = readInt(row.NByte);
        if (!size)
            return rowProblem(path, listName, i, u"NByte \"%1\" is not a number"_s.arg(row.NByte));
        Add_SDO_Sub(list, *size, quint16(*index), quint8(*sub), readOnly);
    }
    return {};
}

} // namespace

QString Read_EDS_PDOs(const QString &File_PDO, EdsData &data)
{
    data.receivePdos.clear();
    data.transmitPdos.clear();
    const PdoReadResult read = readTableFile<PdoFile>(File_PDO);
    if (read.status == ReadStatus::NotFound)
        return {};
    if (!read.ok())
        return read.error;
    const auto &[receive, transmit] = PdoFile::lists;
    QString error = readPdoList(File_PDO, receive, read.data, data.receivePdos);
    if (error.isEmpty())
        error = readPdoList(File_PDO, transmit, read.data, data.transmitPdos);
    if (!error.isEmpty()) {
        data.receivePdos.clear();
        data.transmitPdos.clear();
    }
    return error;
}

QString Read_EDS_SDOs(const QString &File_SDO_Server, EdsData &data)
{
    data.SDO_Index_List.clear();
    const SdoServerReadResult read = readTableFile<SdoServerFile>(File_SDO_Server);
    if (read.status == ReadStatus::NotFound)
        return {};
    if (!read.ok())
        return read.error;
    QList<SDO_Index> list;
    const auto &[readList, writeList] = SdoServerFile::lists;
    QString error = addSdoRows(File_SDO_Server, readList, read.data, true, list);
    if (error.isEmpty())
        error = addSdoRows(File_SDO_Server, writeList, read.data, false, list);
    if (!error.isEmpty())
        return error;
    Sort_SDO_Subs(list);
    data.SDO_Index_List = std::move(list);
    return {};
}

EdsResult Make_EDS(const ProjectFiles &files, const QDateTime &now)
{
    EdsData data;
    QString error = Read_EDS_PDOs(files.File_PDO, data);
    if (error.isEmpty())
        error = Read_EDS_SDOs(files.File_SDO_Server, data);
    if (!error.isEmpty())
        return {{}, u"The EDS file cannot be made: "_s + error};
    return {edsBytes(data, now), {}};
}

QString writeEdsFile(const QString &path, const QByteArray &bytes)
{
    const FileResult written = writeFileAtomically(path, bytes);
    if (written.ok)
        return {};
    return Problem::inFile(path, u"the EDS file cannot be written: "_s + written.error);
}
