#!/usr/bin/env bash
# Runs Marquell's benchmarks and prints, side by side on the same generated files, each figure
# as `name: ratio` (the target is part of the name), then one summary line. Lines that begin
# with "#" give the times that the ratios come from.
#
# - Each list command at 32767 entries as a whole process (read the rotation, run the command,
#   write it back with the flush of the tool's own save) against the GNU tool that does the same
#   to the file, followed by coreutils `sync` of the file that it wrote.
# - Each list command's cost per entry at 32767 entries against its cost at 1024 (the core's
#   Google Benchmark figures).
# - The real window on the offscreen platform: start-up against a bare window of the same
#   toolkit with one Traditional Chinese label, with a typical install and with the full-size
#   files; peak memory; each click's cost per entry at 32767 against 1024, how often a list's
#   view is told of changes in one command, and saving a preset whose rotation holds one entry
#   of 300,000 characters against one of 100,000, per character.
#
# Usage: bench/compare.sh     (as root on a fresh machine it first installs what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/setup.sh bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/marquell-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --preset bench >"$work/build.log" 2>&1 && cmake --build --preset bench -j4 >>"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
bin=$root/build/bench/bench

# Every tool reads and writes bytes in one order: the C locale, which our core takes as UTF-8.
export LC_ALL=C

met=0
missed=()
# figure NAME RATIO LIMIT: prints the figure and counts it against its limit.
figure() {
  echo "$1 (<= $3): $2"
  if awk -v r="$2" -v l="$3" 'BEGIN { exit !(r <= l) }'; then
    met=$((met + 1))
  else
    missed+=("$1 ($2 > $3)")
  fi
}

ms() { awk -v s="$1" 'BEGIN { printf "%.2f ms", s * 1000 }'; }

# hyperfine's median of the benchmark at INDEX in a JSON export.
median() { jq -r ".results[$2].median" "$1"; }

runs=(--warmup 3 --runs 30 --style none)

# interleaved RUNS COMMAND...: the median time in seconds of each command, one line each, the
# commands run in turn RUNS times (after two rounds that are not counted).
interleaved() {
  local runs=$1
  shift
  for ((round = 0; round < runs + 2; round++)); do
    index=0
    for command in "$@"; do
      start=$EPOCHREALTIME
      eval "$command" >/dev/null 2>&1
      end=$EPOCHREALTIME
      [ "$round" -ge 2 ] && echo "$index ${start/./} ${end/./}"
      index=$((index + 1))
    done
  done | awk '
    { time = ($3 - $2) / 1e6; n[$1]++; t[$1, n[$1]] = time }
    END {
      for (i = 0; i in n; i++) {
        m = n[i]
        # asort is gawk only: a small insertion sort keeps the script to any awk.
        for (a = 2; a <= m; a++) for (b = a; b > 1 && t[i, b - 1] > t[i, b]; b--) {
          swap = t[i, b]; t[i, b] = t[i, b - 1]; t[i, b - 1] = swap
        }
        print (m % 2 ? t[i, (m + 1) / 2] : (t[i, m / 2] + t[i, m / 2 + 1]) / 2)
      }
    }'
}

small=1024
large=32767

# --- Whole processes on one rotation of 32767 lines --------------------------------------
"$bin/marquell-bench-files" "$work/rotation" 0 32767 0
install=$work/rotation/install/
input=$work/input.txt
cp "$install/cstrike/mapcycle.txt" "$input"
out=$work/out.txt

# Our output holds the same lines as the input, whatever the order.
"$bin/marquell-rotate" SortRandom "$install"
cmp -s <(sort "$install/cstrike/mapcycle.txt") <(sort "$input") ||
  { echo "marquell-rotate SortRandom lost or changed lines" >&2; exit 1; }

