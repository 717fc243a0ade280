#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. The last
# thing printed is CTest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
(cd build/release && ctest -j "$jobs" --output-on-failure)
