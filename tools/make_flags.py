#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Draws the flag pictures of the shipped languages as 48 x 48 24-bit BMP files:
#   tools/make_flags.py resources/language
import struct
import sys
from pathlib import Path

SIZE = 48
WHITE, RED, GREEN, GREY, DARK, BLUE = (255, 255, 255), (206, 17, 38), (0, 146, 70), (224, 224, 224), (96, 96, 96), (31, 78, 140)


def english(x, y):
    # A red cross on white.
    return RED if 20 <= x < 28 or 20 <= y < 28 else WHITE


def italiano(x, y):
    # Three vertical bands: green, white, red.
    return GREEN if x < 16 else WHITE if x < 32 else RED


def default_flag(x, y):
    # A plain grey flag with a dark border and a blue band: a language without a picture.
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return DARK
    return BLUE if 20 <= y < 28 else GREY


def bmp(paint):
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bottom row first
        rows.append(b"".join(bytes((b, g, r)) for r, g, b in (paint(x, y) for x in range(SIZE))))
    pixels = b"".join(rows)  # 48 x 3 bytes a row: already a multiple of 4
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def main():
    target = Path(sys.argv[1])
    for name, paint in (("English", english), ("Italiano", italiano), ("DefaultFlag", default_flag)):
        (target / f"{name}.bmp").write_bytes(bmp(paint))


if __name__ == "__main__":
    main()
