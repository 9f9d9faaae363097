#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev

# The core's tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# Each fuzz target for a short bounded time; any finding fails the run.
cmake --preset fuzz
cmake --build --preset fuzz
scripts/fuzz.sh 20

# The core and its tests for Windows, under Wine in code pages 950 and 1252.
cmake --preset mingw
cmake --build --preset mingw
ctest --preset mingw-950
ctest --preset mingw-1252
