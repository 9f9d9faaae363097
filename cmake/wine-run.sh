#!/usr/bin/env bash
# Runs a Windows program under Wine, inside a Wine prefix of its own below STATE, which the first
# call creates: headless, without a display, bounded in time. It is the emulator of the Windows
# cross build, through which CTest lists and runs the tests.
# Usage: wine-run.sh STATE [PROGRAM [ARGS...]]   (without a program it only makes the prefix)
set -euo pipefail

state=$1
shift
mkdir -p "$state/home"
state=$(cd "$state" && pwd)

export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
# No offer to fetch .NET or the HTML engine, no menu entries for the desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine links the prefix's user folders to the home folder; keep the developer's out of tests.
export HOME="$state/home"
unset DISPLAY WAYLAND_DISPLAY

if [ ! -e "$state/ready" ]; then
  exec 9>"$state/lock"
  if ! flock -w 900 9; then
    echo "wine-run.sh: gave up waiting for the Wine prefix in $state" >&2
    exit 1
  fi
  if [ ! -e "$state/ready" ]; then
    rm -rf "$WINEPREFIX"
    if ! timeout 600 wine wineboot.exe --init >"$state/wineboot.log" 2>&1 ||
      ! timeout 120 wineserver --wait; then
      wineserver --kill 2>/dev/null || true
      echo "wine-run.sh: could not make the Wine prefix (see $state/wineboot.log)" >&2
      exit 1
    fi
    touch "$state/ready"
  fi
  exec 9>&-
fi

if [ $# -eq 0 ]; then
  exit 0
fi
# A Wine server quits a few seconds after its last program; a program that starts meanwhile
# dies at once ("recvmsg: connection reset by peer"). One that waits a minute for the next
# program, started here unless one runs already, takes every program of a test run.
wineserver --persistent=60 </dev/null >/dev/null 2>&1 || true
# A listing of a test program's tests has no effects, so one that fails is tried again: a Wine
# program has been seen to fail to start, without a word, while many start at once.
case " $* " in
  *" --gtest_list_tests "*)
    # Into a file, not a pipe: a Wine server that a program starts keeps the pipe open.
    listing=$(mktemp)
    trap 'rm -f "$listing"' EXIT
    for attempt in 1 2 3; do
      if wine "$@" >"$listing"; then
        cat "$listing"
        exit 0
      fi
      echo "wine-run.sh: listing failed (attempt $attempt): $*" >&2
      sleep 1
    done
    exit 1
    ;;
esac
exec wine "$@"
