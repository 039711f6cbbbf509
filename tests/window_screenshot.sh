#!/usr/bin/env bash
# Starts the real game in a window under Xvfb, lets it reach the play room, takes a screenshot
# of the window and checks that it shows the game: not blank, and the money text drawn. The same
# scene is taken twice, from a fresh save and from one with money, and the money band must differ.
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
rm -rf "$out/save" "$out/save_rich" "$out/play.png" "$out/play_rich.png"
mkdir -p "$out/save" "$out/save_rich"
# A save without an integrity key is read as a fresh one would be.
printf '[sys]\nm=98765432.1\n' >"$out/save_rich/bread.ini"
# In sanitizer builds, the system's GL and D-Bus libraries leak a few bytes at exit; leaks of our own
# code are caught by the unit tests, which run with leak detection on.
for run in save:play save_rich:play_rich; do
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$(dirname "$0")/../tools/xvfb.sh" 720x1280x24 \
    "$bin" --save-dir "$out/${run%%:*}" --seed 7 --screenshot "$out/${run##*:}.png" --screenshot-frame 220
done
exec /usr/bin/python3 "$(dirname "$0")/check_screenshot.py" "$out/play.png" "$out/play_rich.png"
