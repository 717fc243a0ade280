#!/usr/bin/env bash
# Installs what is missing, builds the window program and starts it on the
# shipped areacode.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target areacode areacode_data
exec build/release/bin/areacode
