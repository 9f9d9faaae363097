#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test: natively, then the core for
# Windows under Wine, once in code page 950 and once in code page 1252.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev

cmake --preset mingw
cmake --build --preset mingw
ctest --preset mingw-950
ctest --preset mingw-1252
