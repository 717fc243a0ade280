#!/usr/bin/env bash
# Starts the window program on a private X server (tools/with-display.sh: no
# window manager, so no title bar) and saves what it draws as
# docs/screenshot.png, or as the file given. With TEXT, it first types TEXT
# into the city-name field, as a user's keys, and saves the window with the
# list of places open under the field. Needs xvfb and imagemagick, and for
# TEXT xdotool and a font with Chinese characters (fonts-wqy-microhei); builds
# the release preset's program first (tools/build-window.sh).
#   tools/screenshot.sh [output.png [TEXT]]
#   tools/screenshot.sh docs/screenshot-suggestions.png chaoyang
set -euo pipefail
cd "$(dirname "$0")/.."
output=${1:-docs/screenshot.png}
typed=${2:-}

if [[ -n $typed ]] && ! { command -v xdotool >/dev/null && [[ -n $(fc-list :lang=zh family) ]]; }; then
  echo "screenshot.sh: typing needs xdotool and a Chinese font:" \
    "apt-get install xdotool fonts-wqy-microhei" >&2
  exit 1
fi

bash tools/build-window.sh release
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")

bash tools/with-display.sh bash -c '
  set -euo pipefail
  output=$1 typed=$2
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
  if [[ -z $typed ]]; then
    import -window "$window" "$output"
  else
    # The focus starts in the city-name field. The list is a window of its
    # own over the program'\''s, so the screen is taken where the window lies.
    xdotool windowfocus --sync "$window"
    xdotool type --delay 150 "$typed"
    sleep 1
    read -r x y < <(xwininfo -id "$window" |
      awk "/Absolute upper-left X/ { x = \$NF } /Absolute upper-left Y/ { y = \$NF } END { print x, y }")
    import -window root -crop "625x462+$x+$y" +repage "$output"
  fi
  identify "$output"
' screenshot "$output" "$typed"
