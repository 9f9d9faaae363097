#!/usr/bin/env bash
# Builds the release archive of the tool for one platform into dist/.
# Usage: scripts/package.sh windows|linux
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Marquell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# dist/marquell-VERSION-win64.zip: one folder holding the static marquell.exe, which needs no
# DLL beside it, and the README for Windows users.
package_windows() {
  scripts/setup.sh package
  MARQUELL_QT_MINGW=$(scripts/qt-mingw.sh)
  export MARQUELL_QT_MINGW
  cmake --preset mingw-release
  cmake --build --preset mingw-release

  local name="marquell-$version-win64"
  local stage="build/package-windows"
  rm -rf "$stage"
  mkdir -p "$stage/$name" dist
  cp build/mingw-release/app/marquell.exe "$stage/$name/"
  # Notepad on every Windows reads UTF-8 behind a byte-order mark, with CR LF line ends.
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' packaging/windows/README.txt; } >"$stage/$name/README.txt"
  # The files carry the time of the last commit, so that one commit gives one archive.
  local epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
  find "$stage/$name" -exec touch -d "@$epoch" {} +
  rm -f "dist/$name.zip"
  (cd "$stage" && zip -q -r -X "../../dist/$name.zip" "$name")
  echo "dist/$name.zip"
}

case "${1:-}" in
  windows) package_windows ;;
  linux)
    echo "scripts/package.sh: linux: not built here yet" >&2
    exit 1
    ;;
  *)
    echo "usage: scripts/package.sh windows|linux" >&2
    exit 2
    ;;
esac
