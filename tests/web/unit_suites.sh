#!/usr/bin/env bash
# The unit suites of tests/ as the browser's build of the game runs them: built for node by
# `scripts/web --build-only --tests` (build-web/game/test_*.js), each run whole in node on
# the machine's files. Every suite the desktop build has must be there and pass.
#   unit_suites.sh WEB_BUILD_DIR SUITE... (the suites the desktop build has)
# Left out on the web: what compares with the desktop's C library itself (glibc's iconv is
# the reference of the CP932 table; the browser's C library has no CP932 to compare).
set -euo pipefail
build=$(cd "$1" 2>/dev/null && pwd || echo "$1")
shift
suites=("$@")
[ ${#suites[@]} -gt 0 ] || { echo "FAIL: no suite named"; exit 1; }
skip='Cp932.*Iconv*'
failures=0
for name in "${suites[@]}"; do
  suite=$build/test_$name.js
  if [ ! -f "$suite" ]; then
    echo "FAIL: $suite is missing: the unit suites were not built for node (scripts/web --build-only --tests)"
    failures=$((failures + 1))
    continue
  fi
  if (cd "$build" && node "$suite" --gtest_brief=1 --gtest_filter="-$skip"); then
    echo "passed: $name"
  else
    echo "FAIL: the $name suite in node"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures of ${#suites[@]} suites failed in node"; exit 1; }
echo "all ${#suites[@]} unit suites pass in node"
