// SPDX-License-Identifier: MIT
// The updater's work, without windows: the job's operations in order over a datagram link,
// progress through callbacks, and a result that says exactly what failed.
#pragma once

#include "updater/request_channel.h"
#include "updater/updater_job.h"

#include <functional>

enum class UpdateStage {
    Connecting,          // reaching the boot loader
    Unlocking,           // the protection code
    Erasing,
    Writing,
    ReadingBack,
    Stamping,            // the code-start stamp after a firmware image
    WritingInternalData,
    StartingApplication,
    Finished,
};
[[nodiscard]] QString stageText(UpdateStage stage);

struct UpdateProgress {
    int operation = 0; // 1 for the first; 0 before the first starts
    int operationCount = 0;
    QString operationLabel;
    UpdateStage stage = UpdateStage::Connecting;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
};

struct UpdateCallbacks {
    std::function<void(const UpdateProgress &)> progress; // after each block and each stage
    std::function<void(const QString &)> log;             // one line per step worth telling
    std::function<bool()> cancelled;                      // asked between requests
};

struct UpdateResult {
    bool ok = false;
    QString failedOperation; // the operation's label, empty when the failure came before one
    QString reason;
    int retries = 0;         // requests sent again over the whole update
    qint64 elapsedMs = 0;

    // "Operation 2 (bank2.bin at 0x80000): writing: the device did not answer ..." or "done".
    [[nodiscard]] QString message() const;
};

struct UpdaterTiming {
    RetryPolicy retry;
    int modeChangeLimitMs = 5000; // reaching the boot loader or the application
};

// Runs every operation of the job (its files loaded) over link. Nothing is sent before the job is
// known to fit the device; a failure stops the update at once.
[[nodiscard]] UpdateResult runUpdate(const UpdaterJob &job, DatagramLink &link, const UpdateCallbacks &callbacks,
                                     const UpdaterTiming &timing = {});
