#!/usr/bin/env bash
# The save probes: tools/save_probe.sh [KILL_RUNS [FLIPS]] (defaults 200 and 500).
#   - a kill -9 loop: a game played at random on a save folder and killed with SIGKILL at a random
#     moment, KILL_RUNS times, each run started from what the last one left (late game first,
#     every tenth run from a fresh folder);
#   - every prefix of the main file and of the backup, and FLIPS random bit flips of the main
#     file, the backup and both, in six starting states (early, mid and late game, a main file
#     spent to 0; the backup older, newer or missing);
#   - the soak tests, from a fresh save and from a late-game one.
# Lost: a start read a saved value lower than it was saved, or flagged an unedited save as edited.
# Prints the counts; the exit code is that of the soak tests.
set -euo pipefail
cd "$(dirname "$0")/.."
kill_runs="${1:-200}"
flips="${2:-500}"
jobs="${BUNGEO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target bungeo_save_probe bungeo_tests >/dev/null
build/release/tests/bungeo_save_probe kill "$kill_runs" 2>/dev/null
build/release/tests/bungeo_save_probe damage "$flips" 2>/dev/null
rc=0
build/release/tests/bungeo_tests --gtest_filter='Saves/Soak.*' >build/release/save_probe_soak.log 2>&1 || rc=$?
grep -E '^soak:|^\[ +(OK|FAILED) +\]' build/release/save_probe_soak.log || true
exit "$rc"
