// SPDX-License-Identifier: MIT
// How many rows each access table holds: the rows of its grid, the most one list of its file
// may hold without TooManyRows, and what the device description files describe at most.
#pragma once

// Each of the three IO-Link tables: variables, process data inputs, process data outputs.
inline constexpr int IOLinkRowCapacity = 512;
// Objects the converter serves in its object dictionary, per list (read, write).
inline constexpr int SdoServerRowCapacity = 500;
// Requests the converter sends to other devices, per list (read, write).
inline constexpr int SdoClientRowCapacity = 256;
// PDOs per direction (receive, transmit).
inline constexpr int PdoRowCapacity = 30;
