#!/usr/bin/env bash
# Times the window program's start, whole process, from exec to its first
# paint, against two floors: an empty Qt Widgets window (startup_minimal) and
# one that shows a line of text (startup_hello). Each run of each program is
# timed in turn, so load from elsewhere falls on all of them alike; prints the
# median wall time and median peak memory of each, and the window's ratios.
#   bench/startup.sh [runs]
# The programs are the release preset's (build/release), built if missing.
# Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise (under
# xvfb-run, QT_QPA_PLATFORM=xcb).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
runs=${1:-40}
programs=(startup_minimal startup_hello startup_window)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

if ! [[ -x $build/bin/startup_window && -x $build/bin/startup_minimal && -x $build/bin/startup_hello ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target "${programs[@]}" >/dev/null
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
memory=$results/memory
for ((run = 0; run < runs + 3; run++)); do
  for program in "${programs[@]}"; do
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$memory" "$build/bin/$program" 2>/dev/null
    end=$(date +%s%N)
    ((run < 3)) && continue # warm-up
    echo $(((end - start) / 1000)) >>"$results/$program.us"
    cat "$memory" >>"$results/$program.kb"
  done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
declare -A ms kb
echo "platform $QT_QPA_PLATFORM, $runs runs each, medians"
for program in "${programs[@]}"; do
  ms[$program]=$(awk -v us="$(median "$results/$program.us")" 'BEGIN { printf "%.1f", us / 1000 }')
  kb[$program]=$(median "$results/$program.kb")
  printf '%-16s %7s ms %9s KB peak\n' "$program" "${ms[$program]}" "${kb[$program]}"
done
for floor in startup_minimal startup_hello; do
  awk -v name="$floor" -v t="${ms[startup_window]}" -v t0="${ms[$floor]}" \
    -v m="${kb[startup_window]}" -v m0="${kb[$floor]}" \
    'BEGIN { printf "window / %-15s time %.2fx  peak memory %.2fx\n", name, t / t0, m / m0 }'
done
