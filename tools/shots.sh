#!/usr/bin/env bash
# Pictures of the play field, for looking at the game:
#   tools/shots.sh OUTDIR [SCENE.txt...]
# Builds bungeo_shots (in build/shots unless BUNGEO_BUILD names another build folder), plays each
# scene of tools/shots/scenes/ (or the ones given) and writes its PNGs into OUTDIR, drawn by
# SDL's accelerated renderer under Xvfb. With BUNGEO_SHOTS_SOFTWARE=1 it draws with SDL's
# software renderer instead and needs no X server.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: tools/shots.sh OUTDIR [SCENE.txt...]}"
shift
build="${BUNGEO_BUILD:-$here/build/shots}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUNGEO_TESTS=OFF -DBUNGEO_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bungeo_shots >/dev/null
scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then scenes=("$here"/tools/shots/scenes/*.txt); fi
mkdir -p "$out"
if [ "${BUNGEO_SHOTS_SOFTWARE:-0}" = 1 ]; then
  exec "$build/tools/shots/bungeo_shots" --software --out "$out" "${scenes[@]}"
fi
SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-screen 0 1024x768x24" \
  "$build/tools/shots/bungeo_shots" --out "$out" "${scenes[@]}"
