#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the layout as a desktop and a software
# centre see it: the programs and their manual pages, a menu entry and AppStream metadata that
# their validators pass without a word, and the entry's icon as a PNG at each size it claims.
# Usage: install_layout_test.sh BUILD_FOLDER
set -euo pipefail

build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
share=$stage/usr/share
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ -x "$stage/usr/bin/marquell" ] || fail "no usr/bin/marquell"
for program in "$stage"/usr/bin/*; do
  page=$share/man/man1/$(basename "$program").1.gz
  gzip -t "$page" 2>/dev/null || fail "no manual page for $(basename "$program")"
done

[ -s "$share/doc/marquell/copyright" ] || fail "no copyright file"
gzip -t "$share/doc/marquell/changelog.gz" 2>/dev/null || fail "no changelog"

desktop=$(find "$share/applications" -name '*.desktop')
[ "$(echo "$desktop" | wc -l)" -eq 1 ] || fail "not one desktop entry: $desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
grep -qx 'Exec=marquell' "$desktop" || fail "the entry does not start marquell"

metainfo=$(find "$share/metainfo" -name '*.metainfo.xml')
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli failed"
[ "$report" = "✔ Validation was successful." ] || fail "appstreamcli: $report"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metadata does not launch $(basename "$desktop")"
# A build given no home page (MARQUELL_HOMEPAGE) names none, nor a screenshot under it.
if grep -q '<url type="homepage">' "$metainfo"; then
  grep -q '/docs/screenshot.png</image>' "$metainfo" || fail "the metadata shows no screenshot"
elif grep -q '<screenshots>' "$metainfo"; then
  fail "the metadata shows a screenshot without a home page"
fi

icon=$(sed -n 's/^Icon=//p' "$desktop")
# A PNG gives its width and height as big-endian numbers at bytes 16 to 23.
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no icon $png"
    continue
  fi
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "$png is ${width}x$height"
done

[ "$failures" -eq 0 ] || exit 1
echo "install layout: all checks passed"
