#!/usr/bin/python3
"""Lays every sprite of an asset folder out on a few PNG sheets for a look at the art.

    contact_sheet.py --assets DIR [--out DIR/sheets]

Each sprite gets a labelled row with all of its frames (numbered), drawn over a checkerboard
so that transparency shows; a red cross marks the origin, a thin blue box the collision rect.
"""
import argparse
import json
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import set_font  # noqa: E402

SHEETS = [
    ("field", ["spr_back", "spr_q", "spr_player", "spr_non", "spr_money", "spr_e", "sprite37",
               "spr_tu", "spr_human", "spr_human_b", "spr_human_c", "spr_human_d",
               "spr_bread_human", "spr_e_spark", "spr_dice", "spr_bread_s0", "spr_e_0",
               "spr_object30"]),
    ("breads", ["spr_p", "spr_bread_p", "spr_bread_up"]),
    ("menus", ["spr_blur", "spr_menu", "spr_buy_ok", "spr_mn_bread", "spr_sh_bread", "spr_bk_bread",
               "spr_st_bread", "spr_paper", "spr_ok", "spr_pop", "spr_skin_p", "spr_breadshop_p",
               "spr_up_p", "spr_start", "spr_start_back", "spr_rank", "spr_rank_tab", "spr_rank_mark",
               "spr_rank_medal", "spr_rank_close"]),
    ("collection", ["spr_book", "spr_book_area", "spr_book_player", "spr_book_back", "spr_next",
                    "spr_st_sound"]),
    ("ending", ["spr_end", "spr_ending_nope", "spr_ending_go", "spr_ending", "spr_cheat"]),
    ("shop", ["spr_shop", "spr_shop_o", "spr_buy", "spr_breadshop", "spr_takbae", "spr_object46"]),
]

SHEET_W = 2400


