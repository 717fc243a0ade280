#!/usr/bin/env bash
# Builds the window program and the data files beside it with a preset of
# CMakePresets.json (release, or windows for areacode.exe); a build that is
# up to date only checks that it is.
#   tools/build-window.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset "$1" >/dev/null
cmake --build --preset "$1" -j "$(nproc)" --target areacode areacode_data
