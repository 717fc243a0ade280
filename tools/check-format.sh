#!/usr/bin/env bash
# Checks that every C++ file is formatted as the committed .clang-format says
# (clang-format 14, Debian 12's); prints the files that are not, and fails.
# To format them: git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror
