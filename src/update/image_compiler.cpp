// SPDX-License-Identifier: MIT
#include "update/image_compiler.h"

#include "common/problem_texts.h"

#include "common/conversions.h"
#include "common/text_rules.h"
#include "params/par_gen.h"
#include "project/identity.h"
#include "tables/iolink_slave_file.h"
#include "update/bank1_image.h"
#include "update/bank2_image.h"
#include "update/canopen_rules.h"
#include "update/compile_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString ErrorLead = u"The configuration images were not compiled: "_s;

// Sum of the Length bits of the enabled process data rows.
std::int64_t enabledBits(const QList<IOLinkProcessDataRow> &rows)
{
    std::int64_t bits = 0;
    for (const IOLinkProcessDataRow &row : rows) {
        if (ioLinkEnabled(row))
            bits += intFromText(row.Length, 0);
    }
    return bits;
}

int clampedToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::uint8_t accessCode(const QString &access)
{
    if (access == u"Write Only"_s)
        return 1;
    if (access == u"Read Write"_s)
        return 3;
    return 2; // "Read Only" and any other text
}

// IOLink_Slave.xml into the IO-Link area; com is already set from ParGen.xml.
bool Read_IOLink_Slave(const Source<IOLinkSlaveReadResult> &source, std::uint32_t addIOLink,
                       TIO_Link_Slave_Dev &device, QString &error)
{
    device.add_parameters = addIOLink + IOLinkHeaderSize;
    if (source.read.status == ReadStatus::NotFound)
        return true;
    // Unlike the CANopen lists, which their device tables bound, nothing but the dialog's
    // 512 rows bounds the IO-Link lists: an image larger than the configurator could ever
    // make must not reach a device.
    if (source.read.status == ReadStatus::TooManyRows) {
        error = source.read.error;
        return false;
    }
    if (!readable(source, error))
        return false;

    const IOLinkSlaveData &data = source.read.data;
    const std::int64_t bitsIn = enabledBits(data.Process_Data_Input);
    const std::int64_t bitsOut = enabledBits(data.Process_Data_Output);
    device.pd_in_bit_length = std::uint32_t(bitsIn);
    device.pd_out_bit_length = std::uint32_t(bitsOut);
    device.min_cycle_time =
        std::uint8_t(ioLinkMinCycleTime(device.com, clampedToInt(bitsIn), clampedToInt(bitsOut)).code);

    for (const IOLinkVariableRow &row : data.Variables) {
        if (!ioLinkEnabled(row))
            continue;
        device.parameter.append(variableRecord(row));
    }
    return true;
}

