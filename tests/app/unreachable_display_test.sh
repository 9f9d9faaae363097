#!/usr/bin/env bash
# The window where no platform starts: one line in the tool's words on standard error and exit
# status 1, not Qt's warnings, its page of plugin names and an abort. A display that cannot be
# reached is told as such; any other platform that fails, as the window system.
# Usage: unreachable_display_test.sh MARQUELL
set -uo pipefail

failed=0
expect() {
  local words=$1
  shift
  local told status
  told=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$told")" -ne 1 ] || ! grep -q "^marquell: $words" <<<"$told"; then
    echo "$*: exit status $status; told: $told" >&2
    failed=1
  fi
}
expect '連不上顯示器，無法開啟視窗' env DISPLAY=:65535 "$1"
expect '視窗系統無法啟動，無法開啟視窗' env DISPLAY=:65535 QT_QPA_PLATFORM=nosuch "$1"
exit "$failed"
