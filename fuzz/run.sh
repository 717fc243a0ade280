#!/usr/bin/env bash
# Runs the libFuzzer targets, each for the given number of seconds, one after
# the other, and prints how many inputs each one executed.
#
#   fuzz/run.sh [--bin DIR] [--work DIR] SECONDS [TARGET...]
#
# TARGET is directory, normalise, scan, picture, number, mobile_table, batch or
# place_search
# (default: every target built in DIR). Each run starts from the seed corpus in
# fuzz/corpus/TARGET and the inputs that once broke something in
# fuzz/regressions/TARGET; the inputs it finds go to WORK/TARGET/corpus (WORK
# defaults to DIR/../fuzz-work; kept between runs; the repository's seeds are
# never written) and a crashing input to WORK/TARGET/. SECONDS=0 replays the
# seeds and regressions once each, and nothing more.
#
# DIR defaults to build/asan/bin, built by tools/test-all.sh or by the asan
# preset:
#   cmake --preset asan && cmake --build --preset asan -j2
# Exits non-zero as soon as a target crashes, leaks, times out or aborts.
set -euo pipefail
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
bin=$fuzz_dir/../build/asan/bin
work=

while (($#)); do
  case $1 in
    --bin) bin=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) break ;;
  esac
done
if (($# < 1)) || [[ ! $1 =~ ^[0-9]+$ ]]; then
  # The usage is the comment that opens this file.
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0" >&2
  exit 64
fi
seconds=$1
shift
work=${work:-$bin/../fuzz-work}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for name in directory normalise scan picture number mobile_table batch; do
    [[ -x $bin/${name}_fuzzer ]] && targets+=("$name")
  done
fi
if ((${#targets[@]} == 0)); then
  echo "no fuzz target in $bin: build with -DAREACODE_FUZZ=ON first" >&2
  exit 1
fi

# The targets rewrite one scratch file per input: in memory, and removed here.
scratch=$(mktemp -d -p /dev/shm areacode-fuzz-XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for target in "${targets[@]}"; do
  target=${target%_fuzzer}
  fuzzer=$bin/${target}_fuzzer
  if [[ ! -x $fuzzer ]]; then
    echo "$fuzzer is not built" >&2
    exit 1
  fi
  mkdir -p "$work/$target/corpus"
  inputs=()
  for dir in "$fuzz_dir/corpus/$target" "$fuzz_dir/regressions/$target"; do
    [[ -d $dir ]] && inputs+=("$dir")
  done

  # -timeout: one input taking 10 s counts as a hang. -rss_limit_mb and
  # -malloc_limit_mb: a run above 2 GB, or one allocation above 512 MB, counts as
  # unbounded allocation. A dictionary, when there is one, holds the tokens of
  # the format (separators, signatures).
  options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1
           "-artifact_prefix=$work/$target/")
  [[ -f $fuzz_dir/$target.dict ]] && options+=("-dict=$fuzz_dir/$target.dict")
  log=$work/$target/last-run.log
  if ((seconds == 0)); then
    # Every seed and regression input once; the work corpus is left out.
    status=0
    TMPDIR=$scratch "$fuzzer" "${options[@]}" -runs=0 "${inputs[@]}" >"$log" 2>&1 || status=$?
  else
    status=0
    TMPDIR=$scratch "$fuzzer" "${options[@]}" -max_total_time="$seconds" \
      "$work/$target/corpus" "${inputs[@]}" >"$log" 2>&1 || status=$?
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "$target: FAILED (exit $status) after ${executions:-?} executions; log: $log" >&2
    exit 1
  fi
  echo "$target: ${executions:-?} executions in ${seconds} s, corpus $(find "$work/$target/corpus" -type f | wc -l) inputs, no failure"
done
