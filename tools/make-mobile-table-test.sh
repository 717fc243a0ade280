#!/usr/bin/env bash
# Checks data/mobile.txt and directory/mobile_carrier_table.inc against their
# generator: two runs of tools/make-mobile-table.py write the same bytes as
# the committed files; the table of places keeps its format (sorted, disjoint,
# maximal FIRST[-LAST]<TAB>PLACE runs whose places are labels of
# data/areacode.txt) and each of its 700000 prefixes has the place that
# libphonenumber's own geocoder gives a number starting with it; the table of
# operators keeps its format (sorted, disjoint, maximal ranges of four-digit
# prefixes) and each of its 700 prefixes has the operator, in Chinese and in
# English, that libphonenumber's own carrier lookup gives, but for the
# generator's reviewed renames; and the generator refuses a directory that
# lacks one of the places.
# Exits 77 (skipped) without python3-phonenumbers. PYTHON picks the
# interpreter (default /usr/bin/python3, the one Debian's package serves).
set -euo pipefail
cd "$(dirname "$0")/.."
python=${PYTHON:-/usr/bin/python3}

if ! dpkg-query -W -f='${Status}' python3-phonenumbers 2>/dev/null | grep -q 'ok installed' ||
  ! "$python" -c 'import phonenumbers' 2>/dev/null; then
  echo "skipped: python3-phonenumbers is not installed for $python" \
    "(apt-get install python3-phonenumbers)"
  exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$python" tools/make-mobile-table.py --output "$tmp/first.txt" --carrier-output "$tmp/first.inc"
"$python" tools/make-mobile-table.py --output "$tmp/second.txt" \
  --carrier-output "$tmp/second.inc" 2>/dev/null
cmp "$tmp/first.txt" "$tmp/second.txt"
cmp "$tmp/first.inc" "$tmp/second.inc"
for pair in first.txt:data/mobile.txt first.inc:directory/mobile_carrier_table.inc; do
  if ! cmp "$tmp/${pair%%:*}" "${pair#*:}"; then
    echo "${pair#*:} is not what tools/make-mobile-table.py writes; run it again" >&2
    exit 1
  fi
done

"$python" - data/mobile.txt data/areacode.txt tools/make-mobile-table.py <<'EOF'
import re
import runpy
import subprocess
import sys

import phonenumbers
from phonenumbers import geocoder

table_path, areacode_path, generator_path = sys.argv[1:]
failures = []

raw = open(table_path, "rb").read()
if raw.startswith(b"\xef\xbb\xbf") or b"\r" in raw or not raw.endswith(b"\n"):
    failures.append("not LF-ended lines without a BOM")
lines = raw.decode("utf-8").split("\n")[:-1]
header = 0
while header < len(lines) and lines[header].startswith("# "):
    header += 1
version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "python3-phonenumbers"],
                         capture_output=True, text=True, check=True).stdout
for needed in (f"python3-phonenumbers {version}", "Apache License 2.0",
               "The Libphonenumber Authors", "tools/make-mobile-table.py"):
    if needed not in "\n".join(lines[:header]):
        failures.append(f"the header does not say {needed!r}")

labels = {line.split(" -- ")[0] for line in open(areacode_path, encoding="utf-8") if line.strip()}
run = re.compile(r"(1[3-9][0-9]{5})(?:-(1[3-9][0-9]{5}))?\t([^\t]+)")
table = {}
last, last_place = 0, None
for number, line in enumerate(lines[header:], header + 1):
    match = run.fullmatch(line)
    if not match:
        failures.append(f"line {number} is not FIRST[-LAST]<TAB>PLACE: {line!r}")
        continue
    first = int(match.group(1))
    end = int(match.group(2) or first)
    place = match.group(3)
    if match.group(2) and end <= first:
        failures.append(f"line {number}: LAST is not after FIRST")
    if first <= last:
        failures.append(f"line {number}: starts at or before the end of the line above")
    if first == last + 1 and place == last_place:
        failures.append(f"line {number}: continues the run of the line above")
    if place not in labels:
        failures.append(f"line {number}: {place!r} is not a label of {areacode_path}")
    for prefix in range(first, end + 1):
        table[prefix] = place
    last, last_place = end, place
if not table:
    failures.append("no prefixes")

# The library's geocoder answers a number with the longest key of its data that
# begins it, or with the country alone when no key does.
# The generator's own rules of places, from its file (its main part does not run).
generator = runpy.run_path(generator_path)
country = geocoder.country_name_for_number(phonenumbers.parse("+8613800000000"), "zh")
wrong = []
for prefix in range(1300000, 2000000):
    answer = geocoder.description_for_number(phonenumbers.parse(f"+86{prefix}0000"), "zh")
    if answer in ("", country):
        expected = None
    else:
        expected = generator["label_form"](answer)
        expected = generator["RENAMED"].get(expected, expected)
    if table.get(prefix) != expected:
        wrong.append(f"{prefix}: {table.get(prefix)!r}, libphonenumber says {answer!r}")
