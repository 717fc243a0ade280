#!/usr/bin/env bash
# Runs a copy of a program from a folder with an awkward name, with the
# areacode.txt that lies beside the program copied beside the copy:
#   run_in_folder.sh NAME PROGRAM [ARGUMENTS...]
# NAME "latin1" stands for "caf" and the byte 0xE9 ("é" as Latin-1 writes it),
# which is no valid UTF-8; any other NAME is the folder's name as it is. With
# RUN_WITH set (to tools/wine-run.sh, for a Windows program), the copy runs
# through it.
set -euo pipefail
name=$1 program=$2
shift 2
[[ $name == latin1 ]] && name=caf$'\xe9'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
cp "$program" "$(dirname "$program")/areacode.txt" "$work/$name/"
copy=$work/$name/$(basename "$program")
if [[ -n ${RUN_WITH:-} ]]; then
  bash "$RUN_WITH" "$copy" "$@"
else
  "$copy" "$@"
fi
