// SPDX-License-Identifier: MIT
// The map of the converter's data memory as an SVG picture: the two CANopen arrays and the two
// IO-Link areas as grids of bytes, 50 to a line, coloured by their users, conflicts in red,
// each used byte with a title naming its rows, and the legend.
#pragma once

#include "analysis/project_check.h"

#include <QByteArray>

// Bytes per line of every grid of the map, on screen and in the picture.
inline constexpr int MapColumns = 50;

// The picture of the check's map, UTF-8; the same check gives the same bytes.
[[nodiscard]] QByteArray mapSvg(const ProjectCheck &check);
