#!/usr/bin/env bash
# Process start to the first present: the game against the bare SDL window (bench/bare/), taken in
# turns under one Xvfb (a 1080 x 1920 screen, as bench/window_table.sh), N runs of each (default
# 11). Each run is the system clock before the exec against the one the program prints at its
# first present (BUNGEO_REPORT_FIRST_FRAME=1); the game starts on a fresh save folder and quits
# with a screenshot of its second frame, as in bench/window_table.sh. With OTHER_BUILD, that
# build's game takes its turn too (an earlier tree, read against the same runs of the bare window).
# Prints every run, the medians, the ratios, and the load average before and after.
#   bench/first_present.sh [BUILD_DIR] [N] [OTHER_BUILD]     (default build/release, 11)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != --inside-display ]; then
  exec "$here/tools/xvfb.sh" 1080x1920x24 "$0" --inside-display "${1:-$here/build/release}" "${2:-11}" "${3:-}"
fi
build="$2"
runs="$3"
other="$4"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
load() { cut -d' ' -f1-3 /proc/loadavg; }

first_present() {
  local t0 out
  t0=$(date +%s.%N)
  out="$("$@" 2>&1 >/dev/null | sed -n 's/.*first frame presented at //p')"
  echo "$out - $t0" | bc
}
game_present() {  # BUILD -> seconds
  rm -rf "$work/save"
  mkdir -p "$work/save"
  BUNGEO_REPORT_FIRST_FRAME=1 first_present "$1/bungeo" --save-dir "$work/save" --screenshot "$work/shot.png" \
    --screenshot-frame 2
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
ratio() { echo "scale=4; $1 / $2" | bc; }

load_before=$(load)
bare_t=()
game_t=()
other_t=()
for _ in $(seq "$runs"); do
  bare_t+=("$(first_present "$build/bench/bungeo_bare_window" --first-frame)")
  game_t+=("$(game_present "$build")")
  if [ -n "$other" ]; then other_t+=("$(game_present "$other")"); fi
done
load_after=$(load)
bare=$(median "${bare_t[@]}")
game=$(median "${game_t[@]}")
echo "bare window (s): ${bare_t[*]}"
echo "game (s):        ${game_t[*]}"
if [ -n "$other" ]; then
  echo "other build (s): ${other_t[*]}"
  o=$(median "${other_t[@]}")
  printf 'other build (%s), median: %.3f s, ratio %.2fx\n' "$other" "$o" "$(ratio "$o" "$bare")"
fi
printf 'start to first present, median of %d: game %.3f s, bare window %.3f s, ratio %.2fx (goal <= 1.15x)\n' \
  "$runs" "$game" "$bare" "$(ratio "$game" "$bare")"
echo "load average before: $load_before, after: $load_after"
