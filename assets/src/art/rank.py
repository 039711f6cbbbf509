"""The leaderboard screen: its panel, the five board tabs, the verified marks, the medals of the
first three and the close button."""
import math

from lib import (OUT, circle, fill_stroke, gloss, hx, lighter, pressable, rrect, src, star, text)
from sprite import Sprite
from ui import icon_trophy

PANEL_W, PANEL_H = 440, 760
ROWS_TOP = 180     # the first row's upper edge, in panel units (the game's rows start at y 246 on the canvas)
ROW_STEP = 42
ME_TOP, ME_H = 636, 50


def draw_panel(ctx, i):
    w, h = PANEL_W, PANEL_H
    # shadow, paper, inner border
    rrect(ctx, 8, 12, w - 12, h - 14, 28)
    src(ctx, (0.3, 0.15, 0.05), 0.25)
    ctx.fill()
    rrect(ctx, 4, 4, w - 12, h - 12, 28)
    fill_stroke(ctx, hx("#fffaf0"), 4)
    rrect(ctx, 14, 86, w - 32, h - 106, 18)
    fill_stroke(ctx, None, 2, hx("#e8c898"))
    # the header band with the trophy and the title
    rrect(ctx, 4, 4, w - 12, 76, 28)
    fill_stroke(ctx, hx("#ff9a3a"), 4)
    gloss(ctx, 4, 4, w - 12, 76, 28, a=0.3)
    icon_trophy(ctx, 62, 44)
    text(ctx, "리더보드", 206, 42, 34, fill=(1, 1, 1), outline=hx("#8a3a10"), ow=5)
    # the rows: light stripes on every other one, ruled lines between
    for k in range(10):
        y = ROWS_TOP + k * ROW_STEP
        if k % 2 == 0:
            rrect(ctx, 24, y + 2, w - 52, ROW_STEP - 4, 10)
            src(ctx, hx("#fbeedb"))
            ctx.fill()
    # the player's own row
    rrect(ctx, 22, ME_TOP, w - 48, ME_H, 14)
    fill_stroke(ctx, hx("#ffe3a8"), 3)
    gloss(ctx, 22, ME_TOP, w - 48, ME_H, 14, a=0.35)
    # fish-bread doodles in the lower corners
    import bread
    for (x, y, r) in ((36, 740, 0.3), (400, 740, 2.8)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(r)
        ctx.scale(10, 10)
        bread.body_path(ctx)
        ctx.restore()
        src(ctx, hx("#f4c88a"))
        ctx.fill()


def draw_tab(ctx, i):
    face = hx("#ff8a2a") if i == 1 else hx("#fff4dc")
    pressable(ctx, 3, 3, 74, 46, 14, face, lw=3, lip=6)


def draw_mark(ctx, i):
    cx = cy = 13
    circle(ctx, cx, cy, 11)
    fill_stroke(ctx, hx("#3eb86a") if i == 0 else hx("#b8b0a4"), 2)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    if i == 0:
        ctx.move_to(cx - 5.5, cy + 0.5)
        ctx.line_to(cx - 1.5, cy + 4.5)
        ctx.line_to(cx + 6, cy - 4.5)
    else:
        ctx.move_to(cx - 5, cy)
        ctx.line_to(cx + 5, cy)
    src(ctx, (1, 1, 1))
    ctx.set_line_width(3)
    ctx.stroke()


MEDALS = (hx("#ffc62a"), hx("#d4dce6"), hx("#e0a070"))


def draw_medal(ctx, i):
    cx, cy = 17, 17
    # ribbon tails behind
    for s in (-1, 1):
        ctx.move_to(cx + s * 4, cy + 6)
        ctx.line_to(cx + s * 11, cy + 16)
        ctx.line_to(cx + s * 5, cy + 15)
        ctx.close_path()
        fill_stroke(ctx, hx("#e8463a") if s < 0 else hx("#3a8ae8"), 1.5)
    circle(ctx, cx, cy, 13)
    fill_stroke(ctx, MEDALS[i], 2.5)
    circle(ctx, cx, cy, 9.5)
    fill_stroke(ctx, lighter(MEDALS[i], 0.35), 1.2, stroke=(0.4, 0.25, 0.1, 0.5))


def draw_close(ctx, i):
    cx = cy = 22
    circle(ctx, cx, cy + 2, 18)
    src(ctx, (0.3, 0.15, 0.05), 0.3)
    ctx.fill()
    circle(ctx, cx, cy, 18)
    fill_stroke(ctx, hx("#e8463a"), 3)
    for a in (math.pi / 4, -math.pi / 4):
        ctx.move_to(cx - 8 * math.cos(a), cy - 8 * math.sin(a))
        ctx.line_to(cx + 8 * math.cos(a), cy + 8 * math.sin(a))
    src(ctx, (1, 1, 1))
    ctx.set_line_width(4.5)
    ctx.set_line_cap(1)
    ctx.stroke()


def sprites():
    return [
        Sprite("spr_rank", 1, PANEL_W, PANEL_H, draw_panel, scale=2),
        Sprite("spr_rank_tab", 2, 80, 52, draw_tab, scale=2),
        Sprite("spr_rank_mark", 2, 26, 26, draw_mark, scale=2),
        Sprite("spr_rank_medal", 3, 34, 34, draw_medal, scale=2),
        Sprite("spr_rank_close", 1, 44, 44, draw_close, scale=2),
    ]
