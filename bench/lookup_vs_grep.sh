#!/usr/bin/env bash
# Whole-process cost of a name look-up whose match is the last of LINES lines,
# against `grep -F -m1` over the same file, both in one run:
#   bench/lookup_vs_grep.sh [BUILD_DIR] [LINES]
# Prints both timings (hyperfine), both peak resident sizes (/usr/bin/time -v)
# and the ratios: time against grep, peak memory against the file's size.
set -euo pipefail
build=${1:-build/release}
lines=${2:-1000000}
bin=$build/bin
for tool in hyperfine /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine time)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/areacode.txt
name=$("$bin/make-directory" "$lines" "$file")
size=$(stat -c %s "$file")

export LC_ALL=C
hyperfine -N -w 3 -r 30 --export-json "$work/times.json" \
  "$bin/areacode-lookup --directory $file --city $name" \
  "grep -F -m1 $name $file"

peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'; }
lookup_kb=$(peak_kb "$bin/areacode-lookup" --directory "$file" --city "$name")
grep_kb=$(peak_kb grep -F -m1 "$name" "$file")

python3 - "$work/times.json" "$size" "$lookup_kb" "$grep_kb" <<'PY'
import json, sys
times = [r["median"] for r in json.load(open(sys.argv[1]))["results"]]
size, lookup_kb, grep_kb = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
print(f"file: {size / 1e6:.1f} MB")
print(f"median time: lookup {times[0] * 1e3:.1f} ms, grep {times[1] * 1e3:.1f} ms, ratio {times[0] / times[1]:.2f}")
print(f"peak memory: lookup {lookup_kb / 1024:.1f} MiB, grep {grep_kb / 1024:.1f} MiB, "
      f"lookup / file size {lookup_kb * 1024 / size:.2f}")
PY