// ParGen.xml into bank 1 and the IO-Link rate code. A missing element gives the device's own
// default for its field, which differs from the form's default in places.
bool readParGenInto(const Source<ParGenReadResult> &source, TBank1_Par &bank1, std::uint8_t &com, QString &error)
{
    const ParGenReadResult &read = source.read;
    if (read.status == ReadStatus::NotFound)
        return true; // the compile defaults, no version text, com 0
    if (!read.ok()) {
        error = read.error;
        return false;
    }

    // The texts as stored: a missing element is empty and reads as the device's default.
    using V = ParGenValues;
    const V &p = read.data.stored;
    auto octets = [&p](std::array<QString V::*, 4> members, Octets defaults) {
        Octets result;
        for (std::size_t i = 0; i < 4; ++i)
            result[i] = std::uint8_t(intFromText(p.*members[i], defaults[i]));
        return result;
    };

    bank1.sw_version = Identity::SW_Version.toLatin1();
    com = std::uint8_t(COM_Mode_Code(p.IOLink_Slave_Baudrate));

    // One byte per character: the low 8 bits of each UTF-16 code.
    const QString name = p.Eth_Conn_Device_Name.left(31);
    bank1.device_name.clear();
    for (const QChar c : name)
        bank1.device_name.append(char(c.unicode() & 0xFF));

    if (parGenFlag(p.Eth_Conn_DHCP_Cable))
        bank1.network_flags |= 0x0001;
    if (parGenFlag(p.Eth_Conn_Enable_DNS)) {
        bank1.primary_dns = octets({&V::Eth_Conn_Primary_DNS1, &V::Eth_Conn_Primary_DNS2, &V::Eth_Conn_Primary_DNS3,
                                    &V::Eth_Conn_Primary_DNS4},
                                   {8, 8, 8, 8});
        bank1.secondary_dns = octets({&V::Eth_Conn_Secondary_DNS1, &V::Eth_Conn_Secondary_DNS2,
                                      &V::Eth_Conn_Secondary_DNS3, &V::Eth_Conn_Secondary_DNS4},
                                     {8, 8, 4, 4});
    }
    bank1.ip_address = octets({&V::Ethernet_IP1, &V::Ethernet_IP2, &V::Ethernet_IP3, &V::Ethernet_IP4}, {192, 168, 0, 10});
    bank1.subnet_mask = octets({&V::Ethernet_SM1, &V::Ethernet_SM2, &V::Ethernet_SM3, &V::Ethernet_SM4}, {255, 255, 255, 0});
    bank1.gateway = octets({&V::Ethernet_GAT1, &V::Ethernet_GAT2, &V::Ethernet_GAT3, &V::Ethernet_GAT4}, {192, 168, 0, 1});
    if (!parGenFlag(p.Ethernet_EN_GAT))
        bank1.gateway = {255, 255, 255, 255};

    bank1.canopen_node_id = std::uint32_t(intFromText(p.CANopen_IDDev, 1));
    bank1.can_baudrate = canopenBitRate(p.CANopen_BAUDRATE);
    bank1.canopen_flags = 0;
    if (parGenFlag(p.CANopen_Set_Operational))
        bank1.canopen_flags |= 0x1;
    if (parGenFlag(p.CANopen_Network_Start))
        bank1.canopen_flags |= 0x2;
    // Seconds to milliseconds; the field keeps the low 32 bits.
    bank1.canopen_start_delay = std::uint32_t(std::int64_t(intFromText(p.CANopen_Delay, 10)) * 1000);
    bank1.sdo_timeout = std::uint32_t(intFromText(p.CANopen_SDO_TimeOut, 10000));
    return true;
}

struct ProjectReads {
    Source<ParGenReadResult> parGen;
    Source<IOLinkSlaveReadResult> ioLink;
    Source<SdoServerReadResult> sdoServer;
    Source<SdoClientReadResult> sdoClient;
    Source<PdoReadResult> pdo;
};

CompileResult compile(const ProjectReads &reads)
{
    TBank1_Par bank1;
    Bank2Data bank2;
    QString error;

    const bool compiled = readParGenInto(reads.parGen, bank1, bank2.ioLink.com, error)
        && Read_CANopen_Tables(reads.sdoServer, reads.sdoClient, reads.pdo, bank2, error)
        && Read_IOLink_Slave(reads.ioLink, IOLinkAreaDeviceAddress, bank2.ioLink, error);
    if (!compiled)
        return {{}, ErrorLead + error};

    using T = CANopenTable;
    bank1.n_sdo_server_read = std::uint32_t(bank2.table(T::SdoServerRead).size());
    bank1.n_sdo_server_write = std::uint32_t(bank2.table(T::SdoServerWrite).size());
    bank1.n_sdo_client_read = std::uint32_t(bank2.table(T::SdoClientRead).size());
    bank1.n_sdo_client_write = std::uint32_t(bank2.table(T::SdoClientWrite).size());
    bank1.n_pdo_receive = std::uint32_t(bank2.table(T::PdoReceive).size());
    bank1.n_pdo_transmit = std::uint32_t(bank2.table(T::PdoTransmit).size());
    return {{bank1Bytes(bank1), bank2Bytes(bank2)}, {}};
}

// Reads bytes that may be absent with a file's reader; absent bytes read as a missing file.
template <typename Result>
Source<Result> fromBytes(const std::optional<QByteArray> &bytes, Result (*read)(const QByteArray &),
                         QStringView label)
{
    Source<Result> source{{}, label.toString()}; // a default result stands for a missing file
    if (bytes)
        source.read = read(*bytes);
    return source;
}

template <typename File>
Source<TableReadResult<File>> fromBytes(const std::optional<QByteArray> &bytes)
{
    return fromBytes(bytes, readTable<File>, File::fileName);
}

} // namespace

