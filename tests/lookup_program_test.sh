#!/usr/bin/env bash
# areacode-lookup as a whole process in a pipeline: the issue's examples on the
# shipped directory beside it, numbers as people paste them (in text, with an
# extension, without an area code, a mobile number's operator), batches read
# from a pipe with CR LF line ends, and JSON that jq accepts line by line
# whatever bytes the directory and the input hold.
#
# Usage: lookup_program_test.sh AREACODE_LOOKUP SCRATCH_DIR
# With RUN_WITH set (to tools/wine-run.sh, for areacode-lookup.exe), the
# program runs through it.
set -euo pipefail
program=$1 scratch=$2
lookup() {
  if [[ -n ${RUN_WITH:-} ]]; then
    bash "$RUN_WITH" "$program" "$@"
  else
    "$program" "$@"
  fi
}
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Output to a file or a pipe: UTF-8, and on Windows the console's code page
# (here, with no console, the OEM code page: 936 on a Chinese system, 437 on
# an English one, which has no Chinese characters and writes "?"); JSON is
# then ASCII. --encoding chooses.
code_page=UTF-8 suzhou=苏州
if [[ -n ${RUN_WITH:-} ]]; then
  if [[ ${WINE_LOCALE:-} == zh_CN ]]; then code_page=CP936; else code_page=CP437 suzhou=??; fi
fi
# as_written TEXT: TEXT as the code page keeps it: code page 437 writes "?"
# for each character beyond ASCII.
as_written() {
  if [[ $code_page == CP437 ]]; then
    perl -CSD -pe 's/[^\x00-\x7f]/?/g' <<<"$1"
  else
    printf '%s\n' "$1"
  fi
}

# expect STATUS EXPECTED_OUT ARGS...: runs with standard input from $input.
# The output is read in the code page it is written in (UTF-8 with --encoding
# utf-8), and EXPECTED_OUT is UTF-8 as that code page keeps it.
input=/dev/null
expect() {
  local expected_status=$1 expected_out=$2
  shift 2
  local out status=0 encoding=$code_page
  if [[ " $* " == *" --encoding utf-8 "* ]]; then
    encoding=UTF-8
  else
    expected_out=$(as_written "$expected_out")
  fi
  lookup "$@" <"$input" >"$scratch/stdout" 2>"$scratch/stderr" || status=$?
  out=$(iconv -f $encoding -t UTF-8 "$scratch/stdout") || out="(not $encoding) $(od -c "$scratch/stdout")"
  if [[ $out != "$expected_out" || $status -ne $expected_status ]]; then
    fail "areacode-lookup $*: printed '$out' with status $status" \
      "(stderr: $(cat "$scratch/stderr")), expected '$expected_out' with $expected_status"
  fi
}

# The shipped directory.
expect 0 $'512\tSuzhou\t苏州市 江苏省\n557\tSuzhou\t宿州市 安徽省\n937\tSuzhou\t肃州区 酒泉市 甘肃省' \
  --all --city suzhou
for name in fuzhou taizhou yichun yulin; do
  [[ $(lookup --all --city $name | wc -l) -eq 2 ]] || fail "--all --city $name: not two cities"
done
expect 0 $'10\tBeijing\t北京市' --city 北京
guangdong=$(lookup --all --city 广东 --format json | jq -r .label)
# Guangdong's 21 cities, then its county-level places, each under one of them.
awk 'NR <= 21 { if (NF != 2 || $2 != "广东省") bad = 1; city[$0]; next }
     { if (NF != 3 || !(($2 " " $3) in city)) bad = 1 }
     END { exit bad || NR <= 21 }' <<<"$guangdong" ||
  fail "--all --city 广东 gave labels: $guangdong"
