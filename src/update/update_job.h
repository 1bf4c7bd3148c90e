// SPDX-License-Identifier: MIT
// The update job Ethernet_Update.xml: what the updater programme transfers into the device and
// where, read by the updater from beside its executable.
#pragma once

#include <QByteArray>
#include <QString>

// What the user chose in the update form.
enum class UpdateWhat {
    FirmwareAndConfiguration = 0, // firmware, bank 1, bank 2
    Firmware = 1,                 // firmware only
    Configuration = 2,            // bank 1, bank 2
};

struct UpdateJob {
    QString address;      // the device's IPv4 address as typed, four parts joined by "."
    int option = 0;       // an UpdateWhat as the option list's index; any other index: firmware and configuration
    bool readBack = true; // the updater reads each transfer back to compare
};

// The firmware image of the converter, kept in the MASTER folder.
[[nodiscard]] QString firmwareFile(const QString &masterDir);
// True when the option transfers the firmware file.
[[nodiscard]] bool includesFirmware(int option);

// The job's document: UTF-8, no declaration, no indentation. The firmware comes from masterDir,
// the two images from projectDir's bin folder; every file name uses this system's separator.
[[nodiscard]] QByteArray Compile_XML_Parameter_New_Boot(const UpdateJob &job, const QString &masterDir,
                                                        const QString &projectDir);
