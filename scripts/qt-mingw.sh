#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, mingw-w64) from Debian's source package once, into a
# cache folder outside the repository named by the version and the options, and prints that
# folder. A folder already made with the same options is used as it is.
# Usage: scripts/qt-mingw.sh            (as root the first time: it adds a deb-src entry)
# Environment: MARQUELL_CACHE (default ${XDG_CACHE_HOME:-$HOME/.cache}/marquell),
#              MARQUELL_QT_JOBS (default: every processor)
set -euo pipefail
cd "$(dirname "$0")/.."

version=6.4.2
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cache=${MARQUELL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/marquell}
host_cmake=/usr/lib/$(gcc -print-multiarch)/cmake

# Only the modules the tool and its tests use. Debian's tarball lacks the tablet headers; with
# direct2d off, DirectWrite 3 leaves the platform plugin unlinkable, and with OpenGL off the
# plugin compiles only without the dynamic choice of OpenGL.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
)
compiler=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
key=$(printf '%s\n' "${options[@]}" "$compiler" | sha256sum | cut -c1-12)
prefix=$cache/qt-$version-mingw-static-$key

if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
exec 9>"$cache/qt-$version.lock"
flock 9
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

# Debian's source package, through a deb-src entry made from the system's own apt sources.
has_source() { apt-cache showsrc qt6-base 2>/dev/null | grep -q "^Version: $version"; }
if ! has_source; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -n '/^Types:/{s/^Types:.*/Types: deb-src/};p' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/marquell-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/marquell-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi
has_source || { echo "qt-mingw.sh: no Debian source of qt6-base $version" >&2; exit 1; }

work=$cache/qt-$version-mingw-static-$key.work
rm -rf "$work"
mkdir -p "$work/src"
(cd "$work/src" && apt-get source -qq "qt6-base" >/dev/null)
source=$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-$version*" | head -n 1)

echo "qt-mingw.sh: building Qt $version for Windows into $prefix (minutes)" >&2
trap 'echo "qt-mingw.sh: failed; the logs are in $work" >&2' ERR
cmake -G Ninja -S "$source" -B "$work/build" -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  "${options[@]}" >"$work/configure.log"
cmake --build "$work/build" --parallel "${MARQUELL_QT_JOBS:-$(nproc)}" >"$work/build.log"
cmake --install "$work/build" >"$work/install.log"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
