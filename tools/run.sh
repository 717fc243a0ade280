#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the shipped
# areacode.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target areacode-lookup areacode_data
build/release/bin/areacode-lookup --city "${1:-beijing}"
