#!/usr/bin/env bash
# Fuzzes with libFuzzer: tools/fuzz.sh [SECONDS] (default 60). The save reader and writer run for
# SECONDS, the headless script reader and the window's event-file reader for a third of it each
# (at least 10 s). Builds the fuzz preset (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and starts each from its seeds in fuzz/ (corpus: the saves;
# corpus_script, corpus_events); what it learns is kept in build/fuzz/corpus* for the next run,
# and an input that fails is written to build/fuzz/crash-* (replay: build/fuzz/fuzz/TARGET FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
short=$((seconds / 3 > 10 ? seconds / 3 : 10))
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
failed=0
fuzz() {
  local target="$1" secs="$2" seeds="$3" log="build/fuzz/$1.log" kept="build/fuzz/${3#fuzz/}"
  mkdir -p "$kept"
  if ! "build/fuzz/fuzz/$target" -max_total_time="$secs" -print_final_stats=1 -artifact_prefix=build/fuzz/ \
      "$kept" "$seeds" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target failed (log: $log)" >&2
    failed=1
    return
  fi
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  echo "fuzz: $target ran ${runs:-?} inputs in ${secs} s without a failure"
}
fuzz save_fuzz "$seconds" fuzz/corpus
fuzz script_fuzz "$short" fuzz/corpus_script
fuzz events_fuzz "$short" fuzz/corpus_events
fuzz board_fuzz "$short" fuzz/corpus_board
exit "$failed"
