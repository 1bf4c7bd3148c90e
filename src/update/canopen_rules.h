// SPDX-License-Identifier: MIT
// The project's three CANopen files compiled into the six rule tables of bank 2.
#pragma once

#include "tables/pdo_file.h"
#include "tables/sdo_client_file.h"
#include "tables/sdo_server_file.h"
#include "update/bank2_image.h"
#include "update/compile_source.h"

#include <QString>

// Fills bank2's six tables, one rule per row in table order; a missing file leaves its two
// tables empty. False with error set for a file that cannot be compiled, the first attribute
// of a row that is missing or not an integer, or a list with more rows than its table in
// bank 2 has entries (layoutOf).
[[nodiscard]] bool Read_CANopen_Tables(const Source<SdoServerReadResult> &server,
                                       const Source<SdoClientReadResult> &client,
                                       const Source<PdoReadResult> &pdo, Bank2Data &bank2, QString &error);
