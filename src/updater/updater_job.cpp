// SPDX-License-Identifier: MIT
#include "updater/updater_job.h"

#include "common/conversions.h"
#include "common/file_read.h"
#include "common/xml_io.h"
#include "transfer/transfer_packet.h"

#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Reads the fields of one element, remembering the first problem.
class FieldReader
{
public:
    FieldReader(pugi::xml_node element, QString where) : m_element(element), m_where(std::move(where)) {}

    [[nodiscard]] QString text(const char *name)
    {
        const pugi::xml_node child = m_element.child(name);
        if (!child && m_error.isEmpty())
            m_error = u"%1: %2 is missing"_s.arg(m_where, QString::fromUtf8(name));
        return elementText(child).trimmed();
    }

    [[nodiscard]] quint32 number(const char *name, quint32 max)
    {
        const QString value = text(name);
        const auto read = Transfer::readNumber(value, max);
        if (!read)
            fail(name, u"\"%1\" is not a number from 0 to %2"_s.arg(value).arg(max));
        return read.value_or(0);
    }

    [[nodiscard]] quint16 port(const char *name)
    {
        const quint32 value = number(name, 65535);
        if (value == 0)
            fail(name, u"0 is not a port"_s);
        return quint16(value);
    }

    // "1" is on; "0" and an empty text are off.
    [[nodiscard]] bool flag(const char *name)
    {
        const QString value = text(name);
        if (value != u"1"_s && value != u"0"_s && !value.isEmpty())
            fail(name, u"\"%1\" is neither 0 nor 1"_s.arg(value));
        return value == u"1"_s;
    }

    void fail(const char *name, const QString &why)
    {
        if (m_error.isEmpty())
            m_error = u"%1: %2: %3"_s.arg(m_where, QString::fromUtf8(name), why);
    }

    [[nodiscard]] const QString &error() const { return m_error; }

private:
    pugi::xml_node m_element;
    QString m_where;
    QString m_error;
};

// "0x00, 0x00, 0x00, 0x01": bytes separated by commas.
std::optional<QByteArray> readByteList(const QString &text)
{
    QByteArray bytes;
    for (const QString &part : text.split(u',')) {
        const auto value = Transfer::readNumber(part.trimmed(), 0xFF);
        if (!value)
            return std::nullopt;
        bytes.append(char(*value));
    }
    return bytes;
}

JobOperation readOperation(pugi::xml_node element, int number, const UpdaterJob &job, const QString &label,
                           QString &error)
{
    JobOperation operation;
    operation.number = number;
    FieldReader fields(element, u"%1: Operation %2"_s.arg(label).arg(number));
    (void)fields.flag("Ope_Protection_Enabled");
    operation.goToBootBefore = fields.flag("Ope_GoToBoot_Before");
    operation.goToAppBefore = fields.flag("Ope_GoToApp_Before");
    const QString address = fields.text("Ope_IP_Address");
    // The job names one device; an operation may repeat its address but never send elsewhere.
    if (!address.isEmpty() && address != job.address)
        fields.fail("Ope_IP_Address", u"\"%1\" is not the device's address %2"_s.arg(address, job.address));
    operation.port = fields.text("Ope_Port").isEmpty() ? job.bootPort : fields.port("Ope_Port");
    (void)fields.text("Ope_Port_Sec");
    operation.eraseMemory = fields.flag("Ope_Erase_Memory");
    operation.fileName = fields.text("Ope_FileName");
    if (operation.fileName.isEmpty())
        fields.fail("Ope_FileName", u"no file is named"_s);
    operation.startAddress = fields.number("Ope_Start_Address", 0xFFFFFFFFu);
    if (fields.number("Ope_Memory_Type", 0xFF) != 0)
        fields.fail("Ope_Memory_Type", u"only 0 (the device's flash memory) is known"_s);
    operation.bankType = int(fields.number("Ope_Bank_Type", 0xFF));
    operation.readBack = fields.flag("Ope_Read_Back");
    operation.writeCss = fields.flag("Ope_Write_CSS");
    operation.cssAddress = fields.number("Ope_Address_CSS", 0xFFFFFFFFu);
    operation.cssCommand = quint8(fields.number("Ope_Command_CSS", 0xFF));
    operation.writeInternalData = fields.flag("Ope_Write_Internal_Data");
    operation.widAddress = fields.number("Ope_WID_Address", 0xFFFFFFFFu);
    operation.widCommand = quint8(fields.number("Ope_WID_Command", 0xFF));
    const QString widText = fields.text("Ope_WID_Data");
    const auto widData = readByteList(widText);
    if (!widData || widData->size() > 16)
        fields.fail("Ope_WID_Data", u"\"%1\" is not a list of 1 to 16 bytes"_s.arg(widText));
    operation.widData = widData.value_or(QByteArray());
    operation.goToAppAfter = fields.flag("Ope_GoToApp_After");
    error = fields.error();
    return operation;
}

} // namespace

