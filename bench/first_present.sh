#!/usr/bin/env bash
# Process start to the first present: the game against the bare SDL window (bench/bare/), taken in
# turns under one Xvfb (a 1080 x 1920 screen, as bench/window_table.sh), N runs of each (default
# 11). Each run is the system clock before the exec against the one the program prints at its
# first present; the game starts on a fresh save folder and ends at its first present
# (BUNGEO_REPORT_FIRST_FRAME=exit). Prints every run, the medians, their ratio, and the load
# average before and after.
#   bench/first_present.sh [BUILD_DIR] [N]     (default build/release, 11)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != --inside-display ]; then
  exec "$here/tools/xvfb.sh" 1080x1920x24 "$0" --inside-display "${1:-$here/build/release}" "${2:-11}"
fi
build="$2"
runs="$3"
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
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

load_before=$(load)
bare_t=()
game_t=()
for _ in $(seq "$runs"); do
  bare_t+=("$(first_present "$build/bench/bungeo_bare_window" --first-frame)")
  rm -rf "$work/save"
  mkdir -p "$work/save"
  game_t+=("$(BUNGEO_REPORT_FIRST_FRAME=exit first_present "$build/bungeo" --save-dir "$work/save")")
done
load_after=$(load)
bare=$(median "${bare_t[@]}")
game=$(median "${game_t[@]}")
echo "bare window (s): ${bare_t[*]}"
echo "game (s):        ${game_t[*]}"
printf 'start to first present, median of %d: game %.3f s, bare window %.3f s, ratio %.2fx (goal <= 1.15x)\n' \
  "$runs" "$game" "$bare" "$(echo "scale=4; $game / $bare" | bc)"
echo "load average before: $load_before, after: $load_after"
