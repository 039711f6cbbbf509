#!/usr/bin/env python3
"""The game's data for the page: a copy of the built assets with the fonts cut to the glyphs the
game can show, the music as OGG and the pictures recompressed (losslessly, by optipng). The desktop
build keeps the whole files.

Kept glyphs: printable ASCII, every Hangul syllable and compatibility jamo (what a player can type
into a text dialog, jamo included while a syllable is being composed) and every other character the
game's sources and data hold (its own texts)."""
import argparse
import concurrent.futures
import os
import json
import pathlib
import shutil
import subprocess

from fontTools import subset


def game_characters(sources: pathlib.Path, assets: pathlib.Path) -> set[int]:
    chars = set(range(0x20, 0x7F)) | set(range(0xAC00, 0xD7A4)) | set(range(0x3131, 0x318F))
    chars |= {0x0A, 0xA0}
    files = [p for p in sources.rglob("*") if p.suffix in (".cpp", ".h")]
    files += list(assets.glob("*.json"))
    for p in files:
        chars |= {ord(c) for c in p.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
    return chars


def cut_font(src: pathlib.Path, dst: pathlib.Path, chars: set[int]) -> None:
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["TSI0", "TSI1", "TSI2", "TSI3", "TSI5"]  # font-editor sources, unused
    font = subset.load_font(str(src), options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(chars))
    cutter.subset(font)
    subset.save_font(font, str(dst), options)


def music_to_ogg(out: pathlib.Path) -> None:
    oggenc = shutil.which("oggenc")
    if not oggenc:
        print("trim_assets: no oggenc (vorbis-tools), the music stays WAV")
        return
    index = out / "sounds.json"
    table = json.loads(index.read_text(encoding="utf-8"))
    for sound in table["sounds"]:
        if not sound.get("music") or not sound["file"].endswith(".wav"):
            continue
        wav = out / sound["file"]
        ogg = wav.with_suffix(".ogg")
        subprocess.run([oggenc, "-Q", "-q", "4", "-o", str(ogg), str(wav)], check=True)
        wav.unlink()
        sound["file"] = sound["file"][: -len(".wav")] + ".ogg"
    index.write_text(json.dumps(table, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def recompress_pictures(out: pathlib.Path) -> None:
    optipng = shutil.which("optipng")
    if not optipng:
        print("trim_assets: no optipng, the pictures stay as drawn")
        return
    pictures = sorted((out / "sprites").glob("*.png"))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        for done in pool.map(lambda p: subprocess.run([optipng, "-quiet", "-o2", str(p)]), pictures):
            done.check_returncode()


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--sources", required=True, type=pathlib.Path)
    a = ap.parse_args()
    if a.out.exists():
        shutil.rmtree(a.out)
    shutil.copytree(a.assets, a.out)
    chars = game_characters(a.sources, a.assets)
    for font in sorted((a.out / "fonts").glob("*.ttf")):
        cut_font(a.assets / "fonts" / font.name, font, chars)
    music_to_ogg(a.out)
    recompress_pictures(a.out)


if __name__ == "__main__":
    main()
