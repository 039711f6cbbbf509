#!/usr/bin/env bash
# The on-screen back button of a window started with --back-button, under Xvfb: a press and release
# on it in the play room is the back key (the exit dialog opens) and is no press of the game's (no
# touch counted, no money).
set -euo pipefail
bin="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/save"
printf '200 press 46 822\n202 release 46 822\n' >"$out/events.txt"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
  "$bin" --back-button --save-dir "$out/save" --seed 7 --events "$out/events.txt" --record-dumps "$out/dumps.jsonl" \
  --screenshot "$out/back.png" --screenshot-frame 241
last="$(tail -1 "$out/dumps.jsonl")"
grep -q '"o_end"' <<<"$last" || { echo "the back button did not open the exit dialog"; exit 1; }
grep -q '"ck":0\.0' <<<"$last" || { echo "the back button's press counted as a touch"; exit 1; }
grep -q '"m":0\.0' <<<"$last" || { echo "the back button's press earned money"; exit 1; }
echo ok
