// SPDX-License-Identifier: MIT
// File names of programmes as the operating system spells them; one implementation per system.
// A leaf of the core: it depends on nothing of the configurator.
#pragma once

#include <QString>

// The updater programme beside the configurator: "Ethernet_Update" plus the system's suffix.
[[nodiscard]] QString updaterProgramName();

// One argument written into a launcher's parameter text so that the started programme receives
// it whole and unchanged, blanks and quotes included; argument is not empty.
[[nodiscard]] QString quotedArgument(const QString &argument);
