#!/usr/bin/env bash
# Sets up what is missing, builds the release and makes the installable package in dist/.
# Usage: scripts/package.sh [linux]
#   linux (the default): dist/marquell_<version>_amd64.deb, for apt-get install ./marquell_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

package_linux() {
  scripts/setup.sh package
  cmake --preset release
  cmake --build --preset release
  rm -rf build/release/package
  cpack --preset deb
  mkdir -p dist
  local deb
  for deb in build/release/package/marquell_*.deb; do
    cp "$deb" dist/
    echo "Made dist/$(basename "$deb")"
  done
}

target=${1:-linux}
case "$target" in
  linux) package_linux ;;
  *)
    echo "usage: scripts/package.sh [linux]" >&2
    exit 2
    ;;
esac
