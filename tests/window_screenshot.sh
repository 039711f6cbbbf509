#!/usr/bin/env bash
# Starts the real game in a window under Xvfb, lets it reach the play room, takes a screenshot
# of the window and checks that it shows the game: not blank, and the money text drawn.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
rm -rf "$out/save" "$out/play.png"
mkdir -p "$out/save"
# In sanitizer builds, the system's GL and D-Bus libraries leak a few bytes at exit; leaks of our own
# code are caught by the unit tests, which run with leak detection on.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
  "$bin" --save-dir "$out/save" --seed 7 --screenshot "$out/play.png" --screenshot-frame 220
exec /usr/bin/python3 "$(dirname "$0")/check_screenshot.py" "$out/play.png"
