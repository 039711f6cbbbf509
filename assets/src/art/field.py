"""Small things of the play field: money panel, progress bar, blessing tag, tutorial hint,
customers and their bread bag, the tap sparkle, dice, the giant blessing bread, the flash
and the stall cat."""
import math

from lib import (OUT, circle, darker, ellipse, fill_stroke, heart, hx, leaf, lighter, lin_grad,
                 rad_grad, rrect, sparkle4, src, star, text)
from sprite import Sprite
import bread

GOLD = hx("#ffcc3a")


# ---- HUD -------------------------------------------------------------------------------

def coin(ctx, x, y, r):
    circle(ctx, x, y, r)
    fill_stroke(ctx, hx("#ffc62a"), 2.5)
    circle(ctx, x, y, r * 0.72)
    fill_stroke(ctx, hx("#ffdc5a"), 1.5, hx("#d8920e"))
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(r * 0.42, r * 0.42)
    bread.body_path(ctx)
    ctx.restore()
    src(ctx, hx("#d8920e"))
    ctx.fill()
    ellipse(ctx, x - r * 0.35, y - r * 0.45, r * 0.25, r * 0.12)
    src(ctx, (1, 1, 1), 0.8)
    ctx.fill()


def draw_money(ctx, i):
    rrect(ctx, 4, 6, 372, 56, 28)
    fill_stroke(ctx, hx("#8a4a22"), 3)
    rrect(ctx, 4, 2, 372, 54, 27)
    fill_stroke(ctx, hx("#fff6e2"), 3)
    rrect(ctx, 12, 8, 356, 42, 21)
    fill_stroke(ctx, None, 1.5, hx("#e8c89a"))
    ctx.save()
    rrect(ctx, 4, 2, 372, 54, 27)
    ctx.clip()
    rrect(ctx, 30, 6, 320, 14, 7)
    src(ctx, (1, 1, 1), 0.7)
    ctx.fill()
    ctx.restore()
    coin(ctx, 32, 29, 17)
    coin(ctx, 348, 29, 17)


def draw_bar(ctx, i):
    if i == 0:
        # the frame: a wooden sign with a window where the fill shows
        ctx.set_fill_rule(1)  # even-odd
        rrect(ctx, 1.5, 1.5, 153, 41, 12)
        rrect(ctx, 8, 8, 140, 28, 7)
        src(ctx, hx("#f4c47a"))
        ctx.fill_preserve()
        ctx.set_fill_rule(0)
        ctx.new_path()
        rrect(ctx, 1.5, 1.5, 153, 41, 12)
        fill_stroke(ctx, None, 3)
        rrect(ctx, 8, 8, 140, 28, 7)
        fill_stroke(ctx, None, 2.5)
        ctx.move_to(12, 4.5)
        ctx.line_to(144, 4.5)
        src(ctx, (1, 1, 1), 0.6)
        ctx.set_line_width(2)
        ctx.stroke()
        for x in (43, 78, 113):
            ctx.move_to(x, 9)
            ctx.line_to(x, 14)
            ctx.move_to(x, 30)
            ctx.line_to(x, 35)
        src(ctx, hx("#5a3a24"), 0.55)
        ctx.set_line_width(2)
        ctx.stroke()
        for x in (4.5, 151.5):
            circle(ctx, x, 22, 2)
            src(ctx, hx("#8a5a2a"))
            ctx.fill()
    else:
        # the fill: warm batter with light stripes and a shine
        rrect(ctx, 6, 6, 144, 32, 8)
        ctx.save()
        ctx.clip()
        ctx.set_source(lin_grad(0, 6, 0, 38, [(0, hx("#ffe07a")), (0.55, hx("#ffad2a")),
                                               (1, hx("#e8801a"))]))
        ctx.paint()
        for k in range(-2, 14):
            x = k * 14
            ctx.move_to(x, 40)
            ctx.line_to(x + 7, 40)
            ctx.line_to(x + 21, 4)
            ctx.line_to(x + 14, 4)
            ctx.close_path()
        src(ctx, (1, 1, 1), 0.22)
        ctx.fill()
        rrect(ctx, 10, 10, 136, 6, 3)
        src(ctx, (1, 1, 1), 0.55)
        ctx.fill()
        ctx.restore()


