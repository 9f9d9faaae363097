#!/usr/bin/env bash
# The window where no platform starts: exit status 1 and a first line in the tool's words on
# standard error, not an abort. A display that cannot be reached is told in that one line alone;
# any other platform that fails is told as the window system, with Qt's account after it.
# Usage: unreachable_display_test.sh MARQUELL
set -uo pipefail

failed=0
# expect WORDS MOST_LINES COMMAND...
expect() {
  local words=$1 most=$2
  shift 2
  local told status
  told=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <<<"$told")" -gt "$most" ] ||
    ! head -n 1 <<<"$told" | grep -q "^marquell: $words"; then
    echo "$*: exit status $status; told: $told" >&2
    failed=1
  fi
}
expect '連不上顯示器，無法開啟視窗' 1 env DISPLAY=:65535 "$1"
expect '視窗系統無法啟動，無法開啟視窗' 100 env DISPLAY=:65535 QT_QPA_PLATFORM=nosuch "$1"
exit "$failed"
