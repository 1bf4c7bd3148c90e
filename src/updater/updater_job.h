// SPDX-License-Identifier: MIT
// The update job as the updater reads it: Ethernet_Update.xml checked field by field, with the
// files it names loaded, so that nothing is sent before the whole job is known to be usable.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct JobOperation {
    int number = 0;         // 1 for the first Operation
    bool goToBootBefore = false;
    bool goToAppBefore = false;
    quint16 port = 0;       // the boot loader's port for this operation
    bool eraseMemory = false;
    QString fileName;
    quint32 startAddress = 0;
    int bankType = 0;
    bool readBack = false;
    bool writeCss = false;  // stamp the code start after the image
    quint32 cssAddress = 0;
    quint8 cssCommand = 0;
    bool writeInternalData = false;
    quint32 widAddress = 0;
    quint8 widCommand = 0;
    QByteArray widData;
    bool goToAppAfter = false;
    QByteArray content;     // the file's bytes, once loaded

    // "Operation 2 (bank2.bin at 0x80000)": how the updater names the operation to the user.
    [[nodiscard]] QString label() const;
};

struct UpdaterJob {
    QString title;
    QString address;  // the device's IPv4 address, dotted
    quint16 applicationPort = 0;
    quint16 bootPort = 0;
    quint16 bootPortSecondary = 0;
    quint32 protectionAddress = 0;
    quint16 protectionCode = 0;
    std::vector<JobOperation> operations;

    // The bytes all operations move: each file once, twice when it is read back.
    [[nodiscard]] qint64 totalBytes() const;
};

struct JobRead {
    bool ok = false;
    QString error; // names the file and the element, when !ok
    UpdaterJob job;
};

// Checks a job document; label names it in the error. The files are not loaded.
[[nodiscard]] JobRead parseUpdaterJob(const QByteArray &bytes, const QString &label);
// Reads and checks the job at path, then loads every file it names.
[[nodiscard]] JobRead readUpdaterJob(const QString &path);
