#!/usr/bin/env bash
# Whole-process cost of one `areacode-lookup --number` of a mobile number
# against one of a fixed-line number, on the shipped areacode.txt and
# mobile.txt beside the program, all in one run:
#   bench/mobile_vs_fixed.sh [BUILD_DIR] [RUNS]
# The mobile number is searched for in mobile.txt itself, then its home city
# among the directory's labels; the fixed-line numbers, one whose code is on
# the directory's first line (010) and one whose code is on its last lines
# (0999), are read from the directory a block at a time. Every command is
# timed with hyperfine -N, which runs it without a shell: the medians and the
# fastest of RUNS runs (default 40, after 5 warm-up runs), and the ratios
# mobile / fixed. Each command's peak resident size is measured apart
# (/usr/bin/time).
set -euo pipefail
build=${1:-build/release}
runs=${2:-40}
lookup=$build/bin/areacode-lookup
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# What each prints: a wrong answer makes the timing worthless.
numbers=("+86 138 1234 5678" "010 6552 9988" "0999 812 3456")
expected=($'518\tLianyungang\t13812345678' $'10\tBeijing\t65529988' $'999\tYilihasakezizhizhou\t8123456')
for i in "${!numbers[@]}"; do
  answer=$("$lookup" --number "${numbers[i]}")
  if [[ $answer != "${expected[i]}" ]]; then
    echo "--number '${numbers[i]}' printed '$answer', not '${expected[i]}'" >&2
    exit 1
  fi
done

hyperfine -N -w 5 -r "$runs" --export-json "$work/times.json" \
  -n mobile "$lookup --number '${numbers[0]}'" \
  -n "fixed, first line" "$lookup --number '${numbers[1]}'" \
  -n "fixed, last lines" "$lookup --number '${numbers[2]}'" >"$work/hyperfine.log" 2>&1 ||
  { cat "$work/hyperfine.log" >&2; exit 1; }

for i in "${!numbers[@]}"; do
  /usr/bin/time -f '%M' -o "$work/rss.$i" "$lookup" --number "${numbers[i]}" >/dev/null
done

python3 - "$work/times.json" "$work"/rss.* <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
peaks = [int(open(path).read().split()[-1]) for path in sys.argv[2:]]
for result, peak in zip(results, peaks):
    print(f"{result['command']:18} median {result['median'] * 1e3:6.2f} ms, fastest {result['min'] * 1e3:6.2f} ms, "
          f"peak memory {peak / 1024:.1f} MiB")
mobile = results[0]
for fixed in results[1:]:
    print(f"mobile / {fixed['command']}: {mobile['median'] / fixed['median']:.2f} "
          f"(fastest runs: {mobile['min'] / fixed['min']:.2f})")
PY
