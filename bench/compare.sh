#!/usr/bin/env bash
# Runs Marquell's benchmarks and prints, side by side on the same generated files, each figure
# as `name (<= goal): value`, then one summary line. Lines that begin with "#" give the times
# that the figures come from; a figure marked "(informative)" has no goal and is not counted.
#
# - Each list command at 32767 entries as a whole process (read the rotation, run the command,
#   write it back with the tool's crash-safe save) against a minimal crash-safe writer of the
#   same file (bench/minimal_writer.cpp: read, write a temporary file, flush, rename, flush the
#   folder), run in turn with it; so are marquell-cli's sort, reverse sort and shuffle. The GNU
#   tool that does the same, followed by `sync` of the one file it wrote, is a second anchor,
#   for information. Every run of every program is checked: its exit status, and that the file
#   it wrote holds the lines it should. A baseline faster than a process that only reads the
#   file is refused: that is an error, not a ratio.
# - Each list command's cost per entry at 32767 entries against its cost at 1024 (the core's
#   Google Benchmark figures).
# - The real window, on the offscreen platform and under Xvfb: start-up against a bare window
#   (the tool's own controls, captions and fonts, with nothing of the tool behind them), with a
#   typical install and with the full-size files; peak memory; every click at 32767 entries from the click until no event is
#   pending, against one frame at 60 Hz; its cost per entry at 32767 against 1024; how often a
#   list's view is told of changes in one command; saving a preset whose rotation holds one
#   entry of 300,000 characters against one of 100,000, per character.
#
# Usage: bench/compare.sh     (as root on a fresh machine it first installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/marquell-compare.XXXXXX")
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cmake --preset bench >"$work/build.log" 2>&1 && cmake --build --preset bench -j4 >>"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
bin=$root/build/bench/bench

# Every tool reads and writes bytes in one order: the C locale, which our core takes as UTF-8.
export LC_ALL=C

met=0
missed=()
# figure NAME VALUE GOAL: prints the figure and counts it against its goal.
figure() {
  echo "$1 (<= $3): $2"
  if awk -v r="$2" -v l="$3" 'BEGIN { exit !(r <= l) }'; then
    met=$((met + 1))
  else
    missed+=("$1 ($2 > $3)")
  fi
}
informative() { echo "$1 (informative): $2"; }
fail() {
  echo "compare.sh: $*" >&2
  exit 1
}