def draw_bless_icon(ctx, i):
    # a tag at the left edge: label on top, room for the counter beneath (drawn at y + 20)
    ctx.move_to(-10, 1.5)
    ctx.line_to(78, 1.5)
    ctx.arc(78, 23, 21.5, -math.pi / 2, math.pi / 2)
    ctx.line_to(-10, 44.5)
    ctx.close_path()
    fill_stroke(ctx, hx("#fff6e2"), 3)
    ctx.save()
    ctx.move_to(-10, 1.5)
    ctx.line_to(78, 1.5)
    ctx.arc(78, 23, 21.5, -math.pi / 2, math.pi / 2)
    ctx.line_to(-10, 44.5)
    ctx.close_path()
    ctx.clip()
    ctx.rectangle(-10, 0, 110, 19)
    src(ctx, hx("#ffcc3a"))
    ctx.fill()
    ctx.move_to(-10, 19)
    ctx.line_to(100, 19)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()
    bread.draw_bread(ctx, 0, 16, 10.5, 10, 1.2)
    text(ctx, "축복", 50, 10.5, 14, fill=hx("#7a3a12"), outline=None)
    sparkle4(ctx, 84, 14, 6)
    fill_stroke(ctx, (1, 1, 1), 1.2)


def draw_tutorial(ctx, i):
    # speech bubble with a tail pointing down at the baker
    rrect(ctx, 8, 10, 384, 68, 30)
    ctx.move_to(186, 76)
    ctx.line_to(200, 97)
    ctx.line_to(216, 76)
    ctx.close_path()
    src(ctx, hx("#8a4a22"))
    ctx.save()
    ctx.translate(0, 3)
    ctx.fill()
    ctx.restore()
    rrect(ctx, 8, 6, 384, 68, 30)
    fill_stroke(ctx, hx("#ffffff"), 3)
    ctx.move_to(184, 72)
    ctx.line_to(200, 94)
    ctx.line_to(218, 72)
    fill_stroke(ctx, hx("#ffffff"), 3)
    ctx.rectangle(182, 66, 40, 7)
    src(ctx, hx("#ffffff"))
    ctx.fill()
    # a tapping finger with a little burst at its tip
    tx, ty = 48, 30
    for a in (-1.0, 0.0, 1.0):
        ctx.move_to(tx + 8 * math.sin(a), ty - 3 - 8 * math.cos(a))
        ctx.line_to(tx + 14 * math.sin(a), ty - 3 - 14 * math.cos(a))
    src(ctx, hx("#ff9a2a"))
    ctx.set_line_width(3)
    ctx.set_line_cap(1)
    ctx.stroke()
    rrect(ctx, tx - 6, ty - 2, 12, 30, 6)
    fill_stroke(ctx, hx("#ffdcbc"), 2.5)
    rrect(ctx, tx - 15, ty + 16, 32, 22, 9)
    fill_stroke(ctx, hx("#ffdcbc"), 2.5)
    rrect(ctx, tx - 6, ty - 2, 12, 22, 6)
    fill_stroke(ctx, hx("#ffdcbc"), 0)
    text(ctx, "터치해서 붕어빵을 구워보세요!", 222, 40, 23, fill=hx("#6a3418"), outline=None,
         max_w=300)


# ---- customers -------------------------------------------------------------------------

LOOKS = {
    "spr_human": dict(coat=hx("#4ec0a8"), hat="beanie", hat_col=hx("#e8463a"), hair=hx("#6a3a1e"),
                      scarf=hx("#ffcc3a"), legs=hx("#3a3a5a"), shoes=hx("#8a4a22")),
    "spr_human_b": dict(coat=hx("#ffc23a"), hat="cap", hat_col=hx("#3a7ae8"), hair=hx("#2a2222"),
                        scarf=None, legs=hx("#3a5a9a"), shoes=hx("#e8e8e8")),
    "spr_human_c": dict(coat=hx("#9a6a44"), hat="flat", hat_col=hx("#7a7a80"), hair=hx("#e8e8e8"),
                        scarf=hx("#c8283a"), legs=hx("#4a4040"), shoes=hx("#2a2222"), glasses=True,
                        moustache=True),
    "spr_human_d": dict(coat=hx("#ff9ac0"), hat="hood", hat_col=hx("#ff9ac0"), hair=hx("#6a3a1e"),
                        scarf=None, legs=hx("#ff9ac0"), shoes=hx("#e8463a")),
}


