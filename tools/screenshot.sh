#!/usr/bin/env bash
# Starts the window program on a private X server (tools/with-display.sh: no
# window manager, so no title bar) and saves what it draws as
# docs/screenshot.png, or as the file given. Needs xvfb and imagemagick;
# builds the release preset's program first (tools/build-window.sh).
#   tools/screenshot.sh [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}

bash tools/build-window.sh release
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")

bash tools/with-display.sh bash -c '
  set -euo pipefail
  QT_QPA_PLATFORM=xcb build/release/bin/areacode &
  program=$!
  trap "kill $program 2>/dev/null || true" EXIT
  # Qt also makes a 1 x 1 helper window with the same title, so the window is
  # found by its class and size; then it gets a moment to paint.
  window=
  for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null |
      awk "/\\(\"areacode\" \"areacode\"\\)/ && / 625x462/ { print \$1; exit }")
    [[ -n $window ]] && xwininfo -id "$window" | grep -q IsViewable && break
    window=
    sleep 0.1
  done
  [[ -n $window ]] || { echo "screenshot.sh: the window did not appear" >&2; exit 1; }
  sleep 1
  import -window "$window" "$1"
  identify "$1"
' screenshot "$output"
