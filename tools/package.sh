#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package build/tessaro_<version>_<arch>.deb
# (install it with: apt install ./build/tessaro_*.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
cd build
cpack -G DEB
