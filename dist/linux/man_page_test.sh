#!/usr/bin/env bash
# areacode-lookup's manual page: man renders it without a warning in a UTF-8
# locale and in the C locale, and it describes exactly the options that
# --help lists.
#
# Usage: man_page_test.sh MAN_PAGE AREACODE_LOOKUP
set -euo pipefail
page=$1 lookup=$2

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for locale in C.UTF-8 C; do
  warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
    fail "man -l exits non-zero in $locale"
  [[ -z $warnings ]] || fail "warnings in $locale: $warnings"
done

options() { grep -o -- '--[a-z][a-z]*' | LC_ALL=C sort -u; }
in_help=$("$lookup" --help | options)
in_page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" | options)
[[ $in_help == "$in_page" ]] ||
  fail "options differ between --help and the manual page: $(diff <(echo "$in_help") <(echo "$in_page") || true)"
[[ $(grep -c . <<<"$in_help") -ge 9 ]] || fail "too few options found in --help: $in_help"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "manual page checks passed"
