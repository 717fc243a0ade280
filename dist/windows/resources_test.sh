#!/usr/bin/env bash
# Compiles the window program's Windows resources with MinGW's windres, reads
# the compiled resources back, and checks the version record, the icon group
# and the manifest; checks the icon file's images one by one. Exits 77
# (skipped) when windres is not installed.
#
# Usage: resources_test.sh RC_FILE VERSION SCRATCH_DIR
set -euo pipefail
rc=$1 version=$2 scratch=$3
windres=x86_64-w64-mingw32-windres

if ! command -v "$windres" >/dev/null; then
  echo "skipped: $windres is not installed (Debian package binutils-mingw-w64-x86-64)"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
# The .rc includes no header, so the host's C preprocessor serves where
# MinGW's compiler is not installed.
"$windres" --preprocessor=cpp --preprocessor-arg=-DRC_INVOKED \
  -O coff -o "$scratch/areacode.res.o" "$rc"
"$windres" -J coff -O rc -i "$scratch/areacode.res.o" >"$scratch/decompiled.rc"

# Each line must appear in the decompiled resources.
numeric_version=${version//./, }
expected_lines=(
  "1 VERSIONINFO"
  " FILEVERSION $numeric_version"
  " PRODUCTVERSION $numeric_version"
  " FILEOS 0x40004"
  " FILETYPE 0x1"
  "    BLOCK \"040904E4\""
  "      VALUE \"Comments\", \"Freeware\""
  "      VALUE \"FileVersion\", \"$version\""
  "      VALUE \"ProductVersion\", \"$version\""
  "      VALUE \"OriginalFilename\", \"areacode.exe\""
  "      VALUE \"InternalName\", \"areacode\""
  "    VALUE \"Translation\", 0x409, 1252"
  "\"IDI_ICON1\" 14 /* RT_GROUP_ICON */"
  "   0, 1, 10,	 /* Has 10 elements.  */"
  "1 24 /* RT_MANIFEST */"
)
for line in "${expected_lines[@]}"; do
  grep -qxF -- "$line" "$scratch/decompiled.rc" || fail "no line '$line' in the compiled resources"
done
for name in CompanyName FileDescription LegalCopyright ProductName; do
  grep -qE "^      VALUE \"$name\", \".*Kestrova.*\"$" "$scratch/decompiled.rc" ||
    fail "$name does not name Kestrova"
done
manifest=$(sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' "$scratch/decompiled.rc")
for text in 'name=""Microsoft.Windows.Common-Controls""' 'version=""6.0.0.0""' \
  'publicKeyToken=""6595b64144ccf1df""' 'requestedExecutionLevel level=""asInvoker""'; do
  grep -qF -- "$text" <<<"$manifest" || fail "the manifest lacks $text"
done

# The icon file: its directory and each image's own header. Entries are
# listed as SIZE@BITS, SIZE being 256 where the directory stores 0.
ico=$(dirname "$rc")/areacode.ico
u8() { od -An -tu1 -j "$1" -N1 "$ico" | tr -d ' '; }
u16() { od -An -tu2 -j "$1" -N2 "$ico" | tr -d ' '; }
u32() { od -An -tu4 -j "$1" -N4 "$ico" | tr -d ' '; }
[[ $(u16 0) == 0 && $(u16 2) == 1 ]] || fail "areacode.ico is not an icon file"
entries=()
for ((i = 0; i < $(u16 4); i++)); do
  base=$((6 + 16 * i))
  width=$(u8 "$base") height=$(u8 $((base + 1))) bits=$(u16 $((base + 6))) offset=$(u32 $((base + 12)))
  ((width == 0)) && width=256
  ((height == 0)) && height=256
  if [[ $(od -An -tx1 -j "$offset" -N4 "$ico" | tr -d ' ') == 89504e47 ]]; then
    format=png
  else
    format=bmp
    image_bits=$(u16 $((offset + 14)))
    ((image_bits == bits)) || fail "entry $i: directory says $bits bits, the bitmap $image_bits"
  fi
  entries+=("${width}x${height}@${bits}/$format")
done
expected_entries="16x16@4/bmp 16x16@8/bmp 16x16@32/bmp 32x32@4/bmp 32x32@8/bmp 32x32@32/bmp \
48x48@4/bmp 48x48@8/bmp 48x48@32/bmp 256x256@32/png"
[[ ${entries[*]} == "$expected_entries" ]] ||
  fail "areacode.ico holds ${entries[*]}, expected $expected_entries"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Windows resources compile and hold the icon, version $version and the manifest"
