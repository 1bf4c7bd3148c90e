// SPDX-License-Identifier: MIT
// File names of programmes as the operating system spells them; one implementation per system.
// A leaf of the core: it depends on nothing of the configurator.
#pragma once

#include <QString>

// The updater programme beside the configurator: "Ethernet_Update" plus the system's suffix.
[[nodiscard]] QString updaterProgramName();
