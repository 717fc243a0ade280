#!/usr/bin/env bash
# Whole-process cost of `areacode-lookup --batch number` over COUNT pasted
# telephone numbers (bench/make_numbers.cpp: five written forms, one mobile
# number in ten, some CR LF line ends), against `awk -F'\t' '{print $1}'` over
# the same input, both in one run:
#   bench/batch_vs_awk.sh [BUILD_DIR] [COUNT]
# Prints both timings (hyperfine; output through a pipe) and the ratio of the
# medians, batch over awk. The batch exits 1 because the mobile numbers have no
# answer, so failures are not counted as errors here; the script checks instead
# that it wrote one line for every number.
set -euo pipefail
build=${1:-build/release}
count=${2:-1000000}
bin=$build/bin
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
numbers=$work/numbers.txt
"$bin/make-numbers" "$count" "$bin/areacode.txt" "$numbers"

status=0
"$bin/areacode-lookup" --batch number <"$numbers" >"$work/answers.txt" || status=$?
lines=$(wc -l <"$work/answers.txt")
answered=$(grep -vc $'\t$' "$work/answers.txt" || true)
if ((status > 1 || lines != count)); then
  echo "the batch exited $status and wrote $lines lines for $count numbers" >&2
  exit 1
fi

export LC_ALL=C
hyperfine -i -w 3 -r 20 --output=pipe --export-json "$work/times.json" \
  "$bin/areacode-lookup --batch number < $numbers" \
  "awk -F'\t' '{print \$1}' < $numbers"

python3 - "$work/times.json" "$numbers" "$count" "$answered" <<'PY'
import json, os, sys
times = [r["median"] for r in json.load(open(sys.argv[1]))["results"]]
size, count, answered = os.path.getsize(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
print(f"input: {count} numbers, {size / 1e6:.1f} MB; {answered} answered")
print(f"median time: batch {times[0] * 1e3:.1f} ms, awk {times[1] * 1e3:.1f} ms, "
      f"ratio {times[0] / times[1]:.2f}")
PY
