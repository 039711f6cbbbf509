#!/usr/bin/env bash
# A FIFO named like a save file in the save folder: a recorded game still starts and ends (the
# recorder reads the save files through the game's non-blocking reader, never waiting on a writer).
set -euo pipefail
bin="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/save"
mkfifo "$out/save/bread.ini"
printf '30 close\n' >"$out/events.txt"
rc=0
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy timeout 60 "$(dirname "$0")/../tools/xvfb.sh" 720x1280x24 \
  "$bin" --save-dir "$out/save" --record "$out/recorded.txt" --events "$out/events.txt" >"$out/log.txt" 2>&1 || rc=$?
if [ "$rc" = 124 ]; then
  echo "record_fifo: the recorded game hung on the FIFO" >&2
  exit 1
fi
grep -q '^seed ' "$out/recorded.txt" || { echo "record_fifo: no recording written (exit $rc)" >&2; cat "$out/log.txt" >&2; exit 1; }
echo "record_fifo: the recorded game started and closed (exit $rc)"
