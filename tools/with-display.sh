#!/usr/bin/env bash
# Runs a command on a private X display of its own (tools/start-xvfb.sh) and
# stops the display afterwards:
#   tools/with-display.sh COMMAND [ARGUMENTS...]
set -euo pipefail
read -r display server < <(bash "$(dirname "$0")/start-xvfb.sh")
trap 'kill "$server" 2>/dev/null || true' EXIT
DISPLAY=:$display "$@"
