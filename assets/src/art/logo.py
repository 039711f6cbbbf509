"""The start screen: the title logo "붕어빵 포장마차" and a warm backdrop for the start room."""
import math
import random

import cairo

from lib import (FONT_ROUND, OUT, circle, darker, ellipse, fill_stroke, heart, hx, lin_grad,
                 rad_grad, rrect, set_font, sparkle4, src, star, text)
from sprite import Sprite
import bread

LW, LH = 440, 320


def title_text(ctx, s, cx, cy, size):
    """Big title letters: a deep outline, a white rim, a warm gradient face, a shine."""
    set_font(ctx, size)
    ext = ctx.text_extents(s)
    fe = ctx.font_extents()
    x = cx - ext.x_advance / 2
    y = cy + (fe[0] - fe[1]) / 2 * 0.92
    for (dx, dy, w, col) in ((0, 7, size * 0.3, hx("#7a2e0a")), (0, 0, size * 0.3, OUT),
                             (0, 0, size * 0.17, hx("#fff6e2"))):
        ctx.move_to(x + dx, y + dy)
        ctx.text_path(s)
        src(ctx, col)
        ctx.set_line_width(w)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    ctx.move_to(x, y)
    ctx.text_path(s)
    ctx.set_source(lin_grad(0, cy - size * 0.5, 0, cy + size * 0.5,
                            [(0, hx("#ffe27a")), (0.5, hx("#ffae2a")), (1, hx("#e8701a"))]))
    ctx.fill()
    # a glossy shine across the upper half of the letters
    ctx.save()
    ctx.move_to(x, y)
    ctx.text_path(s)
    ctx.clip()
    ctx.rectangle(cx - ext.x_advance, cy - size * 0.6, ext.x_advance * 2, size * 0.42)
    src(ctx, (1, 1, 1), 0.35)
    ctx.fill()
    ctx.restore()


def ribbon(ctx, cx, cy, w, h, col, label, size):
    dark = darker(col, 0.3)
    for s in (-1, 1):
        x0 = cx + s * (w / 2 - 10)
        ctx.move_to(x0, cy - h / 2 + 12)
        ctx.line_to(x0 + s * 52, cy - h / 2 + 12)
        ctx.line_to(x0 + s * 36, cy + 12)
        ctx.line_to(x0 + s * 52, cy + h / 2 + 12)
        ctx.line_to(x0, cy + h / 2 + 12)
        ctx.close_path()
        fill_stroke(ctx, dark, 3.5)
    rrect(ctx, cx - w / 2, cy - h / 2, w, h, 14)
    fill_stroke(ctx, col, 4)
    ctx.move_to(cx - w / 2 + 16, cy - h / 2 + 7)
    ctx.line_to(cx + w / 2 - 16, cy - h / 2 + 7)
    src(ctx, (1, 1, 1), 0.45)
    ctx.set_line_width(4)
    ctx.set_line_cap(1)
    ctx.stroke()
    text(ctx, label, cx, cy + 1, size, fill=hx("#fff6e2"), outline=darker(col, 0.5), ow=size * 0.12)


def mascot(ctx, cx, cy, s):
    """The smiling fish-bread that tops the title, with steam."""
    for k, x in enumerate((-0.35, 0.05, 0.45)):
        ctx.move_to(cx + x * s, cy - 0.62 * s)
        ctx.curve_to(cx + (x - 0.12) * s, cy - 0.8 * s, cx + (x + 0.12) * s, cy - 0.95 * s,
                     cx + x * s, cy - 1.12 * s)
        src(ctx, OUT)
        ctx.set_line_width(s * 0.09)
        ctx.set_line_cap(1)
        ctx.stroke()
        ctx.move_to(cx + x * s, cy - 0.62 * s)
        ctx.curve_to(cx + (x - 0.12) * s, cy - 0.8 * s, cx + (x + 0.12) * s, cy - 0.95 * s,
                     cx + x * s, cy - 1.12 * s)
        src(ctx, (1, 1, 1))
        ctx.set_line_width(s * 0.05)
        ctx.stroke()
    bread.draw_bread(ctx, 0, cx, cy, s, 4.5, rot=-0.08)
    # a big happy open mouth and sparkly eye over the plain face
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.08)
    ctx.scale(s, s)
    ctx.move_to(-0.95, 0.06)
    ctx.curve_to(-0.9, 0.32, -0.7, 0.34, -0.66, 0.1)
    ctx.close_path()
    fill_stroke(ctx, hx("#a8323a"), 3.0 / s)
    ellipse(ctx, -0.78, 0.22, 0.07, 0.04)
    src(ctx, hx("#ff8a9a"))
    ctx.fill()
    ctx.restore()


def draw_logo(ctx, i):
    # soft sunburst behind
    cx = LW / 2
    ctx.set_source(rad_grad(cx, 150, 20, 210, [(0, (1, 0.95, 0.7, 0.9)), (1, (1, 0.9, 0.6, 0))]))
    ctx.paint()
    mascot(ctx, cx, 78, 78)
    title_text(ctx, "붕어빵", cx, 186, 96)
    ribbon(ctx, cx, 270, 270, 56, hx("#e8463a"), "포장마차", 36)
    for (x, y, r) in ((44, 120, 14), (398, 96, 16), (370, 200, 10), (70, 222, 9), (130, 30, 8)):
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, hx("#fff6b0"), 2.2)
    heart(ctx, 396, 150, 8)
    fill_stroke(ctx, hx("#ff7a8a"), 2)


def draw_start_back(ctx, i):
    ctx.set_source(lin_grad(0, 0, 0, 850, [(0, hx("#ffd8a8")), (0.55, hx("#fff2dc")), (1, hx("#ffe0b8"))]))
    ctx.paint()
    cx, cy = 240, 330
    for k in range(24):
        a = k * math.pi / 12
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, 700, a, a + math.pi / 24)
        ctx.close_path()
    src(ctx, (1, 1, 1), 0.22)
    ctx.fill()
    rng = random.Random(5)
    for k in range(26):
        x = (k % 5) * 104 + (52 if (k // 5) % 2 else 0) + rng.uniform(-10, 10)
        y = (k // 5) * 160 + 60 + rng.uniform(-20, 20)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(-0.5, 0.5))
        ctx.scale(20, 20)
        bread.body_path(ctx)
        ctx.restore()
        src(ctx, hx("#f4b870"), 0.28)
        ctx.fill()
    # a row of little stall lights along the bottom
    ctx.move_to(0, 700)
    ctx.curve_to(160, 740, 320, 740, 480, 700)
    src(ctx, OUT, 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(9):
        t = (k + 0.5) / 9
        x = t * 480
        y = 700 + 4 * 30 * t * (1 - t) + 10
        circle(ctx, x, y, 9)
        ctx.set_source(rad_grad(x, y, 1, 9, [(0, hx("#fffbe0")), (1, [hx("#ffd23a"), hx("#ff7a5a"),
                                                                        hx("#7ad0ff")][k % 3])]))
        ctx.fill_preserve()
        src(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()


def sprites():
    return [
        Sprite("spr_start", 1, LW, LH, draw_logo, scale=2),
        Sprite("spr_start_back", 1, 480, 850, draw_start_back, scale=1, origin="topleft", mask="full"),
    ]