def customer(look):
    L = LOOKS[look]

    def draw(ctx, i):
        p = 2 * math.pi * i / 16.0
        bob = 2.5 * abs(math.sin(p))
        hip_y = 108 + bob
        # legs (the far one first)
        for k, s in ((1, -1), (0, 1)):
            a = 0.42 * math.sin(p) * s
            hx_ = 46 + (6 if k else -2)
            fx = hx_ + (138 - hip_y) * math.tan(a)
            lift = max(0.0, -math.cos(p) * s) * 4 if False else 0.0
            col = L["legs"] if k == 0 else darker(L["legs"], 0.15)
            ctx.move_to(hx_, hip_y)
            ctx.line_to(fx, 136 - lift)
            src(ctx, OUT)
            ctx.set_line_width(13)
            ctx.set_line_cap(1)
            ctx.stroke()
            ctx.move_to(hx_, hip_y)
            ctx.line_to(fx, 136 - lift)
            src(ctx, col)
            ctx.set_line_width(8)
            ctx.stroke()
            ellipse(ctx, fx - 3, 139 - lift, 9, 5)
            fill_stroke(ctx, L["shoes"] if k == 0 else darker(L["shoes"], 0.15), 2.5)
        y0 = bob
        # the far arm swings
        a = -0.5 * math.sin(p)
        sx, sy = 54, 76 + y0
        ex, ey = sx + 22 * math.sin(a), sy + 22 * math.cos(a)
        ctx.move_to(sx, sy)
        ctx.line_to(ex, ey)
        src(ctx, OUT)
        ctx.set_line_width(14)
        ctx.set_line_cap(1)
        ctx.stroke()
        ctx.move_to(sx, sy)
        ctx.line_to(ex, ey)
        src(ctx, darker(L["coat"], 0.15))
        ctx.set_line_width(9)
        ctx.stroke()
        # coat
        ctx.move_to(30, 114 + y0)
        ctx.curve_to(28, 90 + y0, 32, 68 + y0, 48, 66 + y0)
        ctx.curve_to(64, 66 + y0, 70, 90 + y0, 68, 114 + y0)
        ctx.close_path()
        fill_stroke(ctx, L["coat"], 2.8)
        ctx.move_to(36, 80 + y0)
        ctx.line_to(36, 110 + y0)
        src(ctx, darker(L["coat"], 0.2))
        ctx.set_line_width(2)
        ctx.stroke()
        for yb in (88, 100):
            circle(ctx, 40, yb + y0, 2)
            src(ctx, darker(L["coat"], 0.35))
            ctx.fill()
        # head
        hy = 42 + y0
        if L["hat"] == "hood":
            circle(ctx, 48, hy - 2, 31)
            fill_stroke(ctx, L["hat_col"], 2.8)
            for ex_ in (30, 64):
                circle(ctx, ex_, hy - 28, 9)
                fill_stroke(ctx, L["hat_col"], 2.8)
        circle(ctx, 48, hy, 26)
        fill_stroke(ctx, hx("#ffdcbc"), 2.8)
        # hair
        if L["hat"] != "hood":
            ctx.move_to(26, hy + 4)
            ctx.curve_to(20, hy - 30, 70, hy - 36, 74, hy + 2)
            ctx.curve_to(70, hy - 6, 62, hy - 14, 54, hy - 12)
            ctx.curve_to(46, hy - 8, 36, hy - 10, 30, hy - 8)
            ctx.curve_to(28, hy - 4, 27, hy, 26, hy + 4)
            ctx.close_path()
            fill_stroke(ctx, L["hair"], 2.5)
        else:
            ctx.move_to(28, hy - 6)
            ctx.curve_to(36, hy - 22, 60, hy - 22, 68, hy - 6)
            ctx.curve_to(58, hy - 14, 38, hy - 14, 28, hy - 6)
            fill_stroke(ctx, L["hair"], 2)
        if L["hat"] == "beanie":
            ctx.move_to(23, hy - 8)
            ctx.curve_to(22, hy - 40, 74, hy - 40, 73, hy - 8)
            ctx.close_path()
            fill_stroke(ctx, L["hat_col"], 2.8)
            rrect(ctx, 21, hy - 14, 54, 11, 5)
            fill_stroke(ctx, lighter(L["hat_col"], 0.6), 2.5)
            circle(ctx, 48, hy - 36, 7)
            fill_stroke(ctx, lighter(L["hat_col"], 0.6), 2.5)
        elif L["hat"] == "cap":
            ctx.move_to(26, hy - 8)
            ctx.curve_to(26, hy - 36, 72, hy - 36, 72, hy - 8)
            ctx.close_path()
            fill_stroke(ctx, L["hat_col"], 2.8)
            ctx.move_to(30, hy - 10)
            ctx.curve_to(20, hy - 12, 10, hy - 10, 8, hy - 6)
            ctx.line_to(32, hy - 4)
            ctx.close_path()
            fill_stroke(ctx, darker(L["hat_col"], 0.2), 2.5)
        elif L["hat"] == "flat":
            ctx.move_to(22, hy - 10)
            ctx.curve_to(24, hy - 34, 72, hy - 34, 74, hy - 12)
            ctx.curve_to(56, hy - 8, 34, hy - 4, 14, hy - 6)
            ctx.close_path()
            fill_stroke(ctx, L["hat_col"], 2.8)
        # face, looking left
        for ex_ in (36, 52):
            ellipse(ctx, ex_, hy + 4, 2.8, 3.6)
            src(ctx, hx("#2a1810"))
            ctx.fill()
            circle(ctx, ex_ - 1, hy + 2.6, 1.1)
            src(ctx, (1, 1, 1))
            ctx.fill()
        if L.get("glasses"):
            for ex_ in (36, 52):
                circle(ctx, ex_, hy + 4, 7)
                fill_stroke(ctx, (1, 1, 1, 0.25), 1.8)
            ctx.move_to(43, hy + 4)
            ctx.line_to(45, hy + 4)
            src(ctx, OUT)
            ctx.stroke()
        for ex_ in (30, 58):
            ellipse(ctx, ex_, hy + 12, 5, 3)
            src(ctx, (1, 0.5, 0.5), 0.55)
            ctx.fill()
        if L.get("moustache"):
            ellipse(ctx, 40, hy + 15, 8, 3.5)
            fill_stroke(ctx, hx("#e8e8e8"), 1.8)
        else:
            ctx.move_to(38, hy + 14)
            ctx.curve_to(40, hy + 18, 44, hy + 18, 46, hy + 14)
            src(ctx, OUT)
            ctx.set_line_width(2)
            ctx.stroke()
        if L["scarf"]:
            rrect(ctx, 30, 62 + y0, 38, 10, 5)
            fill_stroke(ctx, L["scarf"], 2.5)
            rrect(ctx, 52, 66 + y0, 9, 20, 4)
            fill_stroke(ctx, L["scarf"], 2.5)
        # the near arm reaches forward: its hand at (31, 82) holds the bag when there is one
        ctx.move_to(44, 76 + y0)
        ctx.line_to(32, 82)
        src(ctx, OUT)
        ctx.set_line_width(14)
        ctx.stroke()
        ctx.move_to(44, 76 + y0)
        ctx.line_to(32, 82)
        src(ctx, L["coat"])
        ctx.set_line_width(9)
        ctx.stroke()
        circle(ctx, 31, 82, 5.5)
        fill_stroke(ctx, hx("#ffdcbc"), 2.2)
    return draw


