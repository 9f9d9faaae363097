#!/usr/bin/env bash
# Tries the Windows archive as a user of Traditional Chinese Windows gets it: unpacks
# dist/marquell-VERSION-win64.zip into a fresh Wine prefix in code page 950, checks that the
# first start writes QORTEN.ini in Big5 beside the program, then opens the demo install folder
# as C:\Games\Half-Life\ and saves a picture of the window as docs/screenshot-windows.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/package.sh windows
scripts/setup.sh screenshot
version=$(sed -n 's/^project(Marquell VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="marquell-$version-win64"

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" HOME="$work/home" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=zh_TW.BIG5 LC_ALL=zh_TW.BIG5
display=:96
trap 'wineserver -k 2>/dev/null || true; kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p "$HOME"
wine wineboot.exe --init >/dev/null 2>&1
wineserver --wait
drive_c="$WINEPREFIX/drive_c"
unzip -q "dist/$name.zip" -d "$drive_c"
mkdir -p "$drive_c/Games"
cp -R demo/Half-Life "$drive_c/Games/"
program="$drive_c/$name"

# The first start: the window, and the default records in Big5 beside the program.
(cd "$program" && wine marquell.exe >/dev/null 2>&1 &)
for _ in $(seq 300); do
  xwininfo -name "Marquell v1.0" 2>/dev/null | grep -q IsViewable && break
  sleep 0.1
done
xwininfo -name "Marquell v1.0" | grep -q IsViewable
for _ in $(seq 100); do [ -s "$program/QORTEN.ini" ] && break; sleep 0.1; done
{
  printf 'HLpath=(尚未指定)\r\n'
  for slot in 1 2 3 4 5 6 7 8 9 10; do printf '未定義%d,(無內容)\r\n' "$slot"; done
} | iconv -f UTF-8 -t BIG5 >"$work/expected.ini"
if ! cmp -s "$work/expected.ini" "$program/QORTEN.ini"; then
  echo "screenshot-windows.sh: the first start did not write the default records in Big5" >&2
  exit 1
fi
wineserver -k
wineserver --wait

# The install path as the folder dialog stores it, then the window on Wine's own desktop, which
# draws the window's frame. Wine's GDI draws Qt's text faint; Qt's FreeType engine does not.
{
  printf 'HLpath=C:\\Games\\Half-Life\\\r\n'
  tail -n +2 "$program/QORTEN.ini"
} >"$work/QORTEN.ini"
cp "$work/QORTEN.ini" "$program/QORTEN.ini"
(cd "$program" && wine explorer /desktop=Marquell,700x560 marquell.exe \
  -platform windows:fontengine=freetype >/dev/null 2>&1 &)
previous=""
for _ in $(seq 60); do
  sleep 0.5
  import -window root -crop 700x560+0+0 +repage "$work/shot.png"
  current=$(md5sum <"$work/shot.png")
  [ "$current" = "$previous" ] && break
  previous=$current
done
mkdir -p docs
# The desktop around the window is one colour, which the trim takes away.
convert "$work/shot.png" -trim +repage docs/screenshot-windows.png
echo "Saved docs/screenshot-windows.png"
