#!/usr/bin/env bash
# A player's evening against the real board, in the real window under Xvfb: a fresh bungeo-board on
# SQLite, the game started with --board; the settings panel's leaderboards entry asks a nickname in
# the game's text dialog (the suggestion cleared, "빵집사장" typed), a tapping contest is played from
# the special shop, and the leaderboards are opened on the contest's tab. The board must hold the
# nickname and the contest's score as verified (replayed); the screenshot must show the screen.
#   window_board_test.sh BUNGEO BUNGEO_BOARD OUTDIR      (OUTDIR/board.png is the screenshot)
set -euo pipefail
game="$1"
board="$2"
out="$3"
rm -rf "$out"
mkdir -p "$out/save"
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$board" --db "sqlite:$out/board.db" --port "$port" >"$out/board.log" 2>&1 &
board_pid=$!
trap 'kill "$board_pid" 2>/dev/null || true' EXIT
get() { /usr/bin/python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())' "http://127.0.0.1:$port$1"; }
for _ in $(seq 100); do
  get /healthz >/dev/null 2>&1 && break
  sleep 0.1
done

# The presses, by frame: taps are a press and a release two frames later.
shot_frame=$(/usr/bin/python3 - "$out/events.txt" <<'PY'
import sys
ev = []
def tap(f, x, y):
    ev.extend(["%d press %d %d" % (f, x, y), "%d release %d %d" % (f + 2, x, y)])
tap(200, 240, 668)   # the menu
tap(232, 368, 608)   # settings
tap(282, 368, 128)   # the leaderboards entry: not signed in, so the nickname dialog
f = 320
for _ in range(10):  # the suggested name goes
    ev.append("%d key back" % f)
    f += 3
ev.append("%d text 빵집사장" % (f + 5))
ev.append("%d key enter" % (f + 12))
tap(420, 240, 668)   # the menu again, the special shop, three pages on to the contest's card
tap(450, 368, 288)
t = 510
for _ in range(3):
    ev += ["%d press 400 300" % t, "%d move 300 300" % (t + 1), "%d move 190 300" % (t + 61),
           "%d release 190 300" % (t + 121)]
    t += 181
tap(t + 10, 240, 640)  # into the contest
f = t + 120
for k in range(160):   # at a human pace, 3 to 7 frames apart, through its 15 seconds
    ev += ["%d press 300 420" % f, "%d release 300 420" % (f + 1)]
    f += 3 + k % 5
f += 900               # the result, and the contest closes
tap(f, 240, 668)
tap(f + 30, 368, 608)
tap(f + 80, 368, 128)  # signed in now: the leaderboard screen
tap(f + 110, 408, 168) # its contest tab
open(sys.argv[1], "w").write("\n".join(ev) + "\n")
print(f + 420)         # the screen has read the boards again by then
PY
)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
  "$game" --board "http://127.0.0.1:$port" --save-dir "$out/save" --seed 7 --events "$out/events.txt" \
  --screenshot "$out/board.png" --screenshot-frame "$shot_frame"

top=$(get "/v1/boards/contest?n=10")
echo "contest board: $top"
/usr/bin/python3 - "$top" "$out/board.png" <<'PY'
import json
import sys
import cairo
entries = json.loads(sys.argv[1])["entries"]
assert len(entries) == 1, entries
e = entries[0]
assert e["nickname"] == "빵집사장", e
assert e["verified"] is True, e
assert e["score"] > 50, e
img = cairo.ImageSurface.create_from_png(sys.argv[2])
w, h, stride = img.get_width(), img.get_height(), img.get_stride()
data = bytes(img.get_data())
# The screen's orange header band across the top of the panel (the play field there is not orange).
def px(x, y):
    o = y * stride + x * 4
    return data[o + 2], data[o + 1], data[o]
band = [px(int(w * f), int(h * 0.085)) for f in (0.25, 0.68, 0.8)]  # beside the title
assert all(r > 200 and 110 < g < 190 and b < 110 for r, g, b in band), band
print("verified contest score %g for %s, and the leaderboard screen is up" % (e["score"], e["nickname"]))
PY
