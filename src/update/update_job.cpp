// SPDX-License-Identifier: MIT
#include "update/update_job.h"

#include "common/file_io.h"
#include "common/xml_io.h"

#include <pugixml.hpp>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Where one transferred file goes in the device.
struct Transfer {
    // The path written as Ope_FileName, as joinPath built it from the master or project folder.
    QString fileName;
    // Held as text and written unchanged into Ope_Start_Address and Ope_Bank_Type; they point at
    // string literals, so they stay valid for the whole build.
    const char16_t *startAddress;
    const char16_t *bankType;
    bool writeCss;     // the firmware writes the boot loader's code-start stamp
    bool goToAppAfter; // the device returns to its application after this transfer
};

// Both ports go into the document's root and into every Operation from these two constants, so the
// two places always agree.
constexpr const char16_t *BootPort = u"2008";
constexpr const char16_t *BootPortSec = u"2007";

// Appends one Operation with its elements in a fixed order. Only the file name, start address,
// bank type, read-back, code-start stamp and go-to-app flags vary. readBack comes from the job, so
// every operation gets the same setting. Erasing, going to boot before and the internal-data write
// are always written as off.
void addOperation(pugi::xml_node operations, const Transfer &transfer, bool readBack)
{
    pugi::xml_node operation = operations.append_child("Operation");
    addTextElement(operation, "Ope_Protection_Enabled", QString());
    addTextElement(operation, "Ope_GoToBoot_Before", u"0"_s);
    addTextElement(operation, "Ope_GoToApp_Before", u"0"_s);
    addTextElement(operation, "Ope_IP_Address", QString());
    addTextElement(operation, "Ope_Port", QString::fromUtf16(BootPort));
    addTextElement(operation, "Ope_Port_Sec", QString::fromUtf16(BootPortSec));
    addTextElement(operation, "Ope_Erase_Memory", u"0"_s);
    addTextElement(operation, "Ope_FileName", transfer.fileName);
    addTextElement(operation, "Ope_Start_Address", QString::fromUtf16(transfer.startAddress));
    addTextElement(operation, "Ope_Memory_Type", u"0"_s);
    addTextElement(operation, "Ope_Bank_Type", QString::fromUtf16(transfer.bankType));
    addTextElement(operation, "Ope_Read_Back", readBack ? u"1"_s : u"0"_s);
    addTextElement(operation, "Ope_Write_CSS", transfer.writeCss ? u"1"_s : u"0"_s);
    addTextElement(operation, "Ope_Address_CSS", u"0x07A00"_s);
    addTextElement(operation, "Ope_Command_CSS", u"0x02"_s);
    addTextElement(operation, "Ope_Write_Internal_Data", u"0"_s);
    addTextElement(operation, "Ope_WID_Address", u"0x07810"_s);
    addTextElement(operation, "Ope_WID_Command", u"0x02"_s);
    addTextElement(operation, "Ope_WID_Data", u"0x00, 0x00, 0x00, 0x01"_s);
    addTextElement(operation, "Ope_GoToApp_After", transfer.goToAppAfter ? u"1"_s : u"0"_s);
}

} // namespace

// The firmware image's fixed file name inside masterDir.
QString firmwareFile(const QString &masterDir)
{
    return joinPath(masterDir, u"Sim48213.sim"_s);
}

// Every option but Configuration counts as firmware, so an index outside UpdateWhat also transfers
// the firmware.
bool includesFirmware(int option)
{
    return option != int(UpdateWhat::Configuration);
}

// Builds the transfers first, then the document. Option 0 gives three operations: firmware
// (go-to-app 0), bank1 (0) and bank2 (1). Option 1 gives firmware alone with go-to-app 1. Option 2
// gives bank1 and bank2. Only the last operation hands the device back to its application.
QByteArray Compile_XML_Parameter_New_Boot(const UpdateJob &job, const QString &masterDir, const QString &projectDir)
{
    const QString bin = joinPath(projectDir, u"bin"_s);
    std::vector<Transfer> transfers;
    const bool firmware = includesFirmware(job.option);
    // True for every option but Firmware, so an unknown option yields firmware and configuration.
    const bool configuration = job.option != int(UpdateWhat::Firmware);
    if (firmware)
        transfers.push_back({firmwareFile(masterDir), u"0x8000", u"1", true, !configuration});
    if (configuration) {
        transfers.push_back({joinPath(bin, u"bank1.bin"_s), u"0x07000", u"2", false, false});
        transfers.push_back({joinPath(bin, u"bank2.bin"_s), u"0x80000", u"2", false, true});
    }

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Ethernet_Update");
    addTextElement(root, "Version", u"1000"_s);
    addTextElement(root, "Title", u"Talvex - SW48213 Ethernet Update"_s);
    addTextElement(root, "IP_Address_Dev", job.address);
    addTextElement(root, "Application_Port", u"10000"_s);
    addTextElement(root, "Boot_Port", QString::fromUtf16(BootPort));
    addTextElement(root, "Boot_Port_Sec", QString::fromUtf16(BootPortSec));
    addTextElement(root, "Address_Protection", u"0x07800"_s);
    pugi::xml_node protections = root.append_child("Protections");
    addTextElement(protections, "Protection", u"0x5D2"_s); // the boot loader's protection code
    pugi::xml_node operations = root.append_child("Operations");
    // The order of the Operation elements is the order of transfers: firmware before bank1, bank1
    // before bank2.
    for (const Transfer &transfer : transfers)
        addOperation(operations, transfer, job.readBack);
    return xmlBytes(document);
}
