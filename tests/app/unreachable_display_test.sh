#!/usr/bin/env bash
# The window with a display that cannot be reached: one line in the tool's words on standard
# error and exit status 1, not Qt's page of plugin names and an abort.
# Usage: unreachable_display_test.sh MARQUELL
set -uo pipefail

told=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65535 LC_ALL=C.UTF-8 "$1" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
  echo "exit status $status, not 1; told: $told" >&2
  exit 1
fi
if ! grep -q '^marquell: 連不上顯示器，無法開啟視窗' <<<"$told"; then
  echo "told: $told" >&2
  exit 1
fi
