#!/usr/bin/env bash
# Pictures of the play field, for looking at the game:
#   tools/shots.sh OUTDIR [SCENE.txt...]
# Builds bungeo and bungeo_shots (in build/shots unless BUNGEO_BUILD names another build folder),
# plays each scene of assets/src/shots/scenes/ (or the ones given) and writes its PNGs into OUTDIR,
# drawn by SDL's accelerated renderer under Xvfb. Without scenes given, it also takes
# 0_window.png: the real game window of a fresh game at frame 220.
# With BUNGEO_SHOTS_SOFTWARE=1 it draws with SDL's software renderer instead, needs no X server
# and skips the window picture.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: tools/shots.sh OUTDIR [SCENE.txt...]}"
shift
build="${BUNGEO_BUILD:-$here/build/shots}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUNGEO_TESTS=OFF -DBUNGEO_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bungeo bungeo_shots >/dev/null
scenes=("$@")
window=0
if [ ${#scenes[@]} -eq 0 ]; then
  scenes=("$here"/assets/src/shots/scenes/*.txt)
  window=1
fi
mkdir -p "$out"
if [ "${BUNGEO_SHOTS_SOFTWARE:-0}" = 1 ]; then
  exec "$build/tools/shots/bungeo_shots" --software --out "$out" "${scenes[@]}"
fi
export SDL_AUDIODRIVER=dummy
if [ "$window" = 1 ]; then
  rm -rf "$out/.saves/window"
  mkdir -p "$out/.saves/window"
  "$here/tools/xvfb.sh" 720x1280x24 "$build/bungeo" --save-dir "$out/.saves/window" --seed 7 \
    --screenshot "$out/0_window.png" --screenshot-frame 220
  echo "$out/0_window.png"
fi
exec "$here/tools/xvfb.sh" 1024x768x24 "$build/tools/shots/bungeo_shots" --out "$out" "${scenes[@]}"
