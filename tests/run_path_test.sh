#!/usr/bin/env bash
# Every ELF program in the given folders and files carries no run path: its
# dynamic section has no RPATH and no RUNPATH entry. The dynamic loader reads
# an empty entry of either as the current folder, and $ORIGIN as the
# program's own, so a library placed there would be loaded before the
# system's. Fails when a program has one, and when no ELF program is found
# at all (a wrong folder would otherwise pass).
#
# Usage: run_path_test.sh FOLDER_OR_FILE...
set -euo pipefail
command -v readelf >/dev/null || { echo "FAIL: needs readelf (binutils)" >&2; exit 1; }

checked=0 failures=0
for place in "$@"; do
  while IFS= read -r -d '' file; do
    [[ $(head -c 4 "$file" | od -An -c | tr -d ' ') == '177ELF' ]] || continue
    dynamic=$(readelf -d "$file")
    checked=$((checked + 1))
    if paths=$(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic"); then
      echo "FAIL: $file: $paths" >&2
      failures=$((failures + 1))
    fi
  done < <(find "$place" -maxdepth 1 -type f -perm -u+x -print0)
done
if ((checked == 0)); then
  echo "FAIL: no ELF program in $*" >&2
  exit 1
fi
if ((failures)); then
  echo "$failures of $checked programs carry a run path" >&2
  exit 1
fi
echo "$checked programs, none with a run path"
