"""Checks a screenshot of the play room: a real picture, with the money text at the top."""
import sys

import cairo


def main(path):
    img = cairo.ImageSurface.create_from_png(path)
    w, h, stride = img.get_width(), img.get_height(), img.get_stride()
    data = bytes(img.get_data())

    def px(x, y):
        o = y * stride + x * 4
        return data[o + 2], data[o + 1], data[o]

    colours = {px(x, y) for y in range(0, h, 7) for x in range(0, w, 7)}
    if len(colours) < 40:
        sys.exit(f"{path}: looks blank ({len(colours)} colours)")
    # The money text sits centred near the top of the canvas: the band must hold both dark text
    # pixels and the lighter panel around them.
    dark = light = 0
    for y in range(int(h * 0.02), int(h * 0.14)):
        for x in range(int(w * 0.25), int(w * 0.75), 2):
            r, g, b = px(x, y)
            lum = (r * 3 + g * 6 + b) / 10
            dark += lum < 80
            light += lum > 150
    if dark < 30 or light < 30:
        sys.exit(f"{path}: no text in the money band (dark {dark}, light {light})")
    print(f"{path}: {w}x{h}, {len(colours)} colours, money band dark {dark} light {light}")


if __name__ == "__main__":
    main(sys.argv[1])