def draw_bag(ctx, i):
    # origin at the customer's feet; the handles meet the hand 62 units above
    leaf_col = hx("#d8a868")
    # a bread peeking out
    bread.draw_bread(ctx, 0, 22, 19, 11, 1.3, rot=-0.5)
    ctx.move_to(13, 22)
    ctx.curve_to(13, 6, 31, 6, 31, 22)
    src(ctx, OUT)
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.move_to(13, 22)
    ctx.curve_to(13, 6, 31, 6, 31, 22)
    src(ctx, hx("#c88a4a"))
    ctx.set_line_width(1.6)
    ctx.stroke()
    ctx.move_to(7, 22)
    ctx.line_to(37, 22)
    ctx.line_to(39, 60)
    ctx.line_to(5, 60)
    ctx.close_path()
    fill_stroke(ctx, leaf_col, 2.5)
    ctx.move_to(7, 27)
    ctx.line_to(37, 27)
    src(ctx, darker(leaf_col, 0.2))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    ctx.translate(22, 43)
    ctx.scale(9, 6.5)
    bread.body_path(ctx)
    ctx.restore()
    src(ctx, hx("#a8542a"))
    ctx.fill()


# ---- effects ---------------------------------------------------------------------------

def draw_spark(ctx, i):
    t = i / 8.0
    cx = cy = 48
    a = 1.0 - t ** 2.2
    # ring
    circle(ctx, cx, cy, 10 + 34 * t)
    src(ctx, (1, 0.85, 0.3), 0.8 * a)
    ctx.set_line_width(5 * (1 - t) + 1)
    ctx.stroke()
    # flying bits
    for k in range(8):
        ang = k * math.pi / 4 + 0.3
        r = 12 + 32 * math.sqrt(t)
        x, y = cx + r * math.cos(ang), cy + r * math.sin(ang)
        sz = 6 * (1 - t * 0.7)
        if k % 2 == 0:
            sparkle4(ctx, x, y, sz + 2)
            fill_stroke(ctx, (1, 0.95, 0.55, a), 1.3, (0.55, 0.3, 0.05, a))
        else:
            heart(ctx, x, y, sz * 0.6)
            fill_stroke(ctx, (1, 0.55, 0.6, a), 1.2, (0.55, 0.15, 0.2, a))
    # central twinkle
    s = (0.6 + 1.4 * math.sin(math.pi * min(1.0, t * 1.6))) * 9 if t < 0.62 else 0
    if s > 0:
        sparkle4(ctx, cx, cy, s * 1.8, 0.22)
        fill_stroke(ctx, (1, 1, 0.85, a), 2, (0.6, 0.35, 0.05, a))
        circle(ctx, cx, cy, s * 0.35)
        src(ctx, (1, 1, 1), a)
        ctx.fill()


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def draw_dice(ctx, i):
    n = i + 1
    rrect(ctx, 4, 6, 32, 31, 8)
    fill_stroke(ctx, hx("#e8c8a8"), 2.5)
    rrect(ctx, 4, 3, 32, 30, 8)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    for (px, py) in PIPS[n]:
        r = 5 if n == 1 else 3.2
        circle(ctx, 20 + px * 8.5, 18 + py * 8.5, r)
        src(ctx, hx("#e8283a") if n == 1 else hx("#3a2418"))
        ctx.fill()


