#!/usr/bin/env bash
# Starts a private X server, Xvfb (1280 x 1024, 24 bits, no window manager),
# on a display number that the server chooses for itself (-displayfd), so that
# any number of them may start at the same moment; prints "NUMBER PID" once it
# accepts clients. The server outlives this script: stop it with kill PID.
#   tools/start-xvfb.sh
set -euo pipefail
ready=$(mktemp)
trap 'rm -f "$ready"' EXIT
# The server keeps no descriptor of its caller's open, such as a lock that the
# caller holds only for as long as it runs.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" </dev/null >/dev/null 2>&1 \
  4>&- 5>&- 6>&- 7>&- 8>&- 9>&- &
server=$!
for _ in $(seq 200); do
  [[ -s $ready ]] && break
  kill -0 "$server" 2>/dev/null || { echo "start-xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[[ -s $ready ]] || { echo "start-xvfb.sh: Xvfb gave no display" >&2; kill "$server"; exit 1; }
echo "$(tr -d '\n' <"$ready") $server"
