#!/usr/bin/env bash
# A save export dropped on the real window under Xvfb: a damaged one is refused and changes
# nothing; a good one asks, and a yes replaces the saves (the old ones kept beside them) and the
# game starts over from the loading screen with the imported money.
set -euo pipefail
bin="$1"
xvfb="$(cd "$(dirname "$0")/.." && pwd)/tools/xvfb.sh"  # a display of its own for each game
out="$2"
rm -rf "$out"
mkdir -p "$out/from" "$out/save"
printf '[sys]\nm="12345.5"\nbread="7"\nkey="-1"\n' >"$out/from/bread.ini"
"$bin" --save-dir "$out/from" --export-save "$out/good.bungeo" 2>/dev/null
sed 's/12345.5/92345.5/' "$out/good.bungeo" >"$out/damaged.bungeo"
printf '[sys]\nm="5"\n' >"$out/save/bread.ini"
play() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$xvfb" 720x1280x24 \
    "$bin" --save-dir "$out/save" --seed 7 --events "$1" --screenshot "$2" --screenshot-frame "$3" 2>>"$out/stderr.txt"
}
# The yes button of the question, in canvas units.
printf '200 drop %s\n220 press 330 486\n222 release 330 486\n' "$out/damaged.bungeo" >"$out/damaged.txt"
play "$out/damaged.txt" "$out/damaged.png" 215
grep -q 'm="5"' "$out/save/bread.ini" || { echo "a damaged file changed the save"; exit 1; }
[ ! -e "$out/save/bread.ini.before-import" ] || { echo "a damaged file left a before-import copy"; exit 1; }
grep -q 'checksum does not match' "$out/stderr.txt" || { echo "no reason on stderr"; cat "$out/stderr.txt"; exit 1; }
printf '200 drop %s\n220 press 330 486\n222 release 330 486\n' "$out/good.bungeo" >"$out/good.txt"
play "$out/good.txt" "$out/good.png" 480
grep -q 'm="12345.5"' "$out/save/bread.ini" || { echo "the import did not reach bread.ini"; cat "$out/save/bread.ini"; exit 1; }
grep -q 'm="5"' "$out/save/bread.ini.before-import" || { echo "the old save was not kept"; exit 1; }
echo "ok"