def checker(ctx, x, y, w, h, s=8):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.86, 0.86, 0.86)
    ctx.paint()
    ctx.set_source_rgb(0.74, 0.74, 0.74)
    for j in range(int(h // s) + 1):
        for i in range(int(w // s) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * s, y + j * s, s, s)
    ctx.fill()
    ctx.restore()


def layout(entries, max_cell):
    """Returns rows: (entry, cell_w, cell_h, zoom, cols, nrows)."""
    rows = []
    for e in entries:
        w, h = e["width"], e["height"]
        zoom = min(2.0, max_cell / max(w, h))
        if w >= 400:
            zoom = min(zoom, 0.55)
        cw, ch = w * zoom, h * zoom
        cols = max(1, int((SHEET_W - 20) // (cw + 10)))
        nrows = int(math.ceil(e["frames"] / cols))
        rows.append((e, cw, ch, zoom, cols, nrows))
    return rows


def draw_sheet(assets, entries, path, title, max_cell):
    rows = layout(entries, max_cell)
    height = 60 + sum(40 + nr * (ch + 26) for (_, _, ch, _, _, nr) in rows)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, SHEET_W, int(height))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.97, 0.95, 0.9)
    ctx.paint()
    set_font(ctx, 28)
    ctx.set_source_rgb(0.2, 0.1, 0.05)
    ctx.move_to(14, 38)
    ctx.show_text(title)
    y = 60
    for (e, cw, ch, zoom, cols, nr) in rows:
        set_font(ctx, 20)
        ctx.set_source_rgb(0.2, 0.1, 0.05)
        m = e["mask"]
        ctx.move_to(14, y + 26)
        ctx.show_text("%s  %d frames  %dx%d  scale %g  origin (%g,%g)  mask %s" % (
            e["name"], e["frames"], e["width"], e["height"], e["scale"], e["xorigin"], e["yorigin"],
            m["kind"] if m["kind"] == "alpha" else "rect %d,%d-%d,%d" % (
                m["left"], m["top"], m["right"], m["bottom"])))
        y += 40
        img = cairo.ImageSurface.create_from_png(os.path.join(assets, e["file"]))
        fw = e["width"] * e["scale"]
        fh = e["height"] * e["scale"]
        for i in range(e["frames"]):
            r, c = divmod(i, cols)
            x0 = 14 + c * (cw + 10)
            y0 = y + r * (ch + 26)
            checker(ctx, x0, y0, cw, ch)
            ctx.save()
            ctx.rectangle(x0, y0, cw, ch)
            ctx.clip()
            ctx.translate(x0, y0)
            k = zoom / e["scale"]
            ctx.scale(k, k)
            ctx.set_source_surface(img, -i * fw, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            if m["kind"] == "rect":
                ctx.rectangle(x0 + m["left"] * zoom, y0 + m["top"] * zoom,
                              (m["right"] - m["left"]) * zoom, (m["bottom"] - m["top"]) * zoom)
                ctx.set_source_rgba(0.1, 0.3, 1, 0.6)
                ctx.set_line_width(1)
                ctx.stroke()
            ox, oy = x0 + e["xorigin"] * zoom, y0 + e["yorigin"] * zoom
            ctx.move_to(ox - 5, oy)
            ctx.line_to(ox + 5, oy)
            ctx.move_to(ox, oy - 5)
            ctx.line_to(ox, oy + 5)
            ctx.set_source_rgb(1, 0, 0)
            ctx.set_line_width(1.5)
            ctx.stroke()
            set_font(ctx, 14)
            ctx.set_source_rgb(0.3, 0.2, 0.1)
            ctx.move_to(x0 + 2, y0 + ch + 16)
            ctx.show_text(str(i))
        y += nr * (ch + 26)
    surf.write_to_png(path)
    return path




# ---- play-screen mock-ups: sprites placed where the game puts them ----------------------

class Strips:
    def __init__(self, assets):
        self.assets = assets
        with open(os.path.join(assets, "sprites.json"), encoding="utf-8") as f:
            self.e = {e["name"]: e for e in json.load(f)["sprites"]}
        self.img = {}

    def draw(self, ctx, name, frame, x, y, xs=1.0, ys=1.0, rot=0.0, alpha=1.0, part_w=None,
             additive=False):
        if name not in self.e:
            return
        e = self.e[name]
        if name not in self.img:
            self.img[name] = cairo.ImageSurface.create_from_png(os.path.join(self.assets, e["file"]))
        s = e["scale"]
        ctx.save()
        if additive:
            ctx.set_operator(cairo.OPERATOR_ADD)
        ctx.translate(x, y)
        ctx.rotate(-math.radians(rot))
        ctx.scale(xs, ys)
        w = e["width"] if part_w is None else min(part_w, e["width"])
        if part_w is None:
            ctx.translate(-e["xorigin"], -e["yorigin"])
        ctx.rectangle(0, 0, w, e["height"])
        ctx.clip()
        ctx.scale(1 / s, 1 / s)
        ctx.set_source_surface(self.img[name], -frame * e["width"] * s, 0)
        ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
        ctx.paint_with_alpha(alpha)
        ctx.restore()


def mockups(assets, out):
    S = Strips(assets)
    n = 5
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 480 * n + 20 * (n + 1), 850 + 40)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.2, 0.2, 0.2)
    ctx.paint()
    for b in range(n):
        ctx.save()
        ctx.translate(20 + b * 500, 20)
        ctx.rectangle(0, 0, 480, 850)
        ctx.clip()
        S.draw(ctx, "spr_back", b, 0, 0)
        py = 310 + (10 if b == 2 else 0)
        S.draw(ctx, "spr_player", [0, 5, 2, 10, 12][b], 240, py)
        S.draw(ctx, "spr_non", 1 if b == 3 else 0, 240, py)
        S.draw(ctx, "spr_e", 1, 160, py - 32, part_w=int(156 * [0.2, 0.5, 0.75, 1.0, 0.05][b]))
        S.draw(ctx, "spr_e", 0, 160, py - 32)
        for k, (x, y, r) in enumerate(((316, 470, 20), (250, 300, 140), (380, 250, 300),
                                       (120, 380, 60), (60, 520, 200), (410, 440, 90))):
            S.draw(ctx, "spr_p", (k * 7 + b * 11) % 56, x, y, rot=r)
        S.draw(ctx, "spr_q", b, 0, 0)
        S.draw(ctx, "spr_human" + ["", "_b", "_c", "_d", ""][b], 3, 100, 750, xs=-1)
        S.draw(ctx, "spr_bread_human", 0, 100 - 15, 750, xs=-1)
        S.draw(ctx, "spr_human" + ["_c", "_d", "", "_b", "_d"][b], 9, 390, 750, ys=0.9)
        if b == 4:
            S.draw(ctx, "spr_bread_s0", 0, 0, 0)
            S.draw(ctx, "spr_e_0", 0, 0, 0, xs=480, ys=750, alpha=0.35, additive=True)
        S.draw(ctx, "spr_e_spark", 2, 200, 420)
        if b == 1:
            S.draw(ctx, "spr_dice", 2, 180, 400, rot=20)
            S.draw(ctx, "spr_dice", 4, 228, 396, rot=-30)
        S.draw(ctx, "spr_money", 0, 240, 34)
        S.draw(ctx, "spr_menu", 0, 240, 668)
        S.draw(ctx, "spr_buy_ok", 0, 240 - 110, 668 - 66)
        if b == 0:
            S.draw(ctx, "spr_tu", 0, 240, 110)
        else:
            S.draw(ctx, "sprite37", 0, 0, 120)
        # the money text as the game draws it (font0 is 30 px NanumSquareRound Bold)
        set_font(ctx, 30)
        s = ["0원", "12,345원", "1,234,567,890원", "98,765원", "321,300,000,000,000원"][b]
        digits = sum(ch.isdigit() for ch in s)
        ctx.save()
        ctx.translate(240, 16)
        k = 1 - digits / 60
        ctx.scale(k, k)
        ext = ctx.text_extents(s)
        ctx.move_to(-ext.x_advance / 2, 26)
        ctx.set_source_rgb(0, 0, 0)
        ctx.show_text(s)
        ctx.restore()
        if b != 0:
            set_font(ctx, 16, "NanumGothic")
            ctx.move_to(0, 140 + 15)
            ctx.show_text("37")
        # banner strip stand-in
        ctx.rectangle(40, 800, 400, 50)
        ctx.set_source_rgba(0, 0, 0, 0.25)
        ctx.fill()
        ctx.restore()
    path = os.path.join(out, "mockup_play.png")
    surf.write_to_png(path)
    return path


def game_text(ctx, s, x, y, size, family="NanumSquareRound", align="center", colour=(0, 0, 0)):
    """Text as the game draws it: top-aligned at y, "#" breaks lines."""
    set_font(ctx, size, family)
    fe = ctx.font_extents()
    for k, line in enumerate(s.split("#")):
        ext = ctx.text_extents(line)
        lx = x - ext.x_advance / 2 if align == "center" else x
        ctx.move_to(lx, y + k * fe[2] + fe[0])
        ctx.set_source_rgb(*colour)
        ctx.show_text(line)


def mockups_menus(assets, out):
    S = Strips(assets)
    panels = 7
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 500 * panels + 20, 850 + 40)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.2, 0.2, 0.2)
    ctx.paint()

    def field(b=0):
        S.draw(ctx, "spr_back", b, 0, 0)
        S.draw(ctx, "spr_player", b, 240, 320)
        S.draw(ctx, "spr_non", 0, 240, 320)
        S.draw(ctx, "spr_e", 1, 160, 288, part_w=70)
        S.draw(ctx, "spr_e", 0, 160, 288)
        S.draw(ctx, "spr_q", b, 0, 0)

    for p in range(panels):
        ctx.save()
        ctx.translate(20 + p * 500, 20)
        ctx.rectangle(0, 0, 480, 850)
        ctx.clip()
        if p == 0:
            S.draw(ctx, "spr_start_back", 0, 0, 0)
            S.draw(ctx, "spr_start", 0, 240, 330)
            game_text(ctx, "게임정보 불러오는중..", 240, 530, 16, "NanumGothic")
        elif p == 1:
            field(1)
            S.draw(ctx, "spr_blur", 0, 0, 0)
            for k, y in enumerate((128, 288, 448, 608)):
                S.draw(ctx, "spr_mn_bread", k, 368, y)
            S.draw(ctx, "spr_buy_ok", 0, 368 - 110, 128 - 66)
            S.draw(ctx, "spr_buy_ok", 0, 368 - 110, 288 - 66)
        elif p == 2:
            field(2)
            S.draw(ctx, "spr_blur", 0, 0, 0)
            for k, y in enumerate((128, 288, 448, 608)):
                S.draw(ctx, "spr_sh_bread", [0, 4, 2, 3][k], 368 + (0 if k < 3 else 40), y,
                       alpha=0.5 if k == 2 else 1)
            S.draw(ctx, "spr_buy_ok", 0, 368 - 110, 128 - 66)
        elif p == 3:
            field(0)
            S.draw(ctx, "spr_blur", 0, 0, 0)
            S.draw(ctx, "spr_paper", 0, 250, 400)
            game_text(ctx, "체인점 오픈 +3", 250, 190, 18)
            game_text(ctx, "새로운체인점을 오픈합니다#체인점 하나당 1분마다#붕어빵30개가격을 받습니다#"
                      "(통장을 눌러주시면됩니다)###가격: 5000000#돈부족: 123400", 250, 250, 22)
            S.draw(ctx, "spr_ok", 0, 234, 599)
        elif p == 4:
            field(3)
            S.draw(ctx, "spr_blur", 0, 0, 0)
            S.draw(ctx, "spr_pop", 0, 240, 280, rot=20, additive=True)
            S.draw(ctx, "spr_bread_p", 18, 240, 280)
            game_text(ctx, "폭발물붕어빵", 240, 470, 30)
            game_text(ctx, "맛★★★★★#혁신★★★★★#터지기 전에 드세요!", 240, 520, 22)
            game_text(ctx, "가격: 4100000원 -> 5600000원", 240, 640, 22)
        elif p == 5:
            field(4)
            S.draw(ctx, "spr_blur", 0, 0, 0, alpha=0.4)
            S.draw(ctx, "spr_pop", 0, 240, 390, rot=-10, additive=True)
            S.draw(ctx, "spr_skin_p", 1, 240, 390)
            game_text(ctx, "스킨이 도착했습니다!#도감에서 스킨을 적용시켜보세요", 240, 526, 22)
        else:
            field(2)
            S.draw(ctx, "spr_breadshop_p", 0, 240, 400)
            game_text(ctx, "1240000" + "00원", 240, 496, 30)
            S.draw(ctx, "spr_blur", 0, 0, 0, alpha=0.0)
            S.draw(ctx, "spr_up_p", 0, 100, 200, xs=3, ys=3, rot=10)
            S.draw(ctx, "spr_up_p", 0, 380, 220, xs=2, ys=2, rot=40)
        ctx.restore()
    path = os.path.join(out, "mockup_menus.png")
    surf.write_to_png(path)
    return path


def bread_review(assets, out, name="spr_bread_p", cols=8):
    """All bread kinds with their names, big, on a plain warm ground and on a dark one."""
    import bread
    S = Strips(assets)
    e = S.e[name]
    cw, ch = e["width"] * 1.2, e["height"] * 1.2 + 24
    rows = int(math.ceil(e["frames"] / cols))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(cols * cw + 20), int(rows * ch + 20))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.98, 0.93, 0.84)
    ctx.paint()
    for i in range(e["frames"]):
        r, c = divmod(i, cols)
        x, y = 10 + c * cw, 10 + r * ch
        if (r + c) % 2:
            ctx.rectangle(x, y, cw, ch)
            ctx.set_source_rgb(0.92, 0.85, 0.74)
            ctx.fill()
        S.draw(ctx, name, i, x + cw / 2, y + (ch - 24) / 2, xs=1.2, ys=1.2)
        label = "%d %s" % (i, bread.NAMES[i]) if e["width"] > 100 else str(i)
        game_text(ctx, label, x + cw / 2, y + ch - 26, 18)
    path = os.path.join(out, "review_%s.png" % name)
    surf.write_to_png(path)
    return path


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", default=None)
    ap.add_argument("--max-cell", type=int, default=300)
    args = ap.parse_args(argv)
    out = args.out or os.path.join(args.assets, "sheets")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(args.assets, "sprites.json"), encoding="utf-8") as f:
        entries = {e["name"]: e for e in json.load(f)["sprites"]}
    seen = set()
    for title, names in SHEETS:
        chosen = [entries[n] for n in names if n in entries]
        seen.update(n for n in names if n in entries)
        if chosen:
            print(draw_sheet(args.assets, chosen, os.path.join(out, "sheet_%s.png" % title), title,
                             args.max_cell))
    print(mockups(args.assets, out))
    print(mockups_menus(args.assets, out))
    print(bread_review(args.assets, out))
    print(bread_review(args.assets, out, "spr_p", 14))
    rest = [e for n, e in entries.items() if n not in seen]
    if rest:
        print(draw_sheet(args.assets, rest, os.path.join(out, "sheet_other.png"), "other",
                         args.max_cell))


if __name__ == "__main__":
    main()
