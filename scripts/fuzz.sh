#!/usr/bin/env bash
# Runs every fuzz target of the `fuzz` build for a bounded time, from its seed corpus in
# fuzz/corpus/, the readers of the tool's files in a UTF-8 and in a Big5 locale. Any crash,
# leak, sanitizer report, failed check or hang fails the run; the input that found it is kept in
# build/fuzz/findings/. New inputs go to a scratch folder, so the seed corpus stays as it is.
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
findings=build/fuzz/findings
for target in settings_file_fuzz map_cycle_fuzz code_page_fuzz preset_slots_fuzz server_reading_fuzz; do
  if [ ! -x "build/fuzz/fuzz/$target" ]; then
    echo "fuzz: build/fuzz/fuzz/$target is not built: cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
  fi
done
mkdir -p "$findings"
# The targets write their files below TMPDIR: in memory where there is /dev/shm, and gone at the
# end even when a target stopped on a finding.
if [ -d /dev/shm ]; then scratch=$(mktemp -d -p /dev/shm); else scratch=$(mktemp -d); fi
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

# fuzz TARGET LOCALE SECONDS
fuzz() {
  local target=$1 locale=$2 time=$3
  local corpus=fuzz/corpus/${target%_fuzz} work=$scratch/$target-$locale log=$scratch/$target-$locale.log
  mkdir -p "$work"
  if ! LC_ALL=$locale "build/fuzz/fuzz/$target" -max_total_time="$time" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      "$work" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $target ($locale) found a fault; the input is in $findings/" >&2
    return 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $target ($locale): $runs inputs in ${time}s, $(ls "$work" | wc -l) new in corpus"
}

passed=0
failed=0
# run TARGET LOCALE SECONDS: every target runs, whatever the ones before it found.
run() {
  if fuzz "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# Half the time in Big5, but never 0, which libFuzzer takes for no bound at all.
half=$(((seconds + 1) / 2))
run settings_file_fuzz C.UTF-8 "$seconds"
run settings_file_fuzz zh_TW.BIG5 "$half"
run map_cycle_fuzz C.UTF-8 "$seconds"
run map_cycle_fuzz zh_TW.BIG5 "$half"
run code_page_fuzz C.UTF-8 "$seconds"
run preset_slots_fuzz C.UTF-8 "$seconds"
run server_reading_fuzz C.UTF-8 "$seconds"

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