ms() { awk -v s="$1" 'BEGIN { printf "%.2f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# median: the median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# interleaved RUNS COMMAND...: the median time in seconds of each command, one line each, the
# commands run in turn RUNS times (after two rounds that are not counted).
interleaved() {
  local runs=$1
  shift
  for ((round = 0; round < runs + 2; round++)); do
    index=0
    for command in "$@"; do
      start=$EPOCHREALTIME
      eval "$command" >/dev/null 2>&1 || fail "failed: $command"
      end=$EPOCHREALTIME
      [ "$round" -ge 2 ] && echo "$index ${start/./} ${end/./}"
      index=$((index + 1))
    done
  done | awk '{ print $1, ($3 - $2) / 1e6 }' >"$work/interleaved.txt"
  for ((index = 0; index < $#; index++)); do
    awk -v i="$index" '$1 == i { print $2 }' "$work/interleaved.txt" | median
  done
}

small=1024
large=32767

# --- Whole processes on one rotation of 32767 lines --------------------------------------
"$bin/marquell-bench-files" "$work/rotation" 0 "$large" 0
install=$work/rotation/install/
rotation=$install/cstrike/mapcycle.txt
input=$work/input.txt
cp "$rotation" "$input"
out=$work/out.txt
[ "$(wc -l <"$input")" -eq "$large" ] || fail "the generated rotation does not hold $large lines"

# The files each command should leave, made from the input by awk, sed and sort (every line
# keeps its CR LF). The selection "half" is every other entry, from the first.
expected=$work/expected
mkdir "$expected"
cp "$input" "$expected/same"
: >"$expected/empty"
sed -n 'n;p' "$input" >"$expected/unselected"
# A selected entry changes place with the one above it (below it), the first (last) stays.
sed -n '1p;1d;h;$p;$d;n;p;x;p' "$input" >"$expected/up"
sed -n 'h;$p;$d;n;p;x;p' "$input" >"$expected/down"
# The tool's order: the bytes, with A to Z taken as a to z; no two names are equal so taken.
awk '{ print tolower($0) "\t" $0 }' "$input" | sort -t "$(printf '\t')" -k1,1 | cut -f2 \
  >"$expected/ascending"
tac "$expected/ascending" >"$expected/descending"
sort -f "$input" >"$expected/sort-f"
sort -rf "$input" >"$expected/sort-rf"
sort "$input" >"$expected/lines"
# What the baselines replace: a file of the same size whose lines are none of those, so that a
# baseline that writes nothing is caught.
other=$work/other.txt
tr a-z A-Z <"$input" >"$other"
for file in unselected up down ascending descending sort-f sort-rf lines; do
  [ -s "$expected/$file" ] || fail "no expected lines for $file"
done

# holds FILE EXPECTED: whether FILE holds the expected bytes; "lines" takes any order.
holds() {
  if [ "$2" = lines ]; then
    sort "$1" | cmp -s - "$expected/lines"
  else
    cmp -s "$1" "$expected/$2"
  fi
}

# timed NAME ROUND FILE FIRST EXPECTED COMMAND...: puts a fresh copy of FIRST in FILE, runs the
# command, prints "NAME ROUND MICROSECONDS", and stops the comparison if the command fails or
# leaves FILE without the lines it should hold. FIRST and EXPECTED "-": the command writes no
# file.
timed() {
  local name=$1 round=$2 file=$3 first=$4 wanted=$5
  shift 5
  [ "$first" = - ] || cp "$first" "$file"
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/stderr" || fail "$name failed ($*): $(cat "$work/stderr")"
  local end=$EPOCHREALTIME
  [ "$wanted" = - ] || holds "$file" "$wanted" || fail "$name ($*) left $file without the lines it should hold"
  echo "$name $round $((${end/./} - ${start/./}))"
}

# The GNU tool's run: its output into the file that is there, then a sync of that file alone.
gnu() {
  local file=$1
  shift
  "$@" "$input" >"$file" && sync "$file"
}

# Each command with the selection it finds and the file it should leave; then its GNU
# counterpart (no word of it holds a space) and the file that one should leave. The add
# commands take the file as the available maps and fill an empty rotation from it.
commands=(
  "AddSelected all same|cat|same"
  "AddAll none same|cat|same"
  "RemoveSelected half unselected|sed -n n;p|unselected"
  "RemoveAll none empty|sed d|empty"
  "SelectAll half same|cat|same"
  "SelectNone half same|cat|same"
  "MoveSelectedUp half up|sed -n 1p;1d;h;\$p;\$d;n;p;x;p|up"
  "MoveSelectedDown half down|sed -n h;\$p;\$d;n;p;x;p|down"
  "SortAscending none ascending|sort -f|sort-f"
  "SortDescending none descending|sort -rf|sort-rf"
  "SortRandom none lines|shuf|lines"
)
rounds=21
declare -A took
# wholeProcess NAME SELECTION OURS_RESULT THEIRS THEIR_RESULT COMMAND...: the command (reading
# and rewriting the rotation) against the minimal writer, its GNU counterpart and a read of the
# file, taking turns; prints the figures.
wholeProcess() {
  local name=$1 selection=$2 ourResult=$3 theirs=$4 theirResult=$5
  shift 5
  local theirCommand
  read -r -a theirCommand <<<"$theirs"
  # Two rounds first that are not counted; then the four take turns, round after round.
  for ((round = 0; round < rounds + 2; round++)); do
    timed tool "$round" "$rotation" "$input" "$ourResult" "$@"
    timed writer "$round" "$rotation" "$other" same \
      "$bin/marquell-minimal-writer" "$input" "$rotation"
    timed gnu "$round" "$out" "$other" "$theirResult" gnu "$out" "${theirCommand[@]}"
    timed read "$round" - - - cat "$input"
  done >"$work/whole.txt"
  for program in tool writer gnu read; do
    took[$program]=$(awk -v n="$program" '$1 == n && $2 >= 2 { print $3 / 1e6 }' "$work/whole.txt" | median)
  done
  # A program that rewrites the file cannot be quicker than one that only reads it.
  for program in writer gnu; do
    if awk -v a="${took[$program]}" -v b="${took[read]}" 'BEGIN { exit !(a < b) }'; then
      fail "$name: the $program's $(ms "${took[$program]}") refused, less than reading the" \
        "file takes ($(ms "${took[read]}"))"
    fi
  done
  echo "# $name ($selection selected): $(ms "${took[tool]}"); minimal crash-safe writer:" \
    "$(ms "${took[writer]}"); $theirs and a sync of its file: $(ms "${took[gnu]}");" \
    "reading the file: $(ms "${took[read]}")"
  figure "$name at $large vs the minimal crash-safe writer" \
    "$(ratio "${took[tool]}" "${took[writer]}")" 1.3
  informative "$name at $large vs ${theirCommand[0]}" "$(ratio "${took[tool]}" "${took[gnu]}")"
}
for entry in "${commands[@]}"; do
  IFS='|' read -r ours theirs theirResult <<<"$entry"
  read -r command selection ourResult <<<"$ours"
  wholeProcess "$command" "$selection" "$ourResult" "$theirs" "$theirResult" \
    "$bin/marquell-rotate" "$command" "$install" "$selection"
done
# The command line's own commands that rewrite the rotation as a whole; it selects nothing.
cli=$root/build/bench/cli/marquell-cli
wholeProcess "marquell-cli sort" none ascending "sort -f" sort-f "$cli" --install "$install" sort
wholeProcess "marquell-cli sort --reverse" none descending "sort -rf" sort-rf \
  "$cli" --install "$install" sort --reverse
wholeProcess "marquell-cli shuffle" none lines shuf lines "$cli" --install "$install" shuffle

# --- Cost per entry of the core's commands ----------------------------------------------
"$bin/marquell-core-bench" --benchmark_filter='/(1024|32767)/' --benchmark_min_time=0.05 \
  --benchmark_format=json >"$work/core.json" 2>/dev/null
for command in AddSelected AddAll RemoveSelected RemoveAll SelectAll SelectNone MoveSelectedUp \
  MoveSelectedDown SortAscending SortDescending SortRandom; do
  # The largest growth over the three selections.
  worst=$(jq -r --arg c "$command" '
    [.benchmarks[] | select(.name | startswith($c + "/"))
     | {size: (.name | split("/")[1]), selection: (.name | split("/")[2]), cost: .per_entry}]
    | group_by(.selection)
    | map({selection: .[0].selection,
           small: (map(select(.size == "1024"))[0].cost),
           large: (map(select(.size == "32767"))[0].cost)})
    | map(. + {growth: (.large / .small)}) | max_by(.growth)
    | "\(.growth) \(.selection) \(.small * 1e9) \(.large * 1e9)"' "$work/core.json")
  read -r growth selection smallCost largeCost <<<"$worst"
  printf '# %s per entry (%s selected): %.2f ns at 1024, %.2f ns at 32767\n' \
    "$command" "$selection" "$smallCost" "$largeCost"
  figure "$command per entry 32767/1024" "$(printf '%.2f' "$growth")" 1.5
done

# --- The real window ---------------------------------------------------------------------
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$bin/marquell-bench-files" "$work/typical" 30 30 0
"$bin/marquell-bench-files" "$work/full" "$large" "$large" 3000

# Start-up to the first painted window, as whole processes. The three take turns, run after
# run, so that a change in the load of the machine (which others share) touches them alike.
{ "$bin/marquell-bare-window" && "$bin/marquell-startup" "$work/full/program"; } \
  >"$work/probe.log" 2>&1 || { cat "$work/probe.log"; exit 1; }
{ read -r bare; read -r typical; read -r full; } < <(interleaved 40 \
  "'$bin/marquell-bare-window'" \
  "'$bin/marquell-startup' '$work/typical/program'" \
  "'$bin/marquell-startup' '$work/full/program'")
echo "# start-up: bare window $(ms "$bare"); 30 maps and 30 lines $(ms "$typical");" \
  "$large maps, $large lines and ten presets of 3000 maps $(ms "$full")"
figure "start-up with a typical install vs a bare window" "$(ratio "$typical" "$bare")" 1.3
figure "start-up with the full-size files vs a bare window" "$(ratio "$full" "$bare")" 2.0

# Peak memory: the median of three runs of each.
peak() { for _ in 1 2 3; do "$@" --peak 2>/dev/null | tail -1; done | median; }
barePeak=$(peak "$bin/marquell-bare-window")
fullPeak=$(peak "$bin/marquell-startup" "$work/full/program")
echo "# peak memory: bare window $((barePeak / 1024)) MiB; with the full-size files $((fullPeak / 1024)) MiB"
figure "peak memory with the full-size files over a bare window, MiB" \
  "$(awk -v a="$fullPeak" -v b="$barePeak" 'BEGIN { printf "%.1f", (a - b) / 1024 }')" 16

# An X server of our own for the window under Xvfb, on the first free display.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 10 display <"$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }

# Each click at 1024 and at 32767 entries, five runs on each platform; the median of each.
windowRuns=5
for platform in offscreen xcb; do
  for ((run = 0; run < windowRuns; run++)); do
    QT_QPA_PLATFORM=$platform DISPLAY=":$display" "$bin/marquell-window-bench" "$small" "$large" \
      >"$work/window-$platform-$run.txt" 2>"$work/window.log" || { cat "$work/window.log"; exit 1; }
  done
done
# clickTime PLATFORM SIZE CLICK: the median time of that click over the runs, in ms.
clickTime() {
  for ((run = 0; run < windowRuns; run++)); do
    awk -v n="click/$2/$3" '$1 == n { print $2 }' "$work/window-$1-$run.txt"
  done | median
}
worstUpdates=0
while read -r name _ availableUpdates rotationUpdates; do
  case $name in
    click/"$large"/*) ;;
    *) continue ;;
  esac
  click=${name#click/"$large"/}
  smallTime=$(clickTime offscreen "$small" "$click")
  largeTime=$(clickTime offscreen "$large" "$click")
  xvfbTime=$(clickTime xcb "$large" "$click")
  echo "# window $click: $(printf "%.2f ms" "$smallTime") at $small," \
    "$(printf "%.2f ms" "$largeTime") at $large offscreen, $(printf "%.2f ms" "$xvfbTime") under" \
    "Xvfb; view updates $availableUpdates and $rotationUpdates"
  figure "window $click at $large offscreen, ms" "$(printf '%.2f' "$largeTime")" 16
  figure "window $click at $large under Xvfb, ms" "$(printf '%.2f' "$xvfbTime")" 16
  figure "window $click per entry $large/$small" \
    "$(awk -v a="$largeTime" -v b="$smallTime" -v l="$large" -v s="$small" \
      'BEGIN { printf "%.2f", (a / l) / (b / s) }')" 1.5
  for updates in "$availableUpdates" "$rotationUpdates"; do
    [ "$updates" -gt "$worstUpdates" ] && worstUpdates=$updates
  done
done <"$work/window-offscreen-0.txt"
# A view told of each entry would count in the thousands; once per command is a handful of
# notices (rows, texts, selection), the same at every size.
figure "window view updates of one list in one command at $large, most" "$worstUpdates" 4

# Saving a preset whose rotation holds one very long entry, through the name dialog.
"$bin/marquell-preset-bench" 100000 300000 >"$work/preset.txt" 2>"$work/preset.log" ||
  { cat "$work/preset.log"; exit 1; }
{ read -r _ shortWindow shortCore; read -r _ longWindow longCore; } <"$work/preset.txt"
echo "# preset save of one entry: $(printf "%.2f ms" "$shortWindow") at 100000 characters," \
  "$(printf "%.2f ms" "$longWindow") at 300000; the core's SaveSlot" \
  "$(printf "%.2f ms" "$shortCore") and $(printf "%.2f ms" "$longCore")"
figure "window preset save per character of one entry 300000/100000" \
  "$(awk -v a="$longWindow" -v b="$shortWindow" 'BEGIN { printf "%.2f", (a / 3) / b }')" 1.5

total=$((met + ${#missed[@]}))
if [ ${#missed[@]} -eq 0 ]; then
  echo "summary: all $total targets met"
else
  echo "summary: $met of $total targets met; missed: $(IFS=';'; echo "${missed[*]}" | sed 's/;/; /g')"
fi