# County-level places, by pinyin and by Chinese characters; a code lists the
# city first, then its county-level cities and its districts.
expect 0 $'512\tKunshan\t昆山市 苏州市 江苏省' --city kunshan
expect 0 $'579\tYiwu\t义乌市 金华市 浙江省' --city 义乌
expect 0 $'512\tSuzhou\t苏州市 江苏省\n512\tChangshu\t常熟市 苏州市 江苏省
512\tZhangjiagang\t张家港市 苏州市 江苏省\n512\tKunshan\t昆山市 苏州市 江苏省
512\tTaicang\t太仓市 苏州市 江苏省\n512\tHuqiu\t虎丘区 苏州市 江苏省\n512\tWuzhong\t吴中区 苏州市 江苏省
512\tXiangcheng\t相城区 苏州市 江苏省\n512\tGusu\t姑苏区 苏州市 江苏省
512\tWujiang\t吴江区 苏州市 江苏省' --all --code 0512
# (JSON through jq: on Windows, output to a pipe is ASCII JSON with \u escapes.)
json=$(lookup --city kunshan --format json | jq -c .)
[[ $json == '{"code":"512","city":"Kunshan","label":"昆山市 苏州市 江苏省"}' ]] ||
  fail "--city kunshan --format json: $json"
expect 0 $'10\tBeijing\t65529988\t北京市' --number "+86 10 6552 9988"
expect 0 $'755\tShenzhen\t88881234\t深圳市 广东省' --number "0086-755-8888 1234"
expect 0 $'755\tShenzhen\t88881234\t深圳市 广东省' --number "(0755) 8888-1234"
expect 0 $'10\tBeijing\t65529988\t北京市' --number "010-65529988"
expect 0 $'20\tGuangzhou\t12345678\t广州市 广东省' --number "86 20 12345678"
expect 0 $'518\tLianyungang\t13812345678\t连云港市 江苏省' --number "138 1234 5678"
expect 0 $'518\tLianyungang\t13812345678\t连云港市 江苏省' --number "+86 138-1234-5678"
expect 1 '' --number "140 1234 5678"
grep -qx 'no home city is known for mobile prefix 1401234' "$scratch/stderr" ||
  fail "a prefix of no known place: $(cat "$scratch/stderr")"
expect 2 '' --number "+1 212 555 0100"

# Pinyin as maps and web pages print it, with tone marks and ü.
expect 0 $'456\tHeihe\t黑河市 黑龙江省' --city Hēihé
expect 0 $'711\tEzhou\t鄂州市 湖北省' --city Èzhōu
expect 0 $'358\tLvliang\t吕梁市 山西省' --city Lüliang
expect 0 $'991\tWulumuqi\t乌鲁木齐市 新疆维吾尔自治区' --city Ürümqi
expect 0 $'991\tWulumuqi\t乌鲁木齐市 新疆维吾尔自治区' --city $'U\xcc\x88ru\xcc\x88mqi'  # u and U+0308
expect 0 $'358\tLvliang\t吕梁市 山西省' --city $'Lu\xcc\x88liang'
expect 0 $'755\tShenzhen\t深圳市 广东省' --code "0755 "

# A full-width digit at the very end of a number is a digit too.
expect 0 $'10\tBeijing\t65529988\t北京市' --number "010-6552998８"

# UTF-16 batches: a character beyond U+FFFF is echoed back, and a batch cut in
# the middle of its last character still writes that line (the character as
# U+FFFD), unanswered.
printf '\xff\xfe\xff\xdb\xfd\xdf\n\x00' >"$scratch/beyond.txt"
printf '\xff\xfeb\x00e\x00i\x00j\x00i\x00n\x00g\x00\n\x00\x7f\x5e\x3d\xd8' >"$scratch/cut.txt"
input=$scratch/beyond.txt
expect 1 $'\xf4\x8f\xbf\xbd\t' --batch city --encoding utf-8
input=$scratch/cut.txt
expect 1 $'beijing\t10\tBeijing\t北京市\n广\xef\xbf\xbd\t' --batch city --encoding utf-8
input=/dev/null

