#!/usr/bin/env bash
# Installs what is missing, builds the window program and starts it on the
# shipped areacode.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target areacode areacode_data
exec build/release/bin/areacode
