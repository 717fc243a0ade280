#!/usr/bin/env bash
# Builds the Windows zip from a cross-built tree and checks what a user unpacks:
# exactly the two programs, areacode.txt, the read-me and the licence, at the
# top of the zip; the licence is LICENSE's text with Windows' line breaks, as
# the read-me has them; the zip's name carries the project's version.
#
# Usage: zip_test.sh CPACK BUILD_DIR SOURCE_DIR VERSION SCRATCH_DIR
set -euo pipefail
cpack=$1 build=$2 source=$3 version=$4 scratch=$5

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
areacode.exe
areacode.txt"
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
cmp -s "$unpacked/areacode.txt" "$source/data/areacode.txt" ||
  fail "the zipped areacode.txt differs from data/areacode.txt"
cmp -s "$unpacked/README.txt" "$source/dist/windows/README.txt" ||
  fail "the zipped README.txt differs from dist/windows/README.txt"
tr -d '\r' <"$unpacked/LICENSE.txt" | cmp -s - "$source/LICENSE" ||
  fail "the zipped LICENSE.txt does not read as LICENSE"
lines=$(grep -c '' "$unpacked/LICENSE.txt")
crlf_lines=$(grep -c $'\r$' "$unpacked/LICENSE.txt" || true)
((lines > 0 && crlf_lines == lines)) ||
  fail "LICENSE.txt ends $crlf_lines of its $lines lines with CR LF, not all of them"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "zip checks passed"
