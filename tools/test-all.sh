#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in three
# passes: Linux with g++, Linux with clang and the sanitizers (with fuzzing),
# and Windows, cross-built with MinGW-w64 and run under Wine. The last thing
# printed is CTest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
jobs=$(nproc)

# Every C++ file as .clang-format says.
bash tools/check-format.sh

# Files without read permission are tested as this ordinary user
# (tests/run_as_user.sh), because root reads every file.
if ((EUID == 0)) && ! id -u areacode-tester >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin areacode-tester
fi

# Each pass is a preset of CMakePresets.json, with warnings made errors.
cmake --preset release -DAREACODE_WARNINGS_AS_ERRORS=ON
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

# The whole suite once more, built by clang with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer; any report fails its test. The same
# build fuzzes each libFuzzer target for 60 seconds (fuzz/run.sh), as CTest tests.
cmake --preset asan -DAREACODE_WARNINGS_AS_ERRORS=ON
cmake --build --preset asan -j "$jobs"
# As root, the cases that need an ordinary user would only skip here (listing
# themselves after CTest's summary); their *_as_user twins run them instead.
exclude=()
if ((EUID == 0)) && id -u areacode-tester >/dev/null 2>&1 && [[ -s build/asan/tests_as_user.txt ]]; then
  exclude=(-E "^($(sed -e 's/\./\\./g' -e 's/\*/.*/g' build/asan/tests_as_user.txt | tr ':' '\n' | paste -sd '|'))\$")
fi
ctest --preset asan -j "$jobs" "${exclude[@]}"

# Every program and its tests for Windows, run under Wine (tools/wine-run.sh
# gives them a Wine prefix and a private display of their own).
cmake --preset windows -DAREACODE_WARNINGS_AS_ERRORS=ON
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs"
