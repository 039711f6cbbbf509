#!/usr/bin/env python3
"""The page's own font: the game's Nanum font cut to the characters the page itself writes outside
the canvas (its buttons, its messages), as a WOFF2 file the page's CSS loads, so that those lines
read on a machine without any Korean font.

    page_font.py --font FONT.ttf --out PAGE/fonts/page.woff2 TEXT_FILE...

The characters are every one the text files hold (the page's HTML and script) and printable ASCII."""
import argparse
import pathlib

from fontTools import subset


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--font", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("texts", nargs="+", type=pathlib.Path)
    a = ap.parse_args()
    chars = set(range(0x20, 0x7F))
    for p in a.texts:
        chars |= {ord(c) for c in p.read_text(encoding="utf-8") if ord(c) > 0x7F}
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    font = subset.load_font(str(a.font), options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(chars))
    cutter.subset(font)
    a.out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(a.out), options)


if __name__ == "__main__":
    main()
