#!/usr/bin/env bash
# Whole-process cost of `areacode-lookup --batch number` against
# libphonenumber, through the GNU Awk extension of Debian's pnc package
# (gawkpn), over the same COUNT pasted numbers, half of them mobile
# (bench/make_numbers.cpp), all in one run:
#   bench/batch_vs_phonenumbers.sh [BUILD_DIR] [COUNT]
# The awk side takes each line as a number dialled in China and writes the
# place libphonenumber's geocoder gives for a valid one, as a batch writes its
# code and city. Prints hyperfine's timings, the ratio of the medians, awk
# over batch, and each side's peak memory (GNU time).
set -euo pipefail
build=${1:-build/release}
count=${2:-100000}
bin=$build/bin
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }
gawk -l gawkpn 'BEGIN {}' 2>/dev/null ||
  { echo "needs gawk and its libphonenumber extension (apt-get install gawk pnc)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
numbers=$work/numbers.txt
"$bin/make-numbers" "$count" "$bin/areacode.txt" "$numbers" 5
# The extension's functions live in gawk's namespace "phonenumber".
cat >"$work/geocode.awk" <<'AWK'
BEGIN { phonenumber::pn_set_country("CN") }
{
  place = ""
  if (phonenumber::pn_valid($0)) {
    phonenumber::pn_info($0, info)
    place = info["location"]
  }
  print $0 "\t" place
}
AWK

batch="$bin/areacode-lookup --batch number < $numbers"
awk="gawk -l gawkpn -f $work/geocode.awk < $numbers"
for side in batch awk; do
  /usr/bin/time -f '%M' -o "$work/$side.rss" bash -c "${!side} >/dev/null" || true
done
hyperfine -i -w 1 -r 5 --export-json "$work/times.json" -n batch "$batch" -n awk "$awk"
python3 - "$work/times.json" "$work/batch.rss" "$work/awk.rss" "$count" <<'PY'
import json, sys
median = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
peak = [int(open(path).read().split()[-1]) / 1024 for path in sys.argv[2:4]]
print(f"{sys.argv[4]} numbers, half mobile: batch {median['batch'] * 1e3:.1f} ms, "
      f"awk with libphonenumber {median['awk'] * 1e3:.0f} ms, awk / batch "
      f"{median['awk'] / median['batch']:.0f}; peak memory {peak[0]:.1f} MiB against "
      f"{peak[1]:.1f} MiB")
PY
