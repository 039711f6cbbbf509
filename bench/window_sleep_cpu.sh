#!/usr/bin/env bash
# How much CPU the game window costs while shown, hidden (unmapped, as a minimised window is on
# X11) and shown again, in clock ticks of 1/100 s over 3 seconds each. Needs xdotool and a display;
# bench/window_cpu.sh runs it on its Xvfb:
#   tools/xvfb.sh 720x1280x24 bench/window_sleep_cpu.sh build/release/bungeo
set -euo pipefail
bin="${1:?usage: bench/window_sleep_cpu.sh BUNGEO_BINARY}"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$bin" --save-dir "$save" --seed 7 &
pid=$!
sleep 4
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {
  local a b
  a=$(cpu); sleep 3; b=$(cpu)
  echo "$1: $((b - a)) ticks in 3 s"
}
wid=$(xdotool search --sync --pid "$pid" | head -1)
measure shown
xdotool windowunmap "$wid"
sleep 0.5
measure hidden
echo "saved while hidden: $(tr '\n' ' ' < "$save/bread.ini")"
xdotool windowmap "$wid"
sleep 1
measure "shown again"
kill "$pid"
wait "$pid"
