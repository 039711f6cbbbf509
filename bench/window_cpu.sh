#!/usr/bin/env bash
# The real window under Xvfb (a 1080 x 1920 screen, so a 972 x 1721 window): start-up to the first
# frame, and the whole process's CPU on the idle play screen, with the canvas drawn at the
# renderer's choice and at full size, in one run.
#   bench/window_cpu.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != --inside-display ]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" --inside-display "${1:-$here/build/release}"
fi
game="$2/bungeo"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT


# Start-up: a screenshot of frame 1 is written when the first frame has been drawn.
for scale in auto full; do
  rm -rf "$work/s"; mkdir -p "$work/s"
  t0=$(date +%s.%N)
  BUNGEO_CANVAS_SCALE=$scale "$game" --save-dir "$work/s" --screenshot "$work/first.png" --screenshot-frame 1 2>/dev/null
  t1=$(date +%s.%N)
  echo "start to first frame ($scale): $(echo "$t1 - $t0" | bc) s (process start to exit)"
done
# Idle: 3 s to reach the play screen, then 10 s measured from the process's own CPU counters.
for scale in auto full; do
  rm -rf "$work/s"; mkdir -p "$work/s"
  BUNGEO_CANVAS_SCALE=$scale "$game" --save-dir "$work/s" 2>/dev/null &
  pid=$!
  sleep 3
  a=$(awk '{print $14 + $15}' /proc/$pid/stat)
  sleep 10
  b=$(awk '{print $14 + $15}' /proc/$pid/stat)
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  tick=$(getconf CLK_TCK)
  echo "idle play screen ($scale): $(( (b - a) * 100 / tick / 10 )) % CPU, RSS $((rss / 1024)) MB"
done
