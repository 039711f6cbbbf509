#!/usr/bin/env bash
# The on-screen back button of a window started with --back-button, under Xvfb, on every screen
# that answers the back key. Each row of the table is played twice in the real window: once with
# the back key, once with a press and release on the button at the same frame. Both runs must give
# the same dumps and draws, frame for frame (the button is the back key), and the row's check says
# that the screen answered (what the key does there). The button's press is no press of the game's:
# on the play field it counts no touch and earns nothing.
set -euo pipefail
bin="$1"
xvfb="$(cd "$(dirname "$0")/.." && pwd)/tools/xvfb.sh"  # a display of its own for each game
out="$2"
rm -rf "$out"
mkdir -p "$out"

# A tap at frame F: the press, and the release a frame later.
tap() { printf '%s press %s %s\n%s release %s %s\n' "$1" "$2" "$3" "$(($1 + 1))" "$2" "$3"; }
save() { printf '%s\n' "$@"; }

# Saves of the rows, in the shape the game reads (one [sys] section).
menus_save=(bread=12 mp=22 alba=10 ch=4 s0=2 m=90000000)
shop_save=(bread=20 mp=10 ch=2 s0=1 s3=1 skin=3 m=2000000000 skinh=2)
ending_save=(bread=54 mp=31 alba=10 ch=11 m=900000000000 skinh=9 backh=1)

# row NAME BACK_FRAME LAST_FRAME "SAVE..." "EVENTS" CHECK: the back at BACK_FRAME, the run ends after
# LAST_FRAME (a dump is written every 60 frames), CHECK a Python expression over `last` (the
# last dump), `dumps` (all of them) and `folder` (the save folder's path).
rows=()
row() { rows+=("$1"); eval "row_$1=(\"\$2\" \"\$3\" \"\$4\" \"\$5\" \"\$6\")"; }

row start 20 120 "" "" \
  'dumps == [] and not os.path.exists(folder + "/../shot.png")'  # the game ends there
row play 200 241 "" "" \
  '"o_end" in last["kinds"] and last["global"]["ck"] == 0 and last["global"]["m"] == 0'
row menu 260 301 "" "$(tap 200 240 668)" \
  '"o_blur" not in last["kinds"] and last["kinds"].get("o_menu") == 1 and "o_end" not in last["kinds"]'
row sheet 310 361 "${menus_save[*]}" "$(tap 170 240 668; tap 210 368 128; tap 270 368 608)" \
  'at(300)["kinds"].get("o_paper") == 1 and "o_paper" not in last["kinds"] and "o_end" not in last["kinds"]'
row book 320 361 "" "$(tap 200 240 668; tap 230 368 448; tap 270 368 128)" \
  'at(300)["kinds"].get("o_book") == 1 and "o_book" not in last["kinds"] and "o_end" not in last["kinds"]'
row shop 260 301 "${shop_save[*]}" "$(tap 170 240 668; tap 200 368 288)" \
  'at(240)["kinds"].get("o_shop") == 1 and "o_shop" not in last["kinds"] and "o_end" not in last["kinds"]'
# (this save brings the review prompt first: its "아니요")
row ending 760 841 "${ending_save[*]}" \
  "$(tap 180 151 459; tap 230 240 668; tap 290 368 128; tap 370 368 128; tap 450 234 599; tap 510 100 200)" \
  'at(720)["room"] == "ending" and last["room"] != "ending"'
# (the first press on the leaderboards signs in, the second opens their screen; its back closes the menu with it)
row leaderboard 520 601 "" \
  "$(tap 200 240 668; tap 230 368 608; tap 300 368 128; tap 360 240 668; tap 390 368 608; tap 460 368 128)" \
  'at(480)["kinds"].get("o_rank") == 1 and "o_rank" not in last["kinds"] and "o_blur" not in last["kinds"] and "o_end" not in last["kinds"]'
# A dialog of the backend's (here: importing a dropped save) takes the back key as its "no": the
# save stays, and the game, under the dialog, gets no back key (no exit dialog).
row import_question 240 301 "" "200 drop $out/other.bungeo-save" \
  '"o_end" not in last["kinds"] and not os.path.exists(folder + "/bread.ini.before-import")'

# The save the import row drops: another game's progress.
mkdir -p "$out/other"
printf '[sys]\nm=4242\nbread=3\n' >"$out/other/bread.ini"
"$bin" --save-dir "$out/other" --export-save "$out/other.bungeo-save" >/dev/null

play() {  # NAME MODE (key|button)
  local name="$1" mode="$2"
  local -n r="row_$name"
  local dir="$out/$name/$mode"
  mkdir -p "$dir/save"
  if [ -n "${r[2]}" ]; then
    { echo "[sys]"; tr ' ' '\n' <<<"${r[2]}"; } >"$dir/save/bread.ini"
  fi
  {
    [ -n "${r[3]}" ] && printf '%s\n' "${r[3]}"
    if [ "$mode" = key ]; then
      echo "${r[0]} key back"
    else
      echo "$((r[0] - 1)) press 46 822"
      echo "${r[0]} release 46 822"
    fi
  } >"$dir/events.txt"
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$xvfb" 720x1280x24 \
    "$bin" --back-button --save-dir "$dir/save" --seed 7 --events "$dir/events.txt" \
    --record-dumps "$dir/dumps.jsonl" --screenshot "$dir/shot.png" --screenshot-frame "${r[1]}" \
    >"$dir/out.txt" 2>&1
}

check() {  # NAME
  local name="$1"
  local -n r="row_$name"
  local dir="$out/$name"
  touch "$dir/key/dumps.jsonl" "$dir/button/dumps.jsonl"
  cmp -s "$dir/key/dumps.jsonl" "$dir/button/dumps.jsonl" ||
    { echo "$name: the button's run differs from the back key's"; return 1; }
  python3 - "$dir/button/dumps.jsonl" "$dir/button/save" "${r[4]}" <<'EOF' || { echo "$name: the screen did not answer: ${r[4]}"; return 1; }
import json, os, sys
dumps = [json.loads(l)["dump"] for l in open(sys.argv[1]) if l.strip()]
folder = sys.argv[2]
last = dumps[-1] if dumps else None
def at(frame):
    return next(d for d in dumps if d["frame"] == frame)
sys.exit(0 if eval(sys.argv[3]) else 1)
EOF
  echo "$name: ok"
}

failed=0
for name in "${rows[@]}"; do
  play "$name" key &
  play "$name" button &
  wait
  check "$name" || failed=1
done
exit "$failed"
