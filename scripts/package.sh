#!/usr/bin/env bash
# Sets up what is missing, builds the release and makes the installable package in dist/.
# Usage: scripts/package.sh [linux|windows]
#   linux (the default): dist/marquell_<version>_amd64.deb, for apt-get install ./marquell_*.deb
#   windows: dist/marquell-<version>-win64.zip, the static marquell.exe, marquell-cli.exe and
#            its README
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

# One folder holding the static marquell.exe, which needs no DLL beside it, and the README for
# Windows users.
package_windows() {
  scripts/setup.sh package-windows
  MARQUELL_QT_MINGW=$(scripts/qt-mingw.sh)
  export MARQUELL_QT_MINGW
  cmake --preset mingw-release
  cmake --build --preset mingw-release

  local version
  version=$(sed -n 's/^project(Marquell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  local name="marquell-$version-win64"
  local stage="build/package-windows"
  rm -rf "$stage"
  mkdir -p "$stage/$name" dist
  cp build/mingw-release/app/marquell.exe build/mingw-release/cli/marquell-cli.exe "$stage/$name/"
  # Notepad on every Windows reads UTF-8 behind a byte-order mark, with CR LF line ends.
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' packaging/windows/README.txt; } >"$stage/$name/README.txt"
  # The files carry the time of the last commit, so that one commit gives one archive.
  local epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
  find "$stage/$name" -exec touch -d "@$epoch" {} +
  rm -f "dist/$name.zip"
  (cd "$stage" && zip -q -r -X "../../dist/$name.zip" "$name")
  echo "Made dist/$name.zip"
}

target=${1:-linux}
case "$target" in
  linux) package_linux ;;
  windows) package_windows ;;
  *)
    echo "usage: scripts/package.sh [linux|windows]" >&2
    exit 2
    ;;
esac
