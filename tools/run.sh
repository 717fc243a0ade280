#!/usr/bin/env bash
# Installs what is missing, builds the window program and starts it on the
# shipped areacode.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
bash tools/build-window.sh release
exec build/release/bin/areacode
