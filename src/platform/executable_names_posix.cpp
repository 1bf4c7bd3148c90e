// SPDX-License-Identifier: MIT
#include "platform/executable_names.h"

QString updaterProgramName()
{
    return QStringLiteral("Ethernet_Update");
}
