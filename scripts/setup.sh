#!/usr/bin/env bash
# Installs what building, running and testing Marquell needs on a Debian system, each package
# only when it is missing, and makes the locales that the tests use.
# For the tests and the Windows archive it also builds, once, the Qt that the Windows build
# links (scripts/qt-mingw.sh).
# Usage: scripts/setup.sh run|test|screenshot|bench|package|package-windows|icons
set -euo pipefail

purpose=${1:-test}
case "$purpose" in
  run | test | screenshot | bench | package | package-windows | icons) ;;
  *)
    echo "usage: scripts/setup.sh run|test|screenshot|bench|package|package-windows|icons" >&2
    exit 2
    ;;
esac

# Building the tool, its window and its command line (CLI11 is header-only: the native and
# the Windows build share Debian's headers).
packages=(cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libcli11-dev
  fonts-arphic-uming fonts-liberation2 locales)
if [ "$purpose" = test ]; then
  # GoogleTest; clang with libFuzzer and the sanitizers' runtime, llvm for readable reports;
  # Google Benchmark, so that the benchmarks build with everything else.
  packages+=(googletest libgtest-dev clang libclang-rt-14-dev llvm libbenchmark-dev)
  # The Windows build and its tests, run under Wine; Qt for it is built from Debian's source.
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev qt6-base-dev-tools)
  # The checks of the desktop entry and the AppStream metadata.
  packages+=(desktop-file-utils appstream)
fi
# The Debian package: dpkg-shlibdeps finds its dependencies, with file telling CPack which files
# are programs; help2man writes the manual pages of programs with --help; the checks of the
# desktop entry and the AppStream metadata.
if [ "$purpose" = package ]; then
  packages+=(dpkg-dev file help2man desktop-file-utils appstream)
fi
# The Windows archive, and its trial run under Wine.
if [ "$purpose" = package-windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix dpkg-dev qt6-base-dev-tools zip unzip wine wine64)
fi
if [ "$purpose" = icons ]; then
  packages+=(imagemagick)
fi
if [ "$purpose" = screenshot ]; then
  packages+=(xvfb x11-utils imagemagick)
fi
# The benchmarks and the tools that bench/compare.sh measures them against.
if [ "$purpose" = bench ]; then
  packages+=(libbenchmark-dev jq coreutils sed xvfb)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests' locales: Big5 and Latin-1 for the POSIX code page; under Wine, zh_TW.BIG5 gives
# the ANSI code page 950 and en_US.UTF-8 gives 1252.
has_locale() { locale -a 2>/dev/null | grep -qix "$1"; }
if [ "$purpose" = test ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  has_locale 'zh_TW\.big5' || $sudo localedef -i zh_TW -f BIG5 zh_TW.BIG5
  has_locale 'en_US\.utf-\?8' || $sudo localedef -i en_US -f UTF-8 en_US.UTF-8
  has_locale 'en_US\.iso-\?8859-\?1' || $sudo localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1
fi

if [ "$purpose" = test ] || [ "$purpose" = package-windows ]; then
  "$(dirname "$0")/qt-mingw.sh" >/dev/null
fi