# Every place name of the shipped directory (each name of each label, with
# and without its suffix 市, 县, 区 or 旗) in one batch, saved as Notepad
# saves "UTF-8", "ANSI" (GBK) and "Unicode" (UTF-16), CR LF and all: the
# three give the same answers, each the first line whose place is named so
# (whole, without its suffix, or by its short name in the table of short
# names), else the first line whose label holds the name. GBK's bytes of about 70 of these names pass for UTF-8 (眉山 is "üɽ"),
# which only the whole file tells apart. A Chinese Windows (code page 936)
# reads GBK by itself; Linux and an English Windows read it when --encoding
# names it, which then writes the answers in GBK too.
python3 - "$(dirname "$program")/areacode.txt" "$scratch" \
  "$(dirname "$0")/../directory/place_names_table.inc" <<'EOF_PY'
import re, sys
names, codes = [], {}
lines = [line.rstrip("\r\n") for line in open(sys.argv[1], encoding="utf-8") if " -- " in line]
short = dict(re.findall(r'^    \{"([^"]+)", "([^"]+)", "[^"]*"\},$',
                        open(sys.argv[3], encoding="utf-8").read(), re.M))
longer_kinds = ("地区", "自治区", "新区", "特区", "矿区", "自治县", "自治旗")
def named(word, form):
    bare = word[:-1] if (len(word) >= 3 and word[-1] in "市县区旗"
                         and not word.endswith(longer_kinds)) else None
    return form in (word, bare, short.get(word))
for line in lines:
    for name in line.split(" -- ")[0].split(" "):
        for form in (name, re.sub("(市|县|区|旗)$", "", name)):
            if form and form not in codes:
                names.append(form)
                label = lambda l: l.split(" -- ")[0]
                first = next((l for l in lines
                              if form in label(l) and named(label(l).split(" ")[0], form)),
                             None) or next(l for l in lines if form in label(l))
                codes[form] = re.search(r" -- 0(\d+) --- ", first).group(1)