def draw_giant(ctx, i):
    # drawn relative to the box at (70, 420) on the field; the origin is (-70, -420)
    cx, cy = 170, 125
    # the glow and the rays fade out inside the box (an ellipse 168 x 122)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(168 / 122.0, 1)
    ctx.set_source(rad_grad(0, 0, 8, 122, [(0, (1, 0.92, 0.5, 0.85)), (0.6, (1, 0.8, 0.3, 0.35)),
                                          (1, (1, 0.8, 0.3, 0))]))
    ctx.paint()
    for k in range(12):
        ang = k * math.pi / 6
        ctx.move_to(0, 0)
        ctx.arc(0, 0, 122, ang - 0.1, ang + 0.1)
        ctx.close_path()
    ctx.set_source(rad_grad(0, 0, 20, 122, [(0, (1, 1, 0.8, 0.55)), (1, (1, 0.9, 0.5, 0))]))
    ctx.fill()
    ctx.restore()
    # little wings
    for s in (-1, 1):
        ctx.save()
        ctx.translate(cx + 10 + s * 30, cy - 52)
        ctx.scale(s, 1)
        ctx.move_to(0, 0)
        ctx.curve_to(20, -30, 60, -40, 78, -22)
        ctx.curve_to(66, -14, 70, -4, 60, 2)
        ctx.curve_to(52, 8, 48, 14, 36, 14)
        ctx.curve_to(20, 16, 8, 10, 0, 0)
        ctx.close_path()
        fill_stroke(ctx, (1, 1, 1), 3.5)
        for k in range(3):
            ctx.move_to(18 + k * 14, 4 - k * 2)
            ctx.curve_to(26 + k * 14, -6 - k * 4, 36 + k * 12, -10 - k * 4, 48 + k * 10, -12 - k * 5)
        src(ctx, hx("#c8d8f0"))
        ctx.set_line_width(2)
        ctx.stroke()
        ctx.restore()
    bread.draw_bread(ctx, 0, cx, cy + 6, 120, 6.0)
    # a golden sheen over the bread
    ctx.save()
    ctx.translate(cx, cy + 6)
    ctx.scale(120, 120)
    bread.body_path(ctx)
    ctx.restore()
    ctx.set_source(lin_grad(0, cy - 70, 0, cy + 80, [(0, (1, 0.95, 0.5, 0.45)), (1, (1, 0.7, 0.1, 0.15))]))
    ctx.fill()
    # halo
    ellipse(ctx, cx - 62, cy - 80, 34, 10)
    src(ctx, OUT)
    ctx.set_line_width(10)
    ctx.stroke()
    ellipse(ctx, cx - 62, cy - 80, 34, 10)
    src(ctx, hx("#ffe45a"))
    ctx.set_line_width(5)
    ctx.stroke()
    # the "복" seal on its flank
    circle(ctx, cx + 22, cy + 16, 30)
    fill_stroke(ctx, hx("#e8283a"), 4)
    circle(ctx, cx + 22, cy + 16, 24)
    fill_stroke(ctx, None, 2, hx("#ffd23a"))
    text(ctx, "복", cx + 22, cy + 16, 30, fill=hx("#ffe45a"), outline=None)
    for (x, y, r) in ((30, 40, 12), (312, 60, 10), (300, 200, 14), (60, 210, 9), (250, 20, 8)):
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, (1, 1, 0.9), 2)


