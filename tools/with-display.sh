#!/usr/bin/env bash
# Runs a command on a private X display of its own (Xvfb, 1280 x 1024, no
# window manager) and stops the display afterwards:
#   tools/with-display.sh COMMAND [ARGUMENTS...]
# Unlike xvfb-run -a, several of these may start at the same moment: the free
# display number is chosen under a lock, so no two take the same one.
set -euo pipefail
(
  flock 9
  display=90
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
  # The server must not hold the lock, which it would inherit.
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 9>&- &
  echo "$display $!"
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.05
  done
) 9>/tmp/.areacode-display.lock >"${TMPDIR:-/tmp}/.areacode-display.$$"
read -r display server <"${TMPDIR:-/tmp}/.areacode-display.$$"
rm -f "${TMPDIR:-/tmp}/.areacode-display.$$"
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
DISPLAY=:$display "$@"
