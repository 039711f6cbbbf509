#!/usr/bin/python3
"""The game's icon: the stall's first bread on a warm round tile, in the desktop's icon sizes.

    icon.py --out DIR [--window FILE]
        ->  DIR/hicolor/NxN/apps/ICON_NAME.png for every size below, and FILE (the window's own
            icon, 128 x 128) when given

Deterministic and offline, like the sprite generators; drawn once at 512 units and scaled, with
the outline thickened at the small sizes so that the shape still reads at 16 pixels.
"""
import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean when the build runs us
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402

from bread import draw_bread  # noqa: E402
from lib import OUT, circle, fill_stroke, hx, lighter, rad_grad, src  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW_SIZE = 128
UNITS = 512.0


def draw(ctx, px):
    """The icon in a 512-unit square, for an icon of `px` pixels."""
    # Outlines of a fixed share of the picture vanish at 16 pixels: keep them near one pixel wide.
    lw = max(14.0, 1.3 * UNITS / px)
    r = UNITS / 2 - lw / 2 - 6
    c = UNITS / 2
    # The tile: the stall's red awning lit from the top left, so that the golden bread stands out.
    circle(ctx, c, c, r)
    ctx.set_source(rad_grad(c - 70, c - 90, 10, r * 1.25,
                            [(0, hx("#ff9f6a")), (0.55, hx("#ec5f3e")), (1, hx("#b8372b"))]))
    ctx.fill()
    # A ring of the griddle's dark iron just inside the rim (left out where it would blur).
    if px >= 48:
        circle(ctx, c, c, r - lw * 1.6)
        src(ctx, hx("#ffffff"), 0.35)
        ctx.set_line_width(lw * 0.7)
        ctx.stroke()
    circle(ctx, c, c, r)
    fill_stroke(ctx, None, lw, OUT)
    # Steam over the bread, only where it has the pixels to show.
    if px >= 32:
        for i, x in enumerate((c - 70, c, c + 70)):
            ctx.move_to(x, c - 96)
            ctx.curve_to(x - 26, c - 126, x + 26, c - 150, x, c - 182 + (i % 2) * 14)
            src(ctx, lighter(hx("#fff4dc"), 0.3), 0.9)
            ctx.set_line_width(lw * 1.1)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
    # The bread, the stall's first kind, tilted as if just thrown.
    if px >= 32:
        draw_bread(ctx, 0, c + 4, c + 44, 178, lw, rot=-math.radians(8))
    else:
        draw_bread(ctx, 0, c + 6, c + 12, 205, lw, rot=-math.radians(8))


def render(px):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, px, px)
    ctx = cairo.Context(surf)
    ctx.scale(px / UNITS, px / UNITS)
    draw(ctx, px)
    surf.flush()
    return surf


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder that receives hicolor/NxN/apps/NAME.png")
    ap.add_argument("--name", default="bungeo", help="the icon's name (the desktop file's Icon=)")
    ap.add_argument("--window", default="", help="also write the window's icon here")
    args = ap.parse_args(argv)
    for px in SIZES:
        folder = os.path.join(args.out, "hicolor", "%dx%d" % (px, px), "apps")
        os.makedirs(folder, exist_ok=True)
        render(px).write_to_png(os.path.join(folder, args.name + ".png"))
    if args.window:
        os.makedirs(os.path.dirname(os.path.abspath(args.window)), exist_ok=True)
        render(WINDOW_SIZE).write_to_png(args.window)


if __name__ == "__main__":
    main()
