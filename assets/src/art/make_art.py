#!/usr/bin/python3
"""Draws every sprite of the game and writes the asset folder the runtime loads:

    make_art.py --out DIR   ->  DIR/sprites/*.png, DIR/masks/*.mask, DIR/sprites.json

Deterministic (no clock, seeded randomness only) and offline. Sprites are rendered in
parallel worker processes; the manifest lists them in a fixed order.
"""
import argparse
import json
import multiprocessing
import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean when the build runs us
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import sprite  # noqa: E402


def all_sprites():
    import bread
    import baker
    import field
    import scenes
    import ui
    import logo
    import collection
    import ending
    import shop
    import minigames
    import rank
    out = []
    for mod in (scenes, baker, bread, field, ui, logo, collection, ending, shop, minigames, rank):
        out.extend(mod.sprites())
    out.extend(ui.backend_sprites())
    names = [s.name for s in out]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise SystemExit("duplicate sprite names: %s" % sorted(dup))
    return out


_SPRITES = []
_OUT = None


def _work(i):
    entry = sprite.render(_SPRITES[i], _OUT)
    if _SPRITES[i].frame_files:
        entry["frame_files"] = _split_frames(_SPRITES[i], entry["file"])
    return entry


def _split_frames(sp, strip_file):
    """The strip's frames cut from its file, each into a file of its own; the pixels are copied as
    they are (bled across the whole strip)."""
    from PIL import Image

    names = []
    with Image.open(os.path.join(_OUT, strip_file)) as strip:
        strip.load()
        w, h = strip.size
        fw = w // sp.frames
        os.makedirs(os.path.join(_OUT, "sprites", sp.name), exist_ok=True)
        for n in range(sp.frames):
            name = "sprites/%s/%d.png" % (sp.name, n)
            strip.crop((n * fw, 0, (n + 1) * fw, h)).save(os.path.join(_OUT, name))
            names.append(name)
    return names


def main(argv=None):
    global _SPRITES, _OUT
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="asset folder to write")
    ap.add_argument("--only", default="", help="comma-separated sprite names (for quick looks)")
    ap.add_argument("-j", "--jobs", type=int, default=0)
    args = ap.parse_args(argv)

    t0 = time.time()
    _OUT = args.out
    os.makedirs(os.path.join(_OUT, "sprites"), exist_ok=True)
    os.makedirs(os.path.join(_OUT, "masks"), exist_ok=True)
    _SPRITES = all_sprites()
    if args.only:
        keep = set(args.only.split(","))
        _SPRITES = [s for s in _SPRITES if s.name in keep]

    jobs = args.jobs or min(16, os.cpu_count() or 1)
    # the largest strips first, so that the pool stays busy to the end
    order = sorted(range(len(_SPRITES)),
                   key=lambda i: -_SPRITES[i].frames * _SPRITES[i].width * _SPRITES[i].height
                   * _SPRITES[i].scale ** 2)
    results = {}
    if jobs > 1 and len(_SPRITES) > 1:
        ctx = multiprocessing.get_context("fork")
        with ctx.Pool(jobs) as pool:
            for i, entry in zip(order, pool.map(_work, order, chunksize=1)):
                results[i] = entry
    else:
        for i in order:
            results[i] = _work(i)

    manifest = {"sprites": [results[i] for i in range(len(_SPRITES))]}
    if not args.only:
        with open(os.path.join(_OUT, "sprites.json"), "w", encoding="utf-8") as f:
            json.dump(manifest, f, ensure_ascii=False, indent=1)
            f.write("\n")
    print("make_art: %d sprites in %.1f s -> %s" % (len(_SPRITES), time.time() - t0, _OUT))


if __name__ == "__main__":
    main()
