#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test.
# Usage: scripts/test.sh [--quick]   (--quick: only the debug build and its tests)
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

scripts/setup.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
$quick && exit 0

# The core and its tests alone, built without Qt, so that the core stays free of it.
cmake --preset core
cmake --build --preset core
ctest --preset core

# The benchmarks are not run here, only built, so that they keep building.
cmake --preset bench
cmake --build --preset bench

# The core's tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# Each fuzz target for a short bounded time; any finding fails the run.
cmake --preset fuzz
cmake --build --preset fuzz
scripts/fuzz.sh 20

# The whole program and its tests for Windows, against the Qt that the set-up built, under Wine
# in code pages 950 and 1252.
MARQUELL_QT_MINGW=$(scripts/qt-mingw.sh)
export MARQUELL_QT_MINGW
cmake --preset mingw
cmake --build --preset mingw
ctest --preset mingw-950
ctest --preset mingw-1252
