#!/usr/bin/env bash
# Runs a Windows program under Wine: CMake's emulator for the windows preset,
# so CTest runs the cross-built tests through it.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   tools/wine-run.sh --stop      ends the prefix's Wine session and display
#
# Every run uses one Wine prefix, $WINEPREFIX or build/windows/wine, made on
# first use (which takes 10 to 20 seconds) with Wine's own fonts installed
# (Tahoma, as Windows has it, and the one that draws the frames' buttons).
# With WINE_DPI set (144, say), the prefix is one of its own whose screen has
# that many pixels per inch. With WINE_LOCALE set (zh_CN), it is one of its own
# made and run under that UTF-8 locale, which gives its programs the ANSI and
# console code pages of that system (936, GBK, for zh_CN). Wine's messages are
# silenced unless WINEDEBUG says otherwise.
#
# Every program of a prefix runs on the same X display, because Wine's desktop
# belongs to whichever program starts the session: a console program started
# without a display would leave the windows of the next one without a screen.
# Without DISPLAY set, the prefix gets a private Xvfb of its own
# (tools/start-xvfb.sh), which lives until --stop.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine${WINE_DPI:+-$WINE_DPI-dpi}${WINE_LOCALE:+-$WINE_LOCALE}}
if [[ -n ${WINE_LOCALE:-} ]]; then
  export LANG=$WINE_LOCALE.UTF-8 LC_ALL=$WINE_LOCALE.UTF-8
fi
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
session=$WINEPREFIX.display  # "DISPLAY_NUMBER XVFB_PID" of the prefix's own display
mkdir -p "$(dirname "$WINEPREFIX")"

if [[ ${1:-} == --stop ]]; then
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  if [[ -f $session ]]; then
    read -r _ server <"$session"
    kill "$server" 2>/dev/null || true
    rm -f "$session"
  fi
  exit 0
fi

if [[ -z ${DISPLAY:-} ]]; then
  (
    flock 9
    if [[ -f $session ]] && kill -0 "$(cut -d' ' -f2 "$session")" 2>/dev/null; then exit 0; fi
    bash "$root/tools/start-xvfb.sh" >"$session"
  ) 9>"$session.lock"
  export DISPLAY=:$(cut -d' ' -f1 "$session")
fi

if [[ ! -f $WINEPREFIX/.ready ]]; then
  (
    flock 9
    if [[ ! -f $WINEPREFIX/.ready ]]; then
      rm -rf "$WINEPREFIX"
      "$wine" wineboot -i >/dev/null 2>&1
      /usr/lib/wine/wineserver -w
      cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
      # The displays here have no window manager; Wine then places and
      # frames the windows itself instead of waiting on one that never
      # answers (two seconds at every window hidden).
      "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
      if [[ -n ${WINE_DPI:-} ]]; then
        "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$WINE_DPI" /f >/dev/null
      fi
      /usr/lib/wine/wineserver -w
      touch "$WINEPREFIX/.ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec "$wine" "$@"
