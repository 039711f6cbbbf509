#!/usr/bin/python3
"""The home-screen icon a phone may cut to its own shape (a circle, a rounded square): the game's
round tile at 80 % of the side, inside the circle every shape keeps, on a square of the tile's own
red reaching every edge, so that no cut shows a gap.

    maskable_icon.py ICON_512.png OUT.png"""
import sys

import cairo


def main() -> None:
    src, out = sys.argv[1], sys.argv[2]
    icon = cairo.ImageSurface.create_from_png(src)
    size = icon.get_width()
    # The tile's colour near its bottom, inside the rim.
    data = icon.get_data()
    stride = icon.get_stride()
    at = int(size * 0.88) * stride + (size // 2) * 4
    b, g, r = data[at], data[at + 1], data[at + 2]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(r / 255, g / 255, b / 255)
    ctx.paint()
    ctx.translate(size * 0.1, size * 0.1)
    ctx.scale(0.8, 0.8)
    ctx.set_source_surface(icon, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint()
    surface.write_to_png(out)


if __name__ == "__main__":
    main()
