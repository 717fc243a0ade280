#!/usr/bin/env bash
# Runs a copy of a program from a folder whose name is no valid UTF-8 (it holds
# the byte 0xE9, "é" as Latin-1 writes it), with the areacode.txt that lies
# beside the program copied beside the copy:
#   run_in_odd_folder.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/caf$'\xe9'
mkdir "$folder"
cp "$program" "$(dirname "$program")/areacode.txt" "$folder/"
"$folder/$(basename "$program")" "$@"
