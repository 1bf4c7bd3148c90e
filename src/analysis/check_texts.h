// SPDX-License-Identifier: MIT
// The sentences of the project check, in one table: one per kind of warning, with %1, %2...
// for what fills it, and the names of the tables, the areas and the map's shades.
#pragma once

#include "analysis/project_check.h"

#include <QString>

// The sentence of a kind of warning, with its %n places still empty.
[[nodiscard]] QString warningText(WarningKind kind);

// What CANopen keeps a range of CAN identifiers for, or nothing for a COB-ID free for PDOs.
struct ReservedCobIds {
    int first;
    int last;
    const char16_t *purpose;
};
[[nodiscard]] const ReservedCobIds *reservedCobIds(std::int64_t cobId);
