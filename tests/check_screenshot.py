"""Checks screenshots of the play room: real pictures, with the money text at the top.

    check_screenshot.py PLAY.png [OTHER_MONEY.png]

With a second picture of the same scene with a different amount of money, the money band must
differ between the two: the band also holds the panel, its coins and outlines, which are there
whether or not the money text is drawn, so only a change with the money proves the text is drawn.
"""
import sys

import cairo


def load(path):
    img = cairo.ImageSurface.create_from_png(path)
    w, h, stride = img.get_width(), img.get_height(), img.get_stride()
    data = bytes(img.get_data())

    def px(x, y):
        o = y * stride + x * 4
        return data[o + 2], data[o + 1], data[o]

    return w, h, px


def band(w, h):
    # The money text sits centred near the top of the canvas.
    return [(x, y) for y in range(int(h * 0.02), int(h * 0.14)) for x in range(int(w * 0.25), int(w * 0.75), 2)]


def lum(rgb):
    r, g, b = rgb
    return (r * 3 + g * 6 + b) / 10


def check_one(path):
    w, h, px = load(path)
    colours = {px(x, y) for y in range(0, h, 7) for x in range(0, w, 7)}
    if len(colours) < 40:
        sys.exit(f"{path}: looks blank ({len(colours)} colours)")
    dark = light = 0
    for x, y in band(w, h):
        v = lum(px(x, y))
        dark += v < 80
        light += v > 150
    if dark < 30 or light < 30:
        sys.exit(f"{path}: no text in the money band (dark {dark}, light {light})")
    print(f"{path}: {w}x{h}, {len(colours)} colours, money band dark {dark} light {light}")
    return w, h, px


def main(paths):
    w, h, a = check_one(paths[0])
    if len(paths) < 2:
        return
    w2, h2, b = check_one(paths[1])
    if (w, h) != (w2, h2):
        sys.exit(f"{paths[1]}: {w2}x{h2}, not the size of {paths[0]}")
    changed = sum(abs(lum(a(x, y)) - lum(b(x, y))) > 40 for x, y in band(w, h))
    if changed < 60:
        sys.exit(f"{paths[0]} and {paths[1]}: the money band does not change with the money ({changed} pixels)")
    print(f"money band: {changed} pixels change with the money")


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: check_screenshot.py PLAY.png [OTHER_MONEY.png]")
    main(sys.argv[1:])
