#!/usr/bin/env bash
# Starts areacode.exe under Wine on a private X server (Xvfb, no window
# manager, so Wine draws the frame) and saves the window as
# docs/screenshot-windows.png, or as the file given. Builds the windows preset
# first (tools/build-window.sh); the Wine prefix is build/windows/wine.
#   tools/screenshot-windows.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot-windows.png}

bash tools/build-window.sh windows
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")

bash tools/with-display.sh bash -c '
  set -euo pipefail
  bash tools/wine-run.sh build/windows/bin/areacode.exe &
  program=$!
  trap "bash tools/wine-run.sh --stop; kill $program 2>/dev/null || true" EXIT
  window=
  for _ in $(seq 150); do
    window=$(xwininfo -root -tree 2>/dev/null | awk "/\"Kestrova 2009\": \\(\"areacode.exe\"/ { print \$1; exit }")
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || { echo "screenshot-windows.sh: the window did not appear" >&2; exit 1; }
  sleep 2
  import -window "$window" "$1"
  identify "$1"
' screenshot "$output"
