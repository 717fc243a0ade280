#!/usr/bin/env bash
# Whole-process cost of `areacode-lookup --batch number` over COUNT pasted
# telephone numbers (bench/make_numbers.cpp: five written forms of fixed-line
# numbers, three of mobile ones, some CR LF line ends), against
# `awk -F'\t' '{print $1}'` over the same input, all in one run:
#   bench/batch_vs_awk.sh [BUILD_DIR] [COUNT]
# Two batches: "fixed", one mobile number in ten, and "mixed", half of them
# mobile, answered from the mobile table beside the program. Prints the
# timings (hyperfine; output through a pipe), the ratio of the medians, batch
# over awk, and of the fastest runs, which a shared machine's noise touches
# least, and the batch's peak memory (GNU time) for each.
#
# Lines without an answer (numbers with an unknown prefix, seven-digit local
# numbers behind a code that wants eight) make the batch exit 1, so failures
# are not counted as errors here; the script checks instead that the batch
# wrote one line for every number, and that it answered every mobile number
# whose prefix the table knows, and no other.
set -euo pipefail
build=${1:-build/release}
count=${2:-1000000}
bin=$build/bin
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

summary=()
for batch in fixed:1 mixed:5; do
  name=${batch%%:*}
  numbers=$work/$name.txt
  "$bin/make-numbers" "$count" "$bin/areacode.txt" "$numbers" "${batch#*:}"

  status=0
  /usr/bin/time -f '%M' -o "$work/$name.rss" \
    "$bin/areacode-lookup" --batch number <"$numbers" >"$work/$name.answers" || status=$?
  lines=$(wc -l <"$work/$name.answers")
  if ((status > 1 || lines != count)); then
    echo "the $name batch exited $status and wrote $lines lines for $count numbers" >&2
    exit 1
  fi
  # Every mobile number is answered exactly when the table knows its prefix.
  python3 - "$work/$name.answers" "$bin/mobile.txt" <<'PY'
import bisect, re, sys
runs = []
for line in open(sys.argv[2], encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    span = line.split("\t")[0].split("-")
    runs.append((int(span[0]), int(span[-1])))
firsts = [first for first, _ in runs]
mobile = known = answered = wrong = 0
for line in open(sys.argv[1], encoding="utf-8"):
    query, _, answer = line.rstrip("\n").partition("\t")
    digits = re.sub(r"\D", "", query)
    if query.startswith("+86"):
        digits = digits[2:]
    if len(digits) != 11 or digits[0] != "1":
        continue
    mobile += 1
    prefix = int(digits[:7])
    at = bisect.bisect_right(firsts, prefix) - 1
    is_known = at >= 0 and runs[at][1] >= prefix
    known += is_known
    answered += answer != ""
    wrong += is_known != (answer != "")
print(f"{sys.argv[1].rsplit('/', 1)[-1]}: {mobile} mobile numbers, {known} with a known prefix, "
      f"{answered} answered")
if wrong:
    sys.exit(f"{wrong} mobile numbers answered other than their prefix says")
PY

  hyperfine -i -w 3 -r 20 --output=pipe --export-json "$work/$name.json" \
    -n "batch $name" "$bin/areacode-lookup --batch number < $numbers" \
    -n "awk $name" "awk -F'\t' '{print \$1}' < $numbers"
  summary+=("$(python3 - "$work/$name.json" "$numbers" "$count" "$work/$name.rss" "$name" <<'PY'
import json, os, sys
results = json.load(open(sys.argv[1]))["results"]
median = [r["median"] for r in results]
fastest = [r["min"] for r in results]
size, count = os.path.getsize(sys.argv[2]), int(sys.argv[3])
peak = int(open(sys.argv[4]).read().split()[-1])
print(f"{sys.argv[5]}: {count} numbers, {size / 1e6:.1f} MB; median time: batch {median[0] * 1e3:.1f} ms, "
      f"awk {median[1] * 1e3:.1f} ms, ratio {median[0] / median[1]:.2f} "
      f"(fastest runs: {fastest[0] / fastest[1]:.2f}); batch peak memory {peak / 1024:.1f} MiB")
PY
)")
done
printf '%s\n' "${summary[@]}"
