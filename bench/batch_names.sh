#!/usr/bin/env bash
# Whole-process cost of `areacode-lookup --batch city` over COUNT names typed
# as people type them, made from the shipped directory and the table of old
# names: a fifth each of names in pinyin, names in Chinese characters, places
# with their prefecture in characters ("苏州昆山市"), the same in pinyin
# ("kunshan suzhou"), and old names (襄樊市, "xiangfan"); against
# `awk -F'\t' '{print $1}'` over the same input and, when given, another build
# of areacode-lookup (an earlier one, to compare before and after in one
# sitting), all in one run:
#   bench/batch_names.sh [BUILD_DIR] [COUNT] [OTHER_LOOKUP]
# Prints the timings (hyperfine; output through a pipe), each median over the
# batch's, and the batch's peak memory (GNU time).
set -euo pipefail
build=${1:-build/release}
count=${2:-100000}
other=${3:-}
bin=$build/bin
here=$(cd "$(dirname "$0")" && pwd)
command -v hyperfine >/dev/null || { echo "needs hyperfine (apt-get install hyperfine)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
names=$work/names.txt

python3 - "$bin/areacode.txt" "$here/../directory/place_names_table.inc" "$count" "$names" <<'PY'
import random, re, sys
directory, table, count, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
places = []
for line in open(directory, encoding="utf-8"):
    if " -- " not in line or " --- " not in line:
        continue
    label = line.split(" -- ")[0].split()
    name = line.rstrip("\n").split(" --- ")[1].strip()
    places.append((label, name))
rows = re.findall(r'\{"([^"]*)", "([^"]*)", "([^"]*)"(?:, "([^"]*)")?\}', open(table, encoding="utf-8").read())
short = {full: (chinese, pinyin) for full, chinese, pinyin, today in rows if not today}
old = [(full, pinyin) for full, chinese, pinyin, today in rows if today]
random.seed(27)
kinds = []
for label, name in places:
    kinds.append(("pinyin", name))
    kinds.append(("characters", label[0]))
    if len(label) > 1 and label[1] in short:
        holder_chinese, holder_pinyin = short[label[1]]
        kinds.append(("qualified", holder_chinese + label[0]))
        kinds.append(("qualified_pinyin", name + " " + holder_pinyin))
for full, pinyin in old:
    kinds.append(("old", full))
    kinds.append(("old", pinyin))
by_kind = {}
for kind, text in kinds:
    by_kind.setdefault(kind, []).append(text)
order = sorted(by_kind)
with open(out, "w", encoding="utf-8") as f:
    for i in range(count):
        f.write(random.choice(by_kind[order[i % len(order)]]) + "\n")
print(f"{count} names: " + ", ".join(f"{k} ({len(by_kind[k])} to choose from)" for k in order))
PY

runs=("-n" "batch" "$bin/areacode-lookup --batch city < $names")
[[ -n $other ]] && runs+=("-n" "other" "$other --directory $bin/areacode.txt --batch city < $names")
runs+=("-n" "awk" "awk -F'\t' '{print \$1}' < $names")
/usr/bin/time -f '%M' -o "$work/rss" "$bin/areacode-lookup" --batch city <"$names" >/dev/null || true
hyperfine -i -w 2 -r 15 --output=pipe --export-json "$work/times.json" "${runs[@]}"
python3 - "$work/times.json" "$work/rss" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
batch = results[0]["median"]
for r in results[1:]:
    print(f"batch / {r['command']}: median {batch / r['median']:.2f}, "
          f"fastest {results[0]['min'] / r['min']:.2f}")
print(f"batch: median {batch * 1e3:.1f} ms, peak memory {int(open(sys.argv[2]).read().split()[-1]) / 1024:.1f} MiB")
PY