if wrong:
    failures.append(f"{len(wrong)} prefixes differ from libphonenumber, such as " +
                    "; ".join(wrong[:5]))

for failure in failures[:20]:
    print(f"{table_path}: {failure}", file=sys.stderr)
if failures:
    if len(failures) > 20:
        print(f"{table_path}: and {len(failures) - 20} more failures", file=sys.stderr)
    sys.exit(1)
print(f"{table_path}: {len(lines) - header} runs of {len(table)} prefixes agree "
      "with libphonenumber's geocoder")
EOF

"$python" - directory/mobile_carrier_table.inc tools/make-mobile-table.py <<'EOF'
import re
import runpy
import subprocess
import sys

import phonenumbers
from phonenumbers import carrier
from phonenumbers.carrierdata import CARRIER_DATA

table_path, generator_path = sys.argv[1:]
failures = []
text = open(table_path, encoding="utf-8").read()
header = "\n".join(line for line in text.splitlines() if line.startswith("// "))
version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "python3-phonenumbers"],
                         capture_output=True, text=True, check=True).stdout
for needed in (f"python3-phonenumbers {version}", "Apache License 2.0",
               "The Libphonenumber Authors", "tools/make-mobile-table.py"):
    if needed not in header:
        failures.append(f"the header does not say {needed!r}")

names = re.findall(r'^    \{"([^"]+)", "([^"]+)"\},$', text, re.M)
ranges = [tuple(int(n) for n in row) for row in
          re.findall(r"^    \{(\d{4}), (\d{4}), (\d+)\},  // .+$", text, re.M)]
if not names or not ranges:
    failures.append("no operators, or no ranges")
table = {}
last_end, last_operator = 0, None
for first, last, operator in ranges:
    if not 1300 <= first <= last <= 1999 or operator >= len(names):
        failures.append(f"range {first}-{last} of operator {operator} is out of bounds")
    if first <= last_end:
        failures.append(f"range {first}-{last} starts at or before the end of the one above")
    if first == last_end + 1 and operator == last_operator:
        failures.append(f"range {first}-{last} continues the one above")
    for prefix in range(first, last + 1):
        table[prefix] = names[operator] if operator < len(names) else None
    last_end, last_operator = last, operator

# Four digits fix the operator only while no key of the data is longer.
longer = [key for key in CARRIER_DATA if key.startswith("86") and len(key) > 2 + 4]
if longer:
    failures.append(f"the carrier data has keys longer than four digits after 86: {longer[:3]}")

# libphonenumber's own lookup, by the longest key of its data, for a number
# beginning with each prefix; the generator's reviewed renames applied.
renames = runpy.run_path(generator_path)["CARRIER_NAMES"]
wrong = []
for prefix in range(1300, 2000):
    number = phonenumbers.parse(f"+86{prefix}0000000")
    chinese = carrier.name_for_valid_number(number, "zh")
    english = carrier.name_for_valid_number(number, "en")
    expected = renames.get(english, (chinese, english)) if english else None
    if table.get(prefix) != expected:
        wrong.append(f"{prefix}: {table.get(prefix)!r}, libphonenumber says {expected!r}")
if wrong:
    failures.append(f"{len(wrong)} prefixes differ from libphonenumber, such as " +
                    "; ".join(wrong[:5]))

for failure in failures:
    print(f"{table_path}: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"{table_path}: {len(ranges)} ranges of {len(table)} prefixes and {len(names)} operators "
      "agree with libphonenumber's carrier lookup")
EOF

# A directory without a place the data needs: the generator names the place
# and writes nothing.
grep -v '^连云港市 江苏省 -- ' data/areacode.txt >"$tmp/areacode.txt"
if "$python" tools/make-mobile-table.py --areacode "$tmp/areacode.txt" \
  --output "$tmp/refused.txt" --carrier-output "$tmp/refused.inc" 2>"$tmp/refused.log"; then
  echo "the generator accepted a directory without 连云港市 江苏省" >&2
  exit 1
fi
if ! grep -q "'连云港市 江苏省'" "$tmp/refused.log" || [[ -e $tmp/refused.txt ]] ||
  [[ -e $tmp/refused.inc ]]; then
  echo "the generator's refusal does not name 连云港市 江苏省, or it wrote a file:" >&2
  cat "$tmp/refused.log" >&2
  exit 1
fi
echo "make-mobile-table: all checks passed"