def draw_flash(ctx, i):
    # one canvas unit, stretched over the field; additive, so it lights warmly
    ctx.set_source(rad_grad(0.5, 0.42, 0.02, 0.75, [(0, (0.66, 0.56, 0.32)), (1, (0.42, 0.28, 0.08))]))
    ctx.paint()


def draw_cat(ctx, i):
    # a stall cat curled up asleep on a cushion
    ellipse(ctx, 40, 66, 36, 10)
    fill_stroke(ctx, hx("#e8463a"), 2.5)
    ellipse(ctx, 40, 63, 32, 7)
    src(ctx, hx("#ff7a5a"))
    ctx.fill()
    ctx.move_to(66, 58)
    ctx.curve_to(80, 56, 78, 36, 66, 40)
    src(ctx, OUT)
    ctx.set_line_width(9)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.move_to(66, 58)
    ctx.curve_to(80, 56, 78, 36, 66, 40)
    src(ctx, hx("#ffb45a"))
    ctx.set_line_width(5)
    ctx.stroke()
    ellipse(ctx, 44, 48, 26, 16)
    fill_stroke(ctx, hx("#fff4e6"), 2.5)
    ctx.save()
    ellipse(ctx, 44, 48, 26, 16)
    ctx.clip()
    ellipse(ctx, 58, 40, 14, 10)
    src(ctx, hx("#ffb45a"))
    ctx.fill()
    ellipse(ctx, 40, 60, 10, 6)
    src(ctx, hx("#5a4a44"))
    ctx.fill()
    ctx.restore()
    ellipse(ctx, 44, 48, 26, 16)
    fill_stroke(ctx, None, 2.5)
    for s in (-1, 1):
        ctx.move_to(22 + s * 8, 34)
        ctx.line_to(22 + s * 10, 22)
        ctx.line_to(22 + s * 2 + 2, 30)
        ctx.close_path()
        fill_stroke(ctx, hx("#ffb45a") if s > 0 else hx("#5a4a44"), 2.2)
    circle(ctx, 22, 44, 14)
    fill_stroke(ctx, hx("#fff4e6"), 2.5)
    ellipse(ctx, 28, 38, 6, 5)
    src(ctx, hx("#ffb45a"))
    ctx.fill()
    for x in (16, 26):
        ctx.move_to(x - 3, 44)
        ctx.curve_to(x - 1, 47, x + 1, 47, x + 3, 44)
    src(ctx, OUT)
    ctx.set_line_width(1.8)
    ctx.stroke()
    ellipse(ctx, 21, 49, 2, 1.5)
    src(ctx, hx("#ff7a8a"))
    ctx.fill()
    text(ctx, "z", 50, 18, 14, fill=(1, 1, 1), outline=hx("#3a5a9a"), ow=2)
    text(ctx, "z", 60, 8, 10, fill=(1, 1, 1), outline=hx("#3a5a9a"), ow=1.6)


def sprites():
    out = [
        Sprite("spr_money", 1, 380, 64, draw_money, scale=2),
        Sprite("spr_e", 2, 156, 44, draw_bar, scale=2, origin="topleft"),
        Sprite("sprite37", 1, 100, 46, draw_bless_icon, scale=2, origin="topleft"),
        Sprite("spr_tu", 1, 400, 100, draw_tutorial, scale=2),
    ]
    for look in ("spr_human", "spr_human_b", "spr_human_c", "spr_human_d"):
        out.append(Sprite(look, 16, 96, 144, customer(look), scale=2, origin=(48, 144)))
    out += [
        Sprite("spr_bread_human", 1, 44, 72, draw_bag, scale=2, origin=(22, 72)),
        Sprite("spr_e_spark", 8, 96, 96, draw_spark, scale=2),
        Sprite("spr_dice", 6, 40, 40, draw_dice, scale=2),
        Sprite("spr_bread_s0", 1, 340, 250, draw_giant, scale=2, origin=(-70, -420)),
        Sprite("spr_e_0", 1, 1, 1, draw_flash, scale=64, origin="topleft", mask="full"),
        Sprite("spr_object30", 1, 80, 80, draw_cat, scale=2),
    ]
    return out