text = "".join(name + "\r\n" for name in names)
open(sys.argv[2] + "/names-utf8.txt", "wb").write(text.encode("utf-8"))
open(sys.argv[2] + "/names-gbk.txt", "wb").write(text.encode("gbk"))
open(sys.argv[2] + "/names-utf16.txt", "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
open(sys.argv[2] + "/names-codes.txt", "w", encoding="utf-8").write(
    "".join(f"{name}\t{codes[name]}\n" for name in names))
# The names whose GBK bytes are well-formed UTF-8 of two-byte characters, not
# all pinyin's letters (about 70, 眉山 among them), alone in a batch: only the
# rule for such a block tells them from UTF-8.
pinyin = set("āáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜêĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙÜǕǗǙǛÊ")
passing = []
for name in names:
    try:
        as_utf8 = name.encode("gbk").decode("utf-8")
    except UnicodeDecodeError:
        continue
    if all(len(c.encode()) == 2 for c in as_utf8) and not set(as_utf8) <= pinyin:
        passing.append(name)
assert len(passing) >= 60, passing
text = "".join(name + "\r\n" for name in passing)
open(sys.argv[2] + "/passing-utf8.txt", "wb").write(text.encode("utf-8"))
open(sys.argv[2] + "/passing-gbk.txt", "wb").write(text.encode("gbk"))
EOF_PY
names_options=(--encoding gbk)
[[ ${WINE_LOCALE:-} == zh_CN ]] && names_options=()
for file in names-utf8 names-gbk names-utf16 passing-utf8 passing-gbk; do
  status=0
  lookup --batch city "${names_options[@]}" <"$scratch/$file.txt" >"$scratch/$file.out" || status=$?
  ((status == 0)) || fail "--batch city ${names_options[*]} < $file.txt exited $status"
done
cmp -s "$scratch/names-utf8.out" "$scratch/names-gbk.out" ||
  fail "GBK place names answer otherwise than UTF-8: $(diff <(iconv -f GBK -t UTF-8 "$scratch/names-utf8.out") <(iconv -f GBK -t UTF-8 "$scratch/names-gbk.out") | head -5)"
cmp -s "$scratch/names-utf8.out" "$scratch/names-utf16.out" ||
  fail "UTF-16 place names answer otherwise than UTF-8: $(diff <(iconv -f GBK -t UTF-8 "$scratch/names-utf8.out") <(iconv -f GBK -t UTF-8 "$scratch/names-utf16.out") | head -5)"
cmp -s "$scratch/passing-utf8.out" "$scratch/passing-gbk.out" ||
  fail "GBK place names that pass for UTF-8 answer otherwise: $(diff <(iconv -f GBK -t UTF-8 "$scratch/passing-utf8.out") <(iconv -f GBK -t UTF-8 "$scratch/passing-gbk.out") | head -5)"
[[ $(iconv -f GBK -t UTF-8 "$scratch/names-utf8.out" | cut -f 1,2) == "$(cat "$scratch/names-codes.txt")" ]] ||
  fail "place names: not each with the code of the place named so, or of the first label that holds it:" \
    "$(diff <(iconv -f GBK -t UTF-8 "$scratch/names-utf8.out" | cut -f 1,2) "$scratch/names-codes.txt" | head -5)"
# Linux reads UTF-8 unless --encoding names GBK: 眉山 in GBK is then "üɽ".
if [[ -z ${RUN_WITH:-} ]]; then
  printf '\xc3\xbc\xc9\xbd\n' >"$scratch/meishan-gbk.txt"
  input=$scratch/meishan-gbk.txt
  expect 0 $'\xc3\xbc\xc9\xbd\t358\tLvliang\t吕梁市 山西省' --batch city
  [[ $(lookup --batch city --encoding gbk <"$input" | iconv -f GBK -t UTF-8) == \
    $'眉山\t28\tMeishan\t眉山市 四川省' ]] ||
    fail "--encoding gbk does not read 眉山 in GBK"
  input=/dev/null
fi

# Wrong arguments are named, with one line on where to read more.
expect 64 '' --City beijing
[[ $(cat "$scratch/stderr") == "areacode-lookup: unknown option '--City'
Try 'areacode-lookup --help' for more information." ]] || fail "--City: $(cat "$scratch/stderr")"

# Output to a file or a pipe, in the code page above.
printf '北京\n苏州\n' >"$scratch/cities.txt"
input=$scratch/cities.txt
lookup --batch city >"$scratch/answers.txt" <"$input" || fail "--batch city to a file exited $?"
[[ $(iconv -f $code_page -t UTF-8 "$scratch/answers.txt") == \
  "$(as_written $'北京\t10\tBeijing\t北京市\n苏州\t512\tSuzhou\t苏州市 江苏省')" ]] ||
  fail "--batch city to a file in $code_page: $(od -c "$scratch/answers.txt" | head -3)"
label=$(lookup --format json --city 苏州 | iconv -f $code_page -t UTF-8 | jq -r .label)
[[ $label == "苏州市 江苏省" ]] || fail "JSON through a pipe in $code_page: $label"
expect 0 $'北京\t10\tBeijing\t北京市\n苏州\t512\tSuzhou\t苏州市 江苏省' --batch city --encoding utf-8
[[ $(lookup --batch city --encoding GBK <"$input" | iconv -f GBK -t UTF-8) == \
  $'北京\t10\tBeijing\t北京市\n苏州\t512\tSuzhou\t苏州市 江苏省' ]] || fail "--encoding GBK"
# A character that GBK lacks and GB18030 has (U+3400, four bytes in GB18030)
# is "?" in GBK and its four bytes in GB18030. Wine has no GB18030 and
# writes GBK for it, so only Linux tells the two apart.
printf '\xe3\x90\x80\n' >"$scratch/beyond-gbk.txt"
gb18030=$'\x81\x39\xee\x39\t'
[[ -n ${RUN_WITH:-} ]] && gb18030=$'?\t'
[[ $(lookup --batch city --encoding gbk <"$scratch/beyond-gbk.txt") == $'?\t' ]] ||
  fail "--encoding gbk: $(lookup --batch city --encoding gbk <"$scratch/beyond-gbk.txt" | od -c | head -2)"
[[ $(lookup --batch city --encoding gb18030 <"$scratch/beyond-gbk.txt") == "$gb18030" ]] ||
  fail "--encoding gb18030: $(lookup --batch city --encoding gb18030 <"$scratch/beyond-gbk.txt" | od -c | head -2)"
lookup --city 台北 2>"$scratch/stderr" && fail "--city 台北 found something"
[[ $(iconv -f $code_page -t UTF-8 "$scratch/stderr") == "No city matches \"${suzhou/苏州/台北}\"." ]] ||
  fail "a complaint in $code_page: $(od -c "$scratch/stderr" | head -3)"
input=/dev/null

# Numbers as people paste them: in text, with an extension, of a kind without
# an area code, and a mobile number's operator.
expect 0 $'755\tShenzhen\t88881234\t深圳市 广东省' --number "电话：0755-8888 1234（总机）"
expect 0 $'10\tBeijing\t65529988\t北京市' --number "Tel: 010-6552 9988 ext. 801"
[[ $(lookup --format json --number "(0755)8888-1234转801" | jq -r .extension) == 801 ]] ||
  fail "an extension after 转 in JSON"
[[ $(lookup --format json --number "0755-88881234-801" | jq -r .extension) == 801 ]] ||
  fail "an extension after a final hyphen in JSON"
for pair in "400-810-8888:a nationwide" "95588:a service" "10086:a service" "110:an emergency"; do
  expect 1 '' --number "${pair%%:*}"
  grep -qx "${pair%%:*} is ${pair#*:} number: it has no area code" "$scratch/stderr" ||
    fail "--number ${pair%%:*}: $(cat "$scratch/stderr")"
done
[[ $(lookup --format json --number "400 810 8888" 2>/dev/null | jq -r .line) == nationwide ]] ||
  fail "a nationwide number's line in JSON"
expect 1 '' --number 19912345678
grep -qx 'no home city is known for mobile prefix 1991234 (China Telecom)' "$scratch/stderr" ||
  fail "a mobile prefix of no known home: $(cat "$scratch/stderr")"
[[ $(lookup --format json --number 16612345678 2>/dev/null | jq -r '.carrier + " " + .carrier_en') == \
  "中国联通 China Unicom" ]] || fail "the operator of a mobile number of no known home in JSON"
[[ $(lookup --format json --number "+86 138 1234 5678" | jq -r '.code + " " + .carrier') == \
  "518 中国移动" ]] || fail "the operator of a mobile number in JSON"
# 198 is China Mobile's; 162, 165, 167, 170 and 171 are the virtual operators'
# ranges, each on its host's network.
operators=$(for number in 19812345678 16212345678 16512345678 16712345678 17001234567 \
  17031234567 17041234567 17112345678 13812345678; do
  lookup --format json --number "$number" 2>/dev/null | jq -r '[.carrier, .carrier_en, .virtual // false] | join("/")'
done)
[[ $operators == "中国移动/China Mobile/false
中国电信 (虚拟运营商)/China Telecom (virtual operator)/true
中国移动 (虚拟运营商)/China Mobile (virtual operator)/true
中国联通 (虚拟运营商)/China Unicom (virtual operator)/true
中国电信 (虚拟运营商)/China Telecom (virtual operator)/true
中国移动 (虚拟运营商)/China Mobile (virtual operator)/true
中国联通 (虚拟运营商)/China Unicom (virtual operator)/true
中国联通 (虚拟运营商)/China Unicom (virtual operator)/true
中国移动/China Mobile/false" ]] || fail "the operators of the shipped table: $operators"

# A batch through a pipe, CR LF and all.
printf '%s\r\n' "+86 10 6552 9988" "0086-755-8888 1234" "(0755) 8888-1234" "010-65529988" \
  "86 20 12345678" >"$scratch/numbers.txt"
input=$scratch/numbers.txt
expect 0 $'+86 10 6552 9988\t10\tBeijing\t65529988\t北京市
0086-755-8888 1234\t755\tShenzhen\t88881234\t深圳市 广东省
(0755) 8888-1234\t755\tShenzhen\t88881234\t深圳市 广东省
010-65529988\t10\tBeijing\t65529988\t北京市
86 20 12345678\t20\tGuangzhou\t12345678\t广州市 广东省' --batch number
out=$(cat "$scratch/numbers.txt" | lookup --batch number --format json | jq -r .subscriber)
[[ $out == $'65529988\n88881234\n88881234\n65529988\n12345678' ]] || fail "batch through a pipe: $out"

# A batch of text: every number of every line, with the line's number; empty
# lines and lines without a number write nothing.
printf '%s\r\n' "电话：0755-8888 1234（总机）" "" "no numbers here" \
  "手机13812345678、13912345678 或 010-65529988 转 801" "客服：400-810-8888" >"$scratch/text.txt"
input=$scratch/text.txt
expect 1 $'1\t0755-8888 1234\t755\tShenzhen\t88881234\t深圳市 广东省
4\t13812345678\t518\tLianyungang\t13812345678\t连云港市 江苏省
4\t13912345678\t519\tChangzhou\t13912345678\t常州市 江苏省
4\t010-65529988 转 801\t10\tBeijing\t65529988\t北京市
5\t400-810-8888\t' --batch text --encoding utf-8
# (The batch exits 1, for the nationwide number. Its lines echo 转 as read,
# which only UTF-8 writes in every pass: Windows writes a pipe in the
# console's code page.)
out=$(cat "$scratch/text.txt" | { lookup --batch text --format json || true; } |
  jq -r '[.input_line, .query, .code // .line, .extension // ""] | join(" ")')
[[ $out == $'1 0755-8888 1234 755 \n4 13812345678 518 \n4 13912345678 519 \n4 010-65529988 转 801 10 801\n5 400-810-8888 nationwide ' ]] ||
  fail "a batch of text through a pipe, in JSON: $out"
input=/dev/null

# JSON stays valid whatever the bytes: a directory with quotes, control bytes,
# GBK and cut characters, and queries with NUL, tabs and stray bytes.
printf '"q\\"\t\001\177 \xb1\xb1 -- 010 --- bei"jing\\\n\xe5\x8c\xff -- 0755 --- shen\xffzhen\x1b\n' \
  >"$scratch/odd.txt"
printf 'bei\0jing\n\xb1\xb1\n\xe5\x8c\n\t\x01"\\\n0755\r\n\xff\xfe\n\x01\xff 0755-8888 1234\xe5\n' \
  >"$scratch/queries.txt"
input=$scratch/queries.txt
for kind in city code number text; do
  for all in "" --all; do
    status=0
    lookup --directory "$scratch/odd.txt" --batch $kind $all --format json \
      <"$scratch/queries.txt" >"$scratch/out.json" || status=$?
    ((status <= 1)) || fail "--batch $kind $all --format json exited $status"
    # jq reads every object or fails; -e makes a missing query fail too.
    jq -e .query "$scratch/out.json" >/dev/null || fail "--batch $kind $all: jq rejects the output"
    # A batch of text writes a line for each number found, and these lines
    # hold one, among odd bytes.
    [[ $(wc -l <"$scratch/out.json") -ge $([[ $kind == text ]] && echo 1 || echo 7) ]] ||
      fail "--batch $kind $all: fewer lines than queries"
    iconv -f UTF-8 -t UTF-8 "$scratch/out.json" >/dev/null || fail "--batch $kind $all: not UTF-8"
  done
done
for query in --city=bei --code=10 --code=755 --number=010-12345678; do
  lookup --directory "$scratch/odd.txt" --format json --all "${query%%=*}" "${query#*=}" |
    jq -e .label >/dev/null || fail "$query --format json: jq rejects the output"
done

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "lookup program checks passed"
