#!/usr/bin/env bash
# Fuzzes the save reader and writer with libFuzzer: tools/fuzz.sh [SECONDS] (default 60).
# Builds the fuzz preset (clang with AddressSanitizer and UndefinedBehaviorSanitizer) and starts
# from the seed saves in fuzz/corpus; what it learns is kept in build/fuzz/corpus for the next run,
# and an input that fails is written to build/fuzz/crash-* (replay: build/fuzz/fuzz/save_fuzz FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
mkdir -p build/fuzz/corpus
log=build/fuzz/save_fuzz.log
if ! build/fuzz/fuzz/save_fuzz -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/ \
    build/fuzz/corpus fuzz/corpus >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "fuzz: save_fuzz failed (log: $log)" >&2
  exit 1
fi
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
echo "fuzz: save_fuzz ran ${runs:-?} inputs in ${seconds} s without a failure"