TIO_Link_Slave_Par variableRecord(const IOLinkVariableRow &row)
{
    TIO_Link_Slave_Par variable;
    variable.index = std::uint16_t(intFromText(row.Index, 0));
    variable.subindex = 0;
    variable.access = accessCode(row.Access);
    variable.bit_address_write = std::uint8_t(intFromText(row.StartBitWrite, 0));
    variable.bit_address_read = std::uint8_t(intFromText(row.StartBitRead, 0));
    variable.position_read = std::uint16_t(intFromText(row.PositionRead, 0));
    variable.position_write = std::uint16_t(intFromText(row.PositionWrite, 0));
    variable.bit_length = std::uint32_t(intFromText(row.Length, 0));
    variable.default_value = std::uint32_t(intFromText(row.DefaultValue, 0));
    return variable;
}

CompileResult Compile_Images(const ProjectFiles &files)
{
    return compile({
        {readParGenFile(files.File_ParGen), files.File_ParGen},
        {readTableFile<IOLinkSlaveFile>(files.File_IOLink_Slave), files.File_IOLink_Slave},
        {readTableFile<SdoServerFile>(files.File_SDO_Server), files.File_SDO_Server},
        {readTableFile<SdoClientFile>(files.File_SDO_Client), files.File_SDO_Client},
        {readTableFile<PdoFile>(files.File_PDO), files.File_PDO},
    });
}

CompileResult Compile_Images(const ProjectSources &sources)
{
    return compile({
        fromBytes(sources.parGen, readParGen, ParGenFileName),
        fromBytes<IOLinkSlaveFile>(sources.ioLinkSlave),
        fromBytes<SdoServerFile>(sources.sdoServer),
        fromBytes<SdoClientFile>(sources.sdoClient),
        fromBytes<PdoFile>(sources.pdo),
    });
}

namespace {

FileResult writeFailure(const QString &path, const QString &reason)
{
    return {false, Problem::inFile(path, u"the image cannot be written: "_s + reason)};
}

// Opens the save file and writes the whole image to its temporary file, flushed: commit()
// would put a file in place whose final flush failed.
bool stage(QSaveFile &file, const QByteArray &image)
{
    return file.open(QIODevice::WriteOnly) && writeAllAndFlush(file, image);
}

} // namespace

FileResult Write_Images(const QString &projectDir, const CompiledImages &images)
{
    if (images.bank1.size() != Bank1Size || images.bank2.size() < qsizetype(IOLinkAreaOffset + IOLinkHeaderSize))
        return {false, u"No compiled images to write: nothing was written."_s};

    const QString binDir = joinPath(projectDir, u"bin"_s);
    if (!QDir().mkpath(binDir))
        return {false, u"%1: the folder for the images cannot be created."_s.arg(binDir)};
    return writeImageFiles(joinPath(binDir, u"bank1.bin"_s), joinPath(binDir, u"bank2.bin"_s), images);
}

FileResult writeImageFiles(const QString &bank1Path, const QString &bank2Path, const CompiledImages &images,
                           const std::function<void()> &afterStaging)
{
    // Both images go to temporary files first; only when both are complete are they put in
    // place, so a full disk never leaves one new and one old bank behind.
    for (const QString &path : {bank1Path, bank2Path}) {
        if (const QString refusal = writeTargetRefusal(path); !refusal.isEmpty())
            return writeFailure(path, refusal);
    }
    QSaveFile bank1(bank1Path);
    QSaveFile bank2(bank2Path);
    if (!stage(bank1, images.bank1))
        return writeFailure(bank1Path, bank1.errorString());
    if (!stage(bank2, images.bank2))
        return writeFailure(bank2Path, bank2.errorString());

    // The old bank 1, to put back should bank 2 fail at the last step.
    const bool hadBank1 = QFileInfo::exists(bank1Path);
    std::optional<QByteArray> oldBank1;
    if (QByteArray bytes; hadBank1 && readWholeFile(bank1Path, bytes).ok)
        oldBank1 = std::move(bytes);

    if (afterStaging)
        afterStaging();
    if (!bank1.commit())
        return writeFailure(bank1Path, bank1.errorString());
    if (!bank2.commit()) {
        FileResult failed = writeFailure(bank2Path, bank2.errorString());
        const bool restored = oldBank1   ? writeFileAtomically(bank1Path, *oldBank1).ok
                              : !hadBank1 ? QFile::remove(bank1Path)
                                          : false;
        if (!restored)
            failed.error += u" %1 is new and does not match the old bank 2."_s.arg(bank1Path);
        return failed;
    }
    return {};
}
