#!/usr/bin/env bash
# Shows the window under a virtual X server, on the demo install folder with a throwaway
# settings file, and saves a picture of it as docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh screenshot
cmake --preset release
cmake --build --preset release

# The settings file lies beside the program, so the program runs from a folder of its own.
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/release/app/marquell "$work/"
{
  printf 'HLpath=%s/\r\n' "$PWD/demo/Half-Life"
  for slot in 1 2 3 4 5 6 7 8 9 10; do printf '未定義%d,(無內容)\r\n' "$slot"; done
} > "$work/QORTEN.ini"

display=:97
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
sleep 1
DISPLAY=$display LANG=C.UTF-8 "$work/marquell" &
app=$!
sleep 3
mkdir -p docs
DISPLAY=$display import -window "Marquell v1.0" docs/screenshot.png
echo "Saved docs/screenshot.png"
