#!/usr/bin/env bash
# Records a window game driven by synthetic device events (--record), then replays the script
# headless: the dump and the draws every 60 frames must be equal to the window's own.
set -euo pipefail
bin="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out"
mkdir -p "$out/save"
printf '[sys]\nm="1000000000000"\nbread="27"\n' >"$out/save/bread.ini"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$here/../../tools/xvfb.sh" 720x1280x24 \
  "$bin" --save-dir "$out/save" --record "$out/recorded.txt" --events "$here/window_events.txt" \
  --record-dumps "$out/window.jsonl"
# The purchase went through in the window (bread 28 at the last check).
/usr/bin/python3 - "$out/window.jsonl" <<'PY'
import json, sys
last = [json.loads(l) for l in open(sys.argv[1])][-1]["dump"]["global"]
assert last["bread"] == 28, "no purchase in the window: bread %s" % last["bread"]
PY
# Minimising saved, and so did the close: both are in the script (the last line the close's), so
# the replay saves with them. (A window manager may also hide and show the window as it opens.)
[ "$(grep -c '^suspend$' "$out/recorded.txt")" -ge 2 ] && grep -q '^resume$' "$out/recorded.txt" &&
  [ "$(grep -v '^frames' "$out/recorded.txt" | tail -1)" = suspend ] ||
  { echo "window_replay: the recording lacks the window's suspend and resume lines" >&2; exit 1; }
exec /usr/bin/python3 "$here/compare_replay.py" "$bin" "$out/recorded.txt" "$out/window.jsonl"
