#!/usr/bin/env python3
"""The game's data for the page: a copy of the built assets with the fonts cut to the glyphs the
game can show, the music as OGG, each picture kept once (sprites drawn from the same picture share
one file) and the pictures recompressed losslessly (optipng, then zopflipng's stronger deflate where
it is installed). The desktop build keeps the whole files.

Kept glyphs: printable ASCII and every other character the game's sources and data hold (its own
texts), and in a fuller cut every Hangul syllable and compatibility jamo too (what a player can
type into a text dialog, jamo included while a syllable is being composed). With --later the
package the game starts with has the game's own texts only (a tenth of the bytes), and the fuller
cut comes after the pictures, listed in fonts.json as each font's "full": the game takes it for
the first text with a character the small cut lacks. The sounds come later too, after the pictures
and sounds the play room needs in its first seconds (--early, in that list's order)."""
import argparse
import concurrent.futures
import hashlib
import os
import json
import pathlib
import shutil
import subprocess

from fontTools import subset


TYPED = set(range(0xAC00, 0xD7A4)) | set(range(0x3131, 0x318F))


def game_characters(sources: pathlib.Path, assets: pathlib.Path) -> set[int]:
    chars = set(range(0x20, 0x7F)) | {0x0A, 0xA0}
    files = [p for p in sources.rglob("*") if p.suffix in (".cpp", ".h")]
    files += list(assets.glob("*.json"))
    for p in files:
        chars |= {ord(c) for c in p.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
    return chars


def cut_font(src: pathlib.Path, dst: pathlib.Path, chars: set[int]) -> None:
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # The page's SDL_ttf lays text out without HarfBuzz: with the cmap and the kern table only.
    # The layout features would pull a thousand jamo glyphs into every cut.
    options.layout_features = []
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


def drop_duplicate_pictures(out: pathlib.Path) -> None:
    """Sprites whose pictures are the same bytes point at one file; the copies are removed."""
    index = out / "sprites.json"
    table = json.loads(index.read_text(encoding="utf-8"))
    first: dict[str, str] = {}
    for sprite in table["sprites"]:
        if not sprite.get("file"):
            continue
        digest = hashlib.sha256((out / sprite["file"]).read_bytes()).hexdigest()
        kept = first.setdefault(digest, sprite["file"])
        if kept != sprite["file"]:
            (out / sprite["file"]).unlink(missing_ok=True)
            sprite["file"] = kept
    index.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def split_large_strips(out: pathlib.Path) -> None:
    """Strips of large frames (a megabyte of pixels or more each: the field's five backgrounds, the
    baker's thirteen skins) as one file a frame, listed as the sprite's "frame_files": the game
    draws one frame of them at a time and reads only that frame's file, so the start downloads
    and decodes one frame instead of all. The pixels are copied as they are."""
    from PIL import Image

    index = out / "sprites.json"
    table = json.loads(index.read_text(encoding="utf-8"))
    split: dict[str, list[str]] = {}
    for sprite in table["sprites"]:
        f, frames = sprite.get("file"), sprite.get("frames", 1)
        if not f or frames < 2:
            continue
        if f not in split:
            with Image.open(out / f) as strip:
                w, h = strip.size
                if (w // frames) * h * 4 < 1 << 20:
                    # The desktop's files a frame of a strip of small frames (the book's pages): the
                    # page downloads such a strip whole, in one file.
                    for name in sprite.pop("frame_files", []):
                        (out / name).unlink(missing_ok=True)
                        if not any((out / name).parent.iterdir()):
                            (out / name).parent.rmdir()
                    continue
                strip.load()
                stem = pathlib.PurePosixPath(f).with_suffix("")
                names = []
                for n in range(frames):
                    name = f"{stem}/{n}.png"
                    (out / name).parent.mkdir(parents=True, exist_ok=True)
                    strip.crop((n * (w // frames), 0, (n + 1) * (w // frames), h)).save(out / name)
                    names.append(name)
            (out / f).unlink()
            split[f] = names
        sprite["frame_files"] = split[f]
    index.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


def picture_files(sprite: dict) -> list[str]:
    return sprite.get("frame_files") or ([sprite["file"]] if sprite.get("file") else [])


def recompress_pictures(out: pathlib.Path) -> None:
    optipng = shutil.which("optipng")
    if not optipng:
        print("trim_assets: no optipng, the pictures stay as drawn")
        return
    zopflipng = shutil.which("zopflipng")

    def squeeze(p: pathlib.Path) -> None:
        subprocess.run([optipng, "-quiet", "-o2", str(p)], check=True)
        if zopflipng:
            # One pass over the filters optipng chose: most of zopfli's gain at a tenth of its time.
            # Fully transparent pixels keep their colours (the art build bleeds them for filtering).
            smaller = p.with_suffix(".z.png")
            subprocess.run([zopflipng, "-y", "--iterations=1", "--filters=p", str(p), str(smaller)],
                           check=True, stdout=subprocess.DEVNULL)
            if smaller.stat().st_size < p.stat().st_size:
                smaller.replace(p)
            else:
                smaller.unlink()

    pictures = sorted((out / "sprites").rglob("*.png"), key=lambda p: -p.stat().st_size)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        list(pool.map(squeeze, pictures))


def split_later(out: pathlib.Path, later: pathlib.Path, first: pathlib.Path, early: pathlib.Path | None) -> list[list]:
    """The pictures the loading screen and the play room's first seconds do not draw, and the
    sounds, leave the package the page needs before the game starts: they go to `later` (served
    beside the page, and downloaded while the game runs), listed in later.json in the order the
    game needs them: the sprites and sounds named in `early` first, in its order, then the other
    pictures in the order of the sprite table (the order the game itself reads them in), then the
    other sounds."""
    def names(listing: pathlib.Path | None) -> list[str]:
        if not listing:
            return []
        lines = (line.split("#")[0].strip() for line in listing.read_text(encoding="utf-8").splitlines())
        return [n for n in lines if n]

    firsts = set(names(first))
    table = json.loads((out / "sprites.json").read_text(encoding="utf-8"))
    sounds = json.loads((out / "sounds.json").read_text(encoding="utf-8"))["sounds"]
    if later.exists():
        shutil.rmtree(later)
    # Of a picture with a file a frame, the first frame (a new player's background and skin).
    kept = {picture_files(s)[0] for s in table["sprites"] if picture_files(s) and s["name"] in firsts}
    files_of = {s["name"]: picture_files(s) for s in table["sprites"]}
    files_of.update({s["name"]: [s["file"]] for s in sounds})
    unknown = [n for n in names(early) if n not in files_of]
    if unknown:
        raise SystemExit(f"trim_assets: {early} names no sprite or sound {', '.join(unknown)}")
    order = [f for n in names(early) for f in files_of[n]]
    order += [f for s in table["sprites"] for f in picture_files(s)] + [s["file"] for s in sounds]
    listed: list[list] = []
    for f in dict.fromkeys(order):
        if f in kept or not (out / f).exists():
            continue
        (later / f).parent.mkdir(parents=True, exist_ok=True)
        shutil.move(out / f, later / f)
        listed.append([f, (later / f).stat().st_size])
    return listed


def fuller_fonts_later(assets: pathlib.Path, out: pathlib.Path, later: pathlib.Path, chars: set[int]) -> list[list]:
    """Each font cut twice: to the game's own texts in the package, and fuller (what a player types
    too) in `later` as fonts/full/NAME, which fonts.json names as the font's "full"."""
    index = out / "fonts.json"
    table = json.loads(index.read_text(encoding="utf-8"))
    listed: list[list] = []
    for font in table["fonts"]:
        f = font["file"]
        full = str(pathlib.PurePosixPath(f).parent / "full" / pathlib.PurePosixPath(f).name)
        font["full"] = full
        if not (later / full).exists():
            (later / full).parent.mkdir(parents=True, exist_ok=True)
            cut_font(assets / f, later / full, chars | TYPED)
            listed.append([full, (later / full).stat().st_size])
    index.write_text(json.dumps(table, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    return listed


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--sources", required=True, type=pathlib.Path)
    ap.add_argument("--later", type=pathlib.Path, help="where the pictures downloaded after the start go")
    ap.add_argument("--first", type=pathlib.Path, help="the sprites packaged for the start, one a line")
    ap.add_argument("--early", type=pathlib.Path, help="the sprites and sounds downloaded first after the start")
    a = ap.parse_args()
    if a.out.exists():
        shutil.rmtree(a.out)
    shutil.copytree(a.assets, a.out)
    chars = game_characters(a.sources, a.assets)
    split = bool(a.later and a.first)
    for font in sorted((a.out / "fonts").glob("*.ttf")):
        cut_font(a.assets / "fonts" / font.name, font, chars if split else chars | TYPED)
    music_to_ogg(a.out)
    # The window's icon: a page's tab and home-screen icons are the page's own (icons/).
    (a.out / "icon.png").unlink(missing_ok=True)
    drop_duplicate_pictures(a.out)
    if split:
        split_large_strips(a.out)
    recompress_pictures(a.out)
    if split:
        listed = split_later(a.out, a.later, a.first, a.early)
        listed += fuller_fonts_later(a.assets, a.out, a.later, chars)
        (a.later / "later.json").write_text(json.dumps({"files": listed}, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
