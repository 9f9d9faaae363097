#!/usr/bin/env bash
# Shows the window under a virtual X server, on a copy of the demo install folder in a neutral
# place (/home/admin/Half-Life) with a throwaway settings file, and saves a picture of it as
# docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh screenshot
cmake --preset release
cmake --build --preset release

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
install=/home/admin/Half-Life
if [ -e "$install" ]; then
  echo "$install is there already; move it away first" >&2
  exit 1
fi

# The settings file lies beside the program, so the program runs from a folder of its own.
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"; $sudo rm -rf "$install"' EXIT
$sudo mkdir -p "$install"
$sudo cp -R demo/Half-Life/. "$install/"
cp build/release/app/marquell "$work/"
{
  printf 'HLpath=%s/\r\n' "$install"
  for slot in 1 2 3 4 5 6 7 8 9 10; do printf '未定義%d,(無內容)\r\n' "$slot"; done
} > "$work/QORTEN.ini"

display=:97
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
LANG=C.UTF-8 "$work/marquell" &
app=$!

# Waits until the window is on screen, then until two pictures in a row are the same, so the
# picture is of the first complete paint.
title="Marquell v1.0"
for _ in $(seq 100); do
  xwininfo -name "$title" 2>/dev/null | grep -q IsViewable && break
  sleep 0.1
done
mkdir -p docs
previous=""
for _ in $(seq 50); do
  import -window "$title" "$work/shot.png"
  current=$(md5sum < "$work/shot.png")
  [ "$current" = "$previous" ] && break
  previous=$current
  sleep 0.2
done
cp "$work/shot.png" docs/screenshot.png
echo "Saved docs/screenshot.png"
