#!/usr/bin/env bash
# The screenshot scenes (assets/src/shots/scenes) drawn by two builds, compared: their dumps (what the
# scripts print) must be the same, and each picture's pixels are compared channel by channel: the
# largest difference and the mean one, per picture, at the scenes' own scale (2) and at scale 1
# (a canvas of 480 x 850 pixels, where the sprites' textures are made at one pixel per unit).
#   bench/shots_diff.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [SCENE.txt...]
# SHOT_SCALES="2 1 2.025" adds other scales (2.025: the canvas of a 972 x 1721 window).
# Each build dir must hold tools/shots/bungeo_shots (and the assets beside its bungeo).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
before="${1:?usage: bench/shots_diff.sh BEFORE_BUILD AFTER_BUILD [SCENE.txt...]}"
after="${2:?usage: bench/shots_diff.sh BEFORE_BUILD AFTER_BUILD [SCENE.txt...]}"
shift 2
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=("$here"/assets/src/shots/scenes/*.txt)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
status=0
for scale in ${SHOT_SCALES:-2 1}; do
  for side in before after; do
    build="$before"; [ "$side" = after ] && build="$after"
    mkdir -p "$work/$side-$scale"
    "$here/tools/xvfb.sh" 1024x768x24 "$build/tools/shots/bungeo_shots" --assets "$build/assets" \
      --scale "$scale" --out "$work/$side-$scale" "${scenes[@]}" | sed "s|$work/$side-$scale/||" > "$work/$side-$scale.out"
  done
  if cmp -s "$work/before-$scale.out" "$work/after-$scale.out"; then
    echo "scale $scale: the scenes' dumps are the same ($(wc -l < "$work/after-$scale.out") lines)"
  else
    echo "scale $scale: the scenes' dumps DIFFER"; diff "$work/before-$scale.out" "$work/after-$scale.out" | head -20
    status=1
  fi
  "${PYTHON:-/usr/bin/python3}" - "$work/before-$scale" "$work/after-$scale" "$scale" <<'PY' || status=1
import sys, pathlib
import numpy as np
import cairo
def pixels(path):
    s = cairo.ImageSurface.create_from_png(str(path))
    a = np.ndarray((s.get_height(), s.get_stride() // 4, 4), np.uint8, s.get_data())
    return a[:, : s.get_width(), :].astype(np.int16)
before, after, scale = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
worst_max, worst_mean, bad = 0, 0.0, False
for b in sorted(before.glob("*.png")):
    a = after / b.name
    if not a.exists():
        print(f"scale {scale}: {b.name}: missing after"); bad = True; continue
    pb, pa = pixels(b), pixels(a)
    if pb.shape != pa.shape:
        print(f"scale {scale}: {b.name}: sizes differ"); bad = True; continue
    d = np.abs(pb - pa)
    mx, mean = int(d.max()), float(d.mean())
    worst_max, worst_mean = max(worst_max, mx), max(worst_mean, mean)
    ok = mx <= 8 and mean <= 1
    bad |= not ok
    print(f"scale {scale}: {b.name}: largest difference {mx} levels, mean {mean:.3f}{'' if ok else '  OVER THE BOUND'}")
print(f"scale {scale}: worst picture: largest {worst_max} levels, mean {worst_mean:.3f} (bounds: 8 and 1)")
sys.exit(1 if bad else 0)
PY
done
exit $status
