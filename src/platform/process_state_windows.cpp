// SPDX-License-Identifier: MIT
#include "platform/process_state.h"

#include <windows.h>

bool processRunning(qint64 pid)
{
    // Limited query access is enough for GetExitCodeProcess. A pid that cannot be opened, whether
    // it is gone or access is denied, counts as not running.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return false;
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
