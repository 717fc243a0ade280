#!/usr/bin/env bash
# Starts the window program on a private X server (Xvfb, no window manager, so
# no title bar) and saves what it draws as docs/screenshot.png, or as the file
# given. Needs xvfb and imagemagick; builds the program if it is missing.
#   tools/screenshot.sh [output.png] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}
build=${2:-build/release}

if [[ ! -x $build/bin/areacode || ! -f $build/bin/areacode.txt ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
  cmake --build "$build" -j "$(nproc)" --target areacode areacode_data
fi

# The first free display from :99 up.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
program=
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=:$display
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$build/bin/areacode" &
program=$!
# Qt also makes a 1 x 1 helper window with the same title, so the window is
# found by its class and size; then it gets a moment to paint.
window=
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null | awk '/\("areacode" "areacode"\)/ && / 625x462/ { print $1; exit }')
  [[ -n $window ]] && xwininfo -id "$window" | grep -q IsViewable && break
  window=
  sleep 0.1
done
[[ -n $window ]] || { echo "screenshot.sh: the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
identify "$output"
