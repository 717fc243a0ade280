#!/usr/bin/env bash
# Builds the Windows zip from a cross-built tree and checks what a user unpacks:
# exactly the two programs, areacode.txt, the mobile table, the lookup's manual
# as text, the read-me and the licences, at the top of the zip; every text file
# has Windows' line breaks, which every Notepad shows as lines, and reads as its
# source; the unpacked lookup answers a mobile number; areacode-lookup --help
# names the manual; the zip's name carries the project's version.
#
# Usage: zip_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION SCRATCH_DIR WINE_RUN
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4 scratch=$5 wine_run=$6

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/out"
if ! "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack -G ZIP" >&2
  exit 1
fi
zip=$scratch/out/areacode-$version-win64.zip
if [[ ! -f $zip ]]; then
  echo "FAIL: no areacode-$version-win64.zip; cpack made: $(ls "$scratch/out")" >&2
  exit 1
fi
echo "zip: ${zip##*/}"

expected_files="\
LICENSE.txt
README.txt
areacode-lookup.exe
areacode-lookup.txt
areacode.exe
areacode.txt
mobile-LICENSE.txt
mobile.txt"
actual_files=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [[ $actual_files != "$expected_files" ]]; then
  fail "zip contents differ from the expected list:"
  diff <(echo "$expected_files") <(echo "$actual_files") >&2 || true
fi

unzip -q "$zip" -d "$scratch/unpacked"
unpacked=$scratch/unpacked
for program in areacode areacode-lookup; do
  [[ $(head -c 2 "$unpacked/$program.exe") == MZ ]] || fail "$program.exe is not a Windows executable"
done
cmp -s "$unpacked/README.txt" "$source/dist/windows/README.txt" ||
  fail "the zipped README.txt differs from dist/windows/README.txt"
for pair in areacode.txt:data/areacode.txt mobile.txt:data/mobile.txt LICENSE.txt:LICENSE \
  mobile-LICENSE.txt:data/mobile-LICENSE; do
  tr -d '\r' <"$unpacked/${pair%%:*}" | cmp -s - "$source/${pair#*:}" ||
    fail "the zipped ${pair%%:*} does not read as ${pair#*:}"
done
for text in README.txt LICENSE.txt mobile-LICENSE.txt areacode.txt mobile.txt areacode-lookup.txt; do
  lines=$(grep -c '' "$unpacked/$text")
  crlf_lines=$(grep -c $'\r$' "$unpacked/$text" || true)
  ((lines > 0 && crlf_lines == lines)) ||
    fail "$text ends $crlf_lines of its $lines lines with CR LF, not all of them"
done

# The manual: UTF-8 that Notepad knows by its byte-order mark, plain text
# without groff's overstriking, naming every option and the version.
manual=$unpacked/areacode-lookup.txt
[[ $(head -c 3 "$manual") == $'\xef\xbb\xbf' ]] || fail "areacode-lookup.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$manual" >/dev/null || fail "areacode-lookup.txt is not UTF-8"
! grep -q $'\b' "$manual" || fail "areacode-lookup.txt holds backspaces"
for option in --city --code --number --batch --all --format --directory; do
  grep -q -- "$option" "$manual" || fail "areacode-lookup.txt does not describe $option"
done
grep -q "areacode $version" "$manual" || fail "areacode-lookup.txt does not name version $version"
mobile=$(bash "$wine_run" "$unpacked/areacode-lookup.exe" --number "+86 138 1234 5678" | tr -d '\r')
# (Its label last, in the code page of the pipe: 437 in this English prefix,
# which writes "?" for each Chinese character.)
[[ $mobile == $'518\tLianyungang\t13812345678\t???? ???' ]] || fail "a mobile number from the zip: $mobile"
help_end=$(bash "$wine_run" "$unpacked/areacode-lookup.exe" --help | tail -n 1)
[[ $help_end == "See areacode-lookup.txt beside this program for the details." ]] ||
  fail "--help ends: $help_end"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "zip checks passed"