QString JobOperation::label() const
{
    return u"Operation %1 (%2 at 0x%3)"_s.arg(number)
        .arg(QFileInfo(fileName).fileName())
        .arg(startAddress, 5, 16, QChar(u'0'));
}

qint64 UpdaterJob::totalBytes() const
{
    qint64 total = 0;
    for (const JobOperation &operation : operations)
        total += operation.content.size() * (operation.readBack ? 2 : 1);
    return total;
}

JobRead parseUpdaterJob(const QByteArray &bytes, const QString &label)
{
    JobRead result;
    pugi::xml_document document;
    if (const ReadOutcome read = readXmlBytes(bytes, label, document); read.status != ReadStatus::Loaded) {
        result.error = read.error;
        return result;
    }
    const pugi::xml_node root = rootOf(document);
    if (QString::fromUtf8(root.name()) != u"Ethernet_Update"_s) {
        result.error = u"%1: not an update job (its root element is %2)"_s.arg(label, QString::fromUtf8(root.name()));
        return result;
    }
    UpdaterJob &job = result.job;
    FieldReader fields(root, label);
    if (const QString version = fields.text("Version"); version != u"1000"_s)
        fields.fail("Version", u"version \"%1\" is not known (1000 is)"_s.arg(version));
    job.title = fields.text("Title");
    job.address = fields.text("IP_Address_Dev");
    const IpAddressParts parts = Split_IP_Address(job.address);
    if (!parts.valid)
        fields.fail("IP_Address_Dev", u"\"%1\" is not an IP address of four numbers 0 to 255"_s.arg(job.address));
    job.applicationPort = fields.port("Application_Port");
    job.bootPort = fields.port("Boot_Port");
    job.bootPortSecondary = fields.port("Boot_Port_Sec");
    job.protectionAddress = fields.number("Address_Protection", 0xFFFFFFFFu);
    const pugi::xml_node protections = root.child("Protections");
    FieldReader protection(protections, u"%1: Protections"_s.arg(label));
    job.protectionCode = quint16(protection.number("Protection", 0xFFFF));
    if (!fields.error().isEmpty() || !protection.error().isEmpty()) {
        result.error = !fields.error().isEmpty() ? fields.error() : protection.error();
        return result;
    }
    int number = 0;
    for (pugi::xml_node element = root.child("Operations").child("Operation"); element;
         element = element.next_sibling("Operation")) {
        QString error;
        job.operations.push_back(readOperation(element, ++number, job, label, error));
        if (!error.isEmpty()) {
            result.error = error;
            return result;
        }
    }
    if (job.operations.empty()) {
        result.error = u"%1: the job holds no Operation"_s.arg(label);
        return result;
    }
    result.ok = true;
    return result;
}

JobRead readUpdaterJob(const QString &path)
{
    QByteArray bytes;
    if (const ReadOutcome read = readFileBytes(path, bytes); read.status != ReadStatus::Loaded)
        return {false, read.error, {}};
    JobRead result = parseUpdaterJob(bytes, path);
    if (!result.ok)
        return result;
    for (JobOperation &operation : result.job.operations) {
        const ReadOutcome read = readFileBytes(operation.fileName, operation.content);
        if (read.status != ReadStatus::Loaded)
            return {false, u"%1: %2"_s.arg(operation.label(), read.error), {}};
        if (operation.content.isEmpty())
            return {false, u"%1: %2 is empty"_s.arg(operation.label(), operation.fileName), {}};
    }
    return result;
}
