#!/usr/bin/env bash
# Starts areacode.exe under Wine on a private X server (Xvfb, no window
# manager, so Wine draws the frame) and saves the window as a PNG. Builds the
# windows preset first (tools/build-window.sh).
#   tools/screenshot-windows.sh [output.png]
#     the window as it opens, in the Wine prefix build/windows/wine:
#     docs/screenshot-windows.png
#   tools/screenshot-windows.sh --suggestions [--dpi N] [output.png]
#     the window on a Chinese Windows (code page 936, a prefix of its own under
#     the zh_CN.UTF-8 locale, on a screen of N pixels per inch, 96 unless
#     given) with "chaoyang" typed into the city field and its list of places
#     open, the third row selected: docs/screenshot-windows-suggestions.png
# The typing comes from tools/type-into-window.cpp, built here with MinGW-w64
# and run in the same prefix, as the keyboard would type it.
set -euo pipefail
cd "$(dirname "$0")/.."
suggestions=
dpi=
while [[ ${1:-} == --* ]]; do
  case $1 in
    --suggestions) suggestions=1 ;;
    --dpi) dpi=$2; shift ;;
    *) echo "screenshot-windows.sh: unknown option $1" >&2; exit 64 ;;
  esac
  shift
done
if [[ -n $suggestions ]]; then
  output=${1:-docs/screenshot-windows-suggestions.png}
else
  output=${1:-docs/screenshot-windows.png}
fi

bash tools/build-window.sh windows
mkdir -p "$(dirname "$output")"
output=$(realpath "$output")

typing=()
if [[ -n $suggestions ]]; then
  driver=build/windows/type-into-window.exe
  if [[ ! $driver -nt tools/type-into-window.cpp ]]; then
    x86_64-w64-mingw32-g++-posix -std=c++20 -municode -static -O2 -Wall \
      tools/type-into-window.cpp -o "$driver"
  fi
  # A prefix of its own, apart from the tests' prefixes, which their runs stop.
  export WINE_LOCALE=zh_CN
  export WINEPREFIX=$PWD/build/windows/wine-screenshot${dpi:+-$dpi-dpi}-$WINE_LOCALE
  [[ -n $dpi ]] && export WINE_DPI=$dpi
  typing=("$driver" chaoyang '{down}' '{down}' '{down}')
fi

bash tools/with-display.sh bash -c '
  set -euo pipefail
  output=$1
  shift
  if (($#)); then
    # A Chinese Windows draws Chinese characters in a Tahoma control with
    # SimSun, which Tahoma links to; Wine has no SimSun, so WenQuanYi Micro
    # Hei (fonts-wqy-microhei) stands in for it.
    bash tools/wine-run.sh reg add "HKCU\\Software\\Wine\\Fonts\\Replacements" \
      /v SimSun /t REG_SZ /d "WenQuanYi Micro Hei" /f >/dev/null
  fi
  bash tools/wine-run.sh build/windows/bin/areacode.exe &
  program=$!
  trap "bash tools/wine-run.sh --stop; kill $program 2>/dev/null || true" EXIT
  window=
  for _ in $(seq 150); do
    window=$(xwininfo -root -tree 2>/dev/null | awk "/\"Kestrova 2009\": \\(\"areacode.exe\"/ { print \$1; exit }")
    [[ -n $window ]] && break
    sleep 0.2
  done
  [[ -n $window ]] || { echo "screenshot-windows.sh: the window did not appear" >&2; exit 1; }
  if (($#)); then
    bash tools/wine-run.sh "$@" ||
      { echo "screenshot-windows.sh: could not type into the window" >&2; exit 1; }
  fi
  sleep 2
  # The screen where the window lies, with the list of places that is a
  # window of its own above it.
  geometry=$(xwininfo -id "$window" | awk "
    /Absolute upper-left X/ { x = \$NF } /Absolute upper-left Y/ { y = \$NF }
    /Width:/ { w = \$NF } /Height:/ { h = \$NF }
    END { print w \"x\" h \"+\" x \"+\" y }")
  import -window root -crop "$geometry" +repage "$output"
  identify "$output"
' screenshot "$output" "${typing[@]}"
