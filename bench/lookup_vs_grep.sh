#!/usr/bin/env bash
# Whole-process cost of one areacode-lookup query against `LC_ALL=C grep -F -m1`
# and `rg -F -m1` (ripgrep) on the same file, for every shape of directory and
# keys that make the lookup read every line, all in one run:
#   bench/lookup_vs_grep.sh [BUILD_DIR] [LINES] [RUNS]
# Files of LINES lines (default 1,000,000; bench/synthetic_directory.h): LF or
# CR LF breaks, names of 10 or 50 letters. On each file, eight keys:
#   --city zzzlastcity  in the last line's name only
#   --city city         in every label (as "City"), in the last line's name only
#   --city zone         in every label (as "Zone"), in no name
#   --city azzza        in no name, but its first and last letters in every one
#   --city wxw          of letters that only the last line holds, in its name
#   --city xwx          of the same letters, found nowhere
#   --code 999          in the last line's code only
#   --code 998          in no code
# and the shipped areacode.txt as a shape of its own, with a key in its first
# line, one in the last line that holds an entry (whatever the file's last line
# is), one of rare letters found nowhere, and a code. grep and rg search for
# the same text as typed, so they stop at the same line (or nowhere).
# SHIPPED=FILE times FILE as the shipped file (default the areacode.txt beside
# the programs); SHIPPED_ONLY=1 times its rows alone.
#
# One more file of LINES lines (LF, short names) has "city zone" in every
# label, as typed: --city city is in every label, and in the last line's name
# only. There grep and rg could stop at the first label, so they search for
# the key after a separator B instead (' --- .*city', a pattern, not -F): the
# line the lookup finds, and a match of "city" to reject in every line before
# it, as the lookup rejects each label's.
#
# Every command is timed with hyperfine -N, which runs it without a shell: the
# medians of RUNS runs of each (default 20, in 4 alternating batches after 2
# warm-up runs each), and the ratios lookup / grep and lookup / rg. The
# lookup's peak resident size is measured apart (/usr/bin/time), in runs of
# its own. The machine's load average is printed first and last: a busy
# machine disturbs the figures.
set -euo pipefail
build=${1:-build/release}
lines=${2:-1000000}
runs=${3:-20}
batches=4
per_batch=$((runs / batches > 2 ? runs / batches : 2))
runs=$((per_batch * batches))
bin=$build/bin
for tool in hyperfine /usr/bin/time python3 rg; do
  command -v "$tool" >/dev/null || {
    echo "needs $tool (apt-get install hyperfine time ripgrep)" >&2
    exit 1
  }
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
# time_row SHAPE FILE KIND KEY [PATTERN]: one row of the table; grep and rg
# search for PATTERN when it is given, else for the key as typed (-F).
time_row() {
  local shape=$1 file=$2 kind=$3 key=$4
  local lookup=("$bin/areacode-lookup" --directory "$file" "--$kind" "$key")
  local peer=(-F "$key")
  (($# > 4)) && peer=(-e "$5")
  # hyperfine -N splits each command into words as a shell would: quoted, a
  # name with an apostrophe (xi'an) stays one word.
  local commands=("${lookup[*]@Q}" "grep -m1 ${peer[*]@Q} ${file@Q}" "rg -m1 ${peer[*]@Q} ${file@Q}")
  # All three in turn, a few runs at a time, so that a passing burst of load
  # on the machine falls on each. Exit status 1 (not found) is an answer here,
  # not a failure.
  for ((batch = 0; batch < batches; ++batch)); do
    hyperfine -N -i -w 2 -r "$per_batch" --style none --export-json "$work/batch-$batch.json" \
      "${commands[@]}" >/dev/null 2>&1
  done
  local kb
  kb=$(peak_kb "${lookup[@]}")
  local medians
  medians=$(python3 - "$work"/batch-*.json <<'PY'
import json, statistics, sys
times = [[], [], []]
for name in sys.argv[1:]:
    for i, result in enumerate(json.load(open(name))["results"]):
        times[i] += result["times"]
print(" ".join(str(statistics.median(t)) for t in times))
PY
)
  rm -f "$work"/batch-*.json
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$shape" "$kind" "$key" "$(stat -c %s "$file")" "$kb" \
    "$medians" >>"$rows"
}

for shape in "LF short" "CRLF short" "LF long" "CRLF long"; do
  [[ -n ${SHIPPED_ONLY:-} ]] && break
  options=()
  [[ $shape == CRLF* ]] && options+=(--crlf)
  [[ $shape == *long ]] && options+=(--long-names)
  file=$work/areacode.txt
  mapfile -t keys < <("$bin/make-directory" "${options[@]}" "$lines" "$file")
  last_name=${keys[0]} last_code=${keys[1]} label_found=${keys[2]} label_nowhere=${keys[3]}
  near_miss=${keys[4]} nowhere_code=${keys[5]} rare_found=${keys[6]} rare_nowhere=${keys[7]}
  for query in "city $last_name" "city $label_found" "city $label_nowhere" "city $near_miss" \
               "city $rare_found" "city $rare_nowhere" "code $last_code" "code $nowhere_code"; do
    read -r kind key <<<"$query"
    time_row "$shape" "$file" "$kind" "$key"
  done
done

if [[ -z ${SHIPPED_ONLY:-} ]]; then
  file=$work/areacode.txt
  mapfile -t keys < <("$bin/make-directory" --lower-labels "$lines" "$file")
  label_found=${keys[2]}
  time_row "labels" "$file" city "$label_found" " --- .*$label_found"
fi

shipped=$work/shipped.txt
cp "${SHIPPED:-$bin/areacode.txt}" "$shipped"
last=$(grep -a -- ' --- ' "$shipped" | tail -n 1 | tr -d '\r' | sed 's/.* --- //')
for query in "city beijing" "city $last" "city vvv" "code 0998"; do
  read -r kind key <<<"$query"
  time_row "shipped" "$shipped" "$kind" "$key"
done

python3 - "$rows" "$lines" "$runs" <<'PY'
import sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
print(f"{int(sys.argv[2]):,} lines (and the shipped file); medians of {sys.argv[3]} runs each")
print(f"{'file':<11} {'query':<24} {'MB':>5} {'lookup ms':>9} {'grep ms':>8} {'rg ms':>7} "
      f"{'/ grep':>7} {'/ rg':>6} {'peak MiB':>8}")
worst_grep = worst_rg = 0
for shape, kind, key, size, kb, medians in rows:
    lookup, grep, rg = (float(m) for m in medians.split())
    worst_grep, worst_rg = max(worst_grep, lookup / grep), max(worst_rg, lookup / rg)
    print(f"{shape:<11} {'--' + kind + ' ' + key:<24} {int(size) / 1e6:5.1f} {lookup * 1e3:9.2f} "
          f"{grep * 1e3:8.2f} {rg * 1e3:7.2f} {lookup / grep:7.2f} {lookup / rg:6.2f} "
          f"{int(kb) / 1024:8.1f}")
print(f"worst: {worst_grep:.2f} x grep, {worst_rg:.2f} x rg")
if any(row[0] == "labels" for row in rows):
    print("labels: every label holds the key as typed; grep and rg search ' --- .*KEY'")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
