#!/usr/bin/env bash
# Whole-process cost of `areacode-lookup --batch number` against
# libphonenumber's geocoder (Debian's python3-phonenumbers, the data that
# data/mobile.txt is made from) over the same COUNT pasted numbers, half of
# them mobile (bench/make_numbers.cpp), all in one run:
#   bench/batch_vs_phonenumbers.sh [BUILD_DIR] [COUNT]
# The Python side parses each line as a number of region CN and writes its
# place in Chinese, as a batch writes its code and city. Prints hyperfine's
# timings and the ratio of the medians, geocoder over batch, and each side's
# peak memory (GNU time).
set -euo pipefail
build=${1:-build/release}
count=${2:-100000}
bin=$build/bin
python=/usr/bin/python3
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
"$python" -c 'import phonenumbers' 2>/dev/null ||
  { echo "needs python3-phonenumbers (apt-get install python3-phonenumbers)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
numbers=$work/numbers.txt
"$bin/make-numbers" "$count" "$bin/areacode.txt" "$numbers" 5
cat >"$work/geocode.py" <<'PY'
import sys
import phonenumbers
from phonenumbers import geocoder
write = sys.stdout.write
for line in sys.stdin:
    text = line.strip()
    try:
        place = geocoder.description_for_number(phonenumbers.parse(text, "CN"), "zh")
    except phonenumbers.NumberParseException:
        place = ""
    write(text + "\t" + place + "\n")
PY

batch="$bin/areacode-lookup --batch number < $numbers"
geocoder="$python $work/geocode.py < $numbers"
for side in batch geocoder; do
  /usr/bin/time -f '%M' -o "$work/$side.rss" bash -c "${!side} >/dev/null" || true
done
hyperfine -i -w 1 -r 5 --export-json "$work/times.json" -n batch "$batch" -n geocoder "$geocoder"
"$python" - "$work/times.json" "$work/batch.rss" "$work/geocoder.rss" "$count" <<'PY'
import json, sys
median = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
peak = [int(open(path).read().split()[-1]) / 1024 for path in sys.argv[2:4]]
print(f"{sys.argv[4]} numbers, half mobile: batch {median['batch'] * 1e3:.1f} ms, "
      f"geocoder {median['geocoder'] * 1e3:.0f} ms, geocoder / batch "
      f"{median['geocoder'] / median['batch']:.0f}; peak memory {peak[0]:.1f} MiB against "
      f"{peak[1]:.1f} MiB")
PY