# Each command with the selection it finds (every other entry for half) and its counterpart.
# The add commands take the file as the available maps and fill an empty rotation from it.
commands=(
  "AddSelected all|cat"
  "AddAll none|cat"
  "RemoveSelected half|cat"
  "RemoveAll none|cat"
  "SelectAll half|cat"
  "SelectNone half|cat"
  "MoveSelectedUp half|cat"
  "MoveSelectedDown half|cat"
  "SortAscending none|sort -f"
  "SortDescending none|sort -rf"
  "SortRandom none|shuf"
)
for entry in "${commands[@]}"; do
  ours=${entry%%|*}
  theirs=${entry#*|}
  command=${ours% *}
  selection=${ours#* }
  # Both sides replace a file of the same size that is already there.
  hyperfine "${runs[@]}" --export-json "$work/run.json" \
    --prepare "cp '$input' '$install/cstrike/mapcycle.txt'" \
    --prepare "cp '$input' '$out'" \
    "'$bin/marquell-rotate' $command '$install' $selection" \
    "$theirs '$input' > '$out' && sync '$out'" >"$work/hyperfine.log" 2>&1 ||
    { cat "$work/hyperfine.log"; exit 1; }
  ourTime=$(median "$work/run.json" 0)
  theirTime=$(median "$work/run.json" 1)
  echo "# $command ($selection selected): $(ms "$ourTime"); $theirs + sync: $(ms "$theirTime")"
  figure "$command at 32767 vs $theirs" "$(awk -v a="$ourTime" -v b="$theirTime" 'BEGIN { printf "%.2f", a / b }')" 1.0
done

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

# --- The real window on the offscreen platform ---------------------------------------------
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$bin/marquell-bench-files" "$work/typical" 30 30 0
"$bin/marquell-bench-files" "$work/full" 32767 32767 3000

# Start-up to the first painted window, as whole processes. The three take turns, run after
# run, so that a change in the load of the machine (which others share) touches them alike.
{ "$bin/marquell-bare-window" && "$bin/marquell-startup" "$work/full/program"; } \
  >"$work/probe.log" 2>&1 || { cat "$work/probe.log"; exit 1; }
{ read -r bare; read -r typical; read -r full; } < <(interleaved 40 \
  "'$bin/marquell-bare-window'" \
  "'$bin/marquell-startup' '$work/typical/program'" \
  "'$bin/marquell-startup' '$work/full/program'")
echo "# start-up: bare window $(ms "$bare"); 30 maps and 30 lines $(ms "$typical");" \
  "32767 maps, 32767 lines and ten presets of 3000 maps $(ms "$full")"
figure "start-up with a typical install vs a bare window" \
  "$(awk -v a="$typical" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')" 1.2
figure "start-up with the full-size files vs a bare window" \
  "$(awk -v a="$full" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')" 2.0

# Peak memory: the median of three runs of each.
peak() { for _ in 1 2 3; do "$@" --peak 2>/dev/null | tail -1; done | sort -n | sed -n 2p; }
barePeak=$(peak "$bin/marquell-bare-window")
fullPeak=$(peak "$bin/marquell-startup" "$work/full/program")
echo "# peak memory: bare window $((barePeak / 1024)) MiB; with the full-size files $((fullPeak / 1024)) MiB"
figure "peak memory with the full-size files over a bare window, MiB" \
  "$(awk -v a="$fullPeak" -v b="$barePeak" 'BEGIN { printf "%.1f", (a - b) / 1024 }')" 16

# Each click at 1024 and at 32767 entries.
"$bin/marquell-window-bench" "$small" "$large" >"$work/window.txt" 2>"$work/window.log" ||
  { cat "$work/window.log"; exit 1; }
worstUpdates=0
while read -r name time availableUpdates rotationUpdates; do
  case $name in
    click/"$large"/*) ;;
    *) continue ;;
  esac
  click=${name#click/"$large"/}
  smallTime=$(awk -v n="click/$small/$click" '$1 == n { print $2 }' "$work/window.txt")
  echo "# window $click: $(printf "%.2f ms" "$smallTime") at $small," \
    "$(printf "%.2f ms" "$time") at $large; view updates $availableUpdates and $rotationUpdates"
  figure "window $click per entry $large/$small" \
    "$(awk -v a="$time" -v b="$smallTime" -v l="$large" -v s="$small" \
      'BEGIN { printf "%.2f", (a / l) / (b / s) }')" 1.5
  for updates in "$availableUpdates" "$rotationUpdates"; do
    [ "$updates" -gt "$worstUpdates" ] && worstUpdates=$updates
  done
done <"$work/window.txt"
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
