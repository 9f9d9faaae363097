#!/usr/bin/env bash
# Sets up what is missing, builds the tool and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh run
cmake --preset release
cmake --build --preset release
exec build/release/app/marquell "$@"
