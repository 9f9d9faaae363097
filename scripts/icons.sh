#!/usr/bin/env bash
# Makes the PNG icons of the desktop entry from the window's icon, ui/marquell.xpm (32 by 32),
# into app/linux/icons/, and from them the Windows programs' icon app/windows/marquell.ico.
# Nearest-neighbour scaling keeps its sixteen colours crisp. The icons are committed; run this
# again after changing the XPM.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh icons
for size in 16 32 48 64 128 256; do
  convert ui/marquell.xpm -filter point -resize "${size}x${size}" -strip \
    "png32:app/linux/icons/marquell-$size.png"
done
convert app/linux/icons/marquell-{16,32,48,256}.png app/windows/marquell.ico
echo "Made app/linux/icons/marquell-{16,32,48,64,128,256}.png and app/windows/marquell.ico"
