#!/usr/bin/env bash
# Whole-process cost of areacode-lookup against `LC_ALL=C grep -F -m1` on the
# same file, for every shape of directory and keys that make the lookup read
# every line, both in one run:
#   bench/lookup_vs_grep.sh [BUILD_DIR] [LINES] [RUNS]
# Files of LINES lines (default 1,000,000; bench/synthetic_directory.h): LF or
# CR LF breaks, names of 10 or 50 letters. On each file, six keys:
#   --city zzzlastcity  in the last line's name only
#   --city city         in every label (as "City"), in the last line's name only
#   --city zone         in every label (as "Zone"), in no name
#   --city azzza        in no name, but its first and last letters in every one
#   --code 999          in the last line's code only
#   --code 998          in no code
# grep searches for the same text as typed, so it stops at the same line (or
# nowhere). Each row gives the medians of RUNS timed runs of each (default 20,
# in 4 alternating batches after 2 warm-up runs each; hyperfine), the ratio
# lookup / grep, and the lookup's peak resident size (/usr/bin/time) against
# the file's size. The machine's load
# average is printed first and last: a busy machine disturbs the figures.
set -euo pipefail
build=${1:-build/release}
lines=${2:-1000000}
runs=${3:-20}
batches=4
per_batch=$((runs / batches > 2 ? runs / batches : 2))
runs=$((per_batch * batches))
bin=$build/bin
for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install hyperfine time)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The peak resident size in KiB; a key found nowhere makes the lookup exit 1.
peak_kb() {
  { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } | awk -F': ' '/Maximum resident/ {print $2}'
}

rows=$work/rows.tsv
for shape in "LF short" "CRLF short" "LF long" "CRLF long"; do
  options=()
  [[ $shape == CRLF* ]] && options+=(--crlf)
  [[ $shape == *long ]] && options+=(--long-names)
  file=$work/areacode.txt
  mapfile -t keys < <("$bin/make-directory" "${options[@]}" "$lines" "$file")
  last_name=${keys[0]} last_code=${keys[1]} label_found=${keys[2]} label_nowhere=${keys[3]}
  near_miss=${keys[4]} nowhere_code=${keys[5]}
  size=$(stat -c %s "$file")
  for query in "city $last_name" "city $label_found" "city $label_nowhere" "city $near_miss" \
               "code $last_code" "code $nowhere_code"; do
    read -r kind key <<<"$query"
    lookup=("$bin/areacode-lookup" --directory "$file" "--$kind" "$key")
    # Both programs in turn, a few runs at a time, so that a passing burst of
    # load on the machine falls on both. Exit status 1 (not found) is an
    # answer here, not a failure.
    for ((batch = 0; batch < batches; ++batch)); do
      hyperfine -N -i -w 2 -r "$per_batch" --style none \
        --export-json "$work/batch-$batch.json" "${lookup[*]}" "grep -F -m1 $key $file" \
        >/dev/null 2>&1
    done
    kb=$(peak_kb "${lookup[@]}")
    medians=$(python3 - "$work"/batch-*.json <<'PY'
import json, statistics, sys
times = [[], []]
for name in sys.argv[1:]:
    for i, result in enumerate(json.load(open(name))["results"]):
        times[i] += result["times"]
print(" ".join(str(statistics.median(t)) for t in times))
PY
)
    rm -f "$work"/batch-*.json
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$shape" "$kind" "$key" "$size" "$kb" "$medians" >>"$rows"
  done
done

python3 - "$rows" "$lines" "$runs" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
print(f"{int(sys.argv[2]):,} lines; medians of {sys.argv[3]} runs each")
print(f"{'file':<11} {'query':<19} {'MB':>5} {'lookup ms':>9} {'grep ms':>8} "
      f"{'time ratio':>10} {'peak MiB':>8} {'peak / file':>11}")
for shape, kind, key, size, kb, medians in rows:
    lookup, grep = (float(m) for m in medians.split())
    size, kb = int(size), int(kb)
    print(f"{shape:<11} {'--' + kind + ' ' + key:<19} {size / 1e6:5.1f} {lookup * 1e3:9.1f} "
          f"{grep * 1e3:8.1f} {lookup / grep:10.2f} {kb / 1024:8.1f} {kb * 1024 / size:11.3f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
