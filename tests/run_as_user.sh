#!/usr/bin/env bash
# Runs a test program as a user without root rights, for the cases that root
# cannot show: root reads a file whatever its permissions say.
#
#   tests/run_as_user.sh USER PROGRAM [ARGUMENTS...]
#
# As root, PROGRAM is copied into a fresh folder that USER can reach (the build
# folder may sit under a home that USER cannot enter) and run there as USER,
# with that folder as its TMPDIR. Exits 77, which CTest shows as skipped, when
# USER does not exist (tools/test-all.sh creates it). As any other user,
# PROGRAM simply runs.
set -euo pipefail
user=$1
program=$2
shift 2

if ((EUID != 0)); then
  exec "$program" "$@"
fi
if ! id -u "$user" >/dev/null 2>&1; then
  echo "no user '$user' to run $(basename "$program") as: skipped (tools/test-all.sh creates it)"
  exit 77
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
chmod 755 "$folder"
cp "$program" "$folder/"
install -d -o "$user" "$folder/tmp"
cd "$folder"
setpriv --reuid="$user" --regid="$user" --init-groups --reset-env \
  env TMPDIR="$folder/tmp" ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  LSAN_OPTIONS="${LSAN_OPTIONS:-}" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-}" \
  "$folder/$(basename "$program")" "$@"
