#!/usr/bin/env bash
# Renders the application icon's PNG sizes from resources/desktop/icons/com.talvex.Tessaro.svg
# (with rsvg-convert, package librsvg2-bin); the PNGs are kept in the repository, so a build
# needs neither the tool nor this script. Run it after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh librsvg2-bin
icons=resources/desktop/icons
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$icons/com.talvex.Tessaro.svg" -o "$icons/com.talvex.Tessaro-$size.png"
done
