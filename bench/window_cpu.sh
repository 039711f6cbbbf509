#!/usr/bin/env bash
# The real window under Xvfb (a 1080 x 1920 screen, so a 972 x 1721 window): start-up to the first
# frame, and the whole process's CPU on the idle play screen, with the canvas drawn at the
# renderer's choice and at full size, and shown, hidden and shown again (bench/window_sleep_cpu.sh),
# in one run.
#   bench/window_cpu.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != --inside-display ]; then
  exec "$here/tools/xvfb.sh" 1080x1920x24 "$0" --inside-display "${1:-$here/build/release}"
fi
game="$2/bungeo"
bare="$2/bench/bungeo_bare_window"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT


# Start-up: from starting the process to its first present, as the program itself reports it
# (the system clock read before the exec and right after the present); 5 runs of each.
first_present() {
  local t0 out
  t0=$(date +%s.%N)
  out="$("$@" 2>&1 >/dev/null | sed -n 's/.*first frame presented at //p')"
  echo "$out - $t0" | bc
}
for what in bare auto full; do
  times=()
  for _ in 1 2 3 4 5; do
    rm -rf "$work/s"; mkdir -p "$work/s"
    if [ "$what" = bare ]; then
      times+=("$(first_present "$bare" --first-frame)")
    else
      times+=("$(BUNGEO_REPORT_FIRST_FRAME=1 BUNGEO_CANVAS_SCALE=$what first_present "$game" --save-dir "$work/s" \
        --screenshot "$work/first.png" --screenshot-frame 2)")
    fi
  done
  [ "$what" = bare ] && name="bare window" || name="the game ($what)"
  echo "start to first frame presented, $name: $(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p) s (median of 5: ${times[*]})"
done
# Idle: 3 s to reach the play screen, then 10 s measured from the process's own CPU counters.
for scale in bare auto full; do
  rm -rf "$work/s"; mkdir -p "$work/s"
  if [ "$scale" = bare ]; then
    "$bare" &
  else
    BUNGEO_CANVAS_SCALE=$scale "$game" --save-dir "$work/s" 2>/dev/null &
  fi
  pid=$!
  sleep 3
  a=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep 10
  b=$(awk '{print $14 + $15}' /proc/$pid/stat)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  tick=$(getconf CLK_TCK)
  [ "$scale" = bare ] && what="bare window" || what="idle play screen ($scale)"
  echo "$what: $(( (b - a) * 100 / tick / 10 )) % CPU, RSS $((rss / 1024)) MB"
done
# Shown, hidden (unmapped, as a minimised window) and shown again: a hidden game runs no frame.
"$here/bench/window_sleep_cpu.sh" "$game"
