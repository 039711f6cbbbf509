#!/usr/bin/env bash
# The README's pictures, in one command: plays the scenes of assets/src/shots/readme/ with
# tools/shots.sh (under Xvfb) and writes each picture, scaled down to 240 pixels wide, to docs/.
#   tools/readme_shots.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$here/tools/shots.sh" "$tmp" "$here"/assets/src/shots/readme/*.txt >/dev/null
# The leaderboard screen needs the board: a contest played in the window against a fresh one.
build="${BUNGEO_BUILD:-$here/build/shots}"
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target bungeo bungeo-board >/dev/null
"$here/server/tests/window_board_test.sh" "$build/bungeo" "$build/server/bungeo-board" "$tmp/board_run" >/dev/null
cp "$tmp/board_run/board.png" "$tmp/board.png"
mkdir -p "$here/docs"
/usr/bin/python3 - "$tmp" "$here/docs" <<'PY'
import glob
import os
import sys

import cairo

WIDTH = 240
src_dir, out_dir = sys.argv[1], sys.argv[2]
for path in sorted(glob.glob(os.path.join(src_dir, "*.png"))):
    img = cairo.ImageSurface.create_from_png(path)
    scale = WIDTH / img.get_width()
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, round(img.get_height() * scale))
    ctx = cairo.Context(out)
    ctx.scale(scale, scale)
    ctx.set_source_surface(img, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    target = os.path.join(out_dir, os.path.basename(path))
    out.write_to_png(target)
    print("%s: %dx%d, %d bytes" % (target, out.get_width(), out.get_height(), os.path.getsize(target)))
PY
