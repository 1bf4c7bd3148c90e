// SPDX-License-Identifier: MIT
// Whether a process started detached still runs; one implementation per operating system.
#pragma once

#include <QtGlobal>

// True while the process runs; a process that ended but was not yet reaped counts as ended.
[[nodiscard]] bool processRunning(qint64 pid);
