"""Menus and popups: the overlay, the menu button and its badge, the option buttons of every
list, the upgrade sheet with its buy button, the popup glow and the popup pictures."""
import math
import random

import cairo

from lib import (OUT, circle, darker, ellipse, fill_stroke, gloss, heart, hx, leaf, lighter,
                 lin_grad, pressable, rad_grad, rrect, set_font, sparkle4, src, star, text,
                 union_outline)
from sprite import Sprite
import bread

CREAM = hx("#fff6e2")


# ---- overlay ---------------------------------------------------------------------------

def draw_blur(ctx, i):
    # a warm veil: the field stays faintly visible and black menu texts read on it
    ctx.rectangle(0, 0, 480, 850)
    ctx.set_source(rad_grad(240, 400, 120, 620, [(0, (0.96, 0.86, 0.72, 0.82)),
                                                 (1, (0.72, 0.52, 0.38, 0.9))]))
    ctx.fill()
    rng = random.Random(7)
    for k in range(34):
        x = (k % 6) * 84 + (42 if (k // 6) % 2 else 0) + rng.uniform(-8, 8)
        y = (k // 6) * 150 + 40 + rng.uniform(-10, 10)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(-0.4, 0.4))
        ctx.scale(16, 16)
        bread.body_path(ctx)
        ctx.restore()
        src(ctx, (1, 1, 1), 0.09)
        ctx.fill()


# ---- menu button and badge -------------------------------------------------------------

def draw_menu(ctx, i):
    face = hx("#ff8a2a")
    pressable(ctx, 10, 12, 200, 110, 46, face, lw=3.5, lip=9)
    bread.draw_bread(ctx, 0, 62, 60, 30, 2.4, rot=0.15)
    text(ctx, "메뉴", 140, 60, 40, fill=(1, 1, 1), outline=hx("#8a3a0a"), ow=6)


def draw_buy_ok(ctx, i):
    circle(ctx, 22, 23, 18)
    fill_stroke(ctx, hx("#a8101a"), 3)
    circle(ctx, 22, 21, 18)
    fill_stroke(ctx, hx("#ff3a3a"), 3)
    ellipse(ctx, 16, 13, 7, 4)
    src(ctx, (1, 1, 1), 0.6)
    ctx.fill()
    rrect(ctx, 18.5, 9, 7, 16, 3.5)
    src(ctx, (1, 1, 1))
    ctx.fill()
    circle(ctx, 22, 31, 3.8)
    ctx.fill()


# ---- the on-screen back key ------------------------------------------------------------

def draw_back_button(ctx, i):
    # the on-screen back key of devices without one: an orange key like the menu's, with a
    # bent arrow pointing back and "뒤로"; frame 1 is the key held down onto its lip
    face = hx("#ff8a2a")
    lip = 6
    if i == 0:
        pressable(ctx, 3, 2, 70, 40, 14, face, lw=2.5, lip=lip)
        dy = 0
    else:
        pressable(ctx, 3, 2 + lip - 2, 70, 40 - lip + 2, 14, lighter(face, 0.15), lw=2.5, lip=2)
        dy = lip - 2
    cy = 19 + dy
    # the arrow: a hooked shaft with its head at the left
    ctx.save()
    ctx.new_path()
    ctx.move_to(30, cy + 7)
    ctx.curve_to(30, cy - 3, 26, cy - 5, 19, cy - 5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    src(ctx, OUT)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    src(ctx, (1, 1, 1))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(10, cy - 5)
    ctx.line_to(20, cy - 13)
    ctx.line_to(20, cy + 3)
    ctx.close_path()
    fill_stroke(ctx, (1, 1, 1), 2)
    ctx.restore()
    text(ctx, "뒤로", 51, cy, 17, fill=(1, 1, 1), outline=hx("#8a3a0a"), ow=2.6)


# ---- option buttons --------------------------------------------------------------------

def icon_arrow_up(ctx, cx, cy):
    bread.draw_bread(ctx, 0, cx - 4, cy + 10, 22, 2.0)
    ctx.move_to(cx + 16, cy - 30)
    ctx.line_to(cx + 32, cy - 10)
    ctx.line_to(cx + 22, cy - 10)
    ctx.line_to(cx + 22, cy + 4)
    ctx.line_to(cx + 10, cy + 4)
    ctx.line_to(cx + 10, cy - 10)
    ctx.line_to(cx, cy - 10)
    ctx.close_path()
    fill_stroke(ctx, hx("#3ec85a"), 2.5)


def icon_gift(ctx, cx, cy):
    rrect(ctx, cx - 24, cy - 6, 48, 34, 5)
    fill_stroke(ctx, hx("#9a5ae8"), 2.5)
    rrect(ctx, cx - 28, cy - 16, 56, 14, 4)
    fill_stroke(ctx, hx("#b27aff"), 2.5)
    ctx.rectangle(cx - 5, cy - 16, 10, 44)
    fill_stroke(ctx, hx("#ffd23a"), 2)
    for s in (-1, 1):
        ctx.move_to(cx, cy - 16)
        ctx.curve_to(cx + s * 6, cy - 34, cx + s * 22, cy - 32, cx + s * 16, cy - 18)
        ctx.close_path()
        fill_stroke(ctx, hx("#ffd23a"), 2.5)
    sparkle4(ctx, cx + 24, cy - 28, 8)
    fill_stroke(ctx, (1, 1, 1), 1.5)


def icon_book(ctx, cx, cy, col=hx("#3eb86a")):
    for s in (-1, 1):
        ctx.move_to(cx, cy - 18)
        ctx.curve_to(cx + s * 12, cy - 24, cx + s * 24, cy - 24, cx + s * 30, cy - 20)
        ctx.line_to(cx + s * 30, cy + 22)
        ctx.curve_to(cx + s * 24, cy + 18, cx + s * 12, cy + 18, cx, cy + 24)
        ctx.close_path()
        fill_stroke(ctx, hx("#fffaf0"), 2.5)
    ctx.move_to(cx - 34, cy - 16)
    ctx.line_to(cx - 34, cy + 28)
    ctx.curve_to(cx - 20, cy + 24, cx - 8, cy + 26, cx, cy + 30)
    ctx.curve_to(cx + 8, cy + 26, cx + 20, cy + 24, cx + 34, cy + 28)
    ctx.line_to(cx + 34, cy - 16)
    fill_stroke(ctx, None, 4, col)
    bread.draw_bread(ctx, 0, cx - 15, cy, 11, 1.4)
    bread.draw_bread(ctx, 2, cx + 15, cy, 11, 1.4)


def icon_gear(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)

    def gear_path():
        for k in range(8):
            ctx.save()
            ctx.rotate(k * math.pi / 4)
            rrect(ctx, -7, -30, 14, 14, 3)
            ctx.restore()
        circle(ctx, 0, 0, 22)
    union_outline(ctx, gear_path, hx("#9aa8bc"), 2.5)
    circle(ctx, 0, 0, 9)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    ctx.restore()


def icon_megaphone(ctx, cx, cy):
    ctx.move_to(cx - 20, cy - 8)
    ctx.line_to(cx + 18, cy - 26)
    ctx.line_to(cx + 18, cy + 26)
    ctx.line_to(cx - 20, cy + 8)
    ctx.close_path()
    fill_stroke(ctx, hx("#ff5a6a"), 2.5)
    rrect(ctx, cx - 30, cy - 10, 14, 20, 4)
    fill_stroke(ctx, hx("#ffd23a"), 2.5)
    rrect(ctx, cx - 22, cy + 6, 10, 18, 4)
    fill_stroke(ctx, hx("#ffd23a"), 2.5)
    for k, r in enumerate((10, 18)):
        ctx.new_sub_path()
        ctx.arc(cx + 22, cy, r, -0.7, 0.7)
    src(ctx, OUT)
    ctx.set_line_width(3)
    ctx.set_line_cap(1)
    ctx.stroke()


def icon_auto(ctx, cx, cy):
    circle(ctx, cx + 8, cy - 4, 24)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    for k in range(12):
        a = k * math.pi / 6
        ctx.move_to(cx + 8 + 19 * math.cos(a), cy - 4 + 19 * math.sin(a))
        ctx.line_to(cx + 8 + 22 * math.cos(a), cy - 4 + 22 * math.sin(a))
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(cx + 8, cy - 4)
    ctx.line_to(cx + 8, cy - 18)
    ctx.move_to(cx + 8, cy - 4)
    ctx.line_to(cx + 18, cy + 2)
    src(ctx, hx("#e8283a"))
    ctx.set_line_width(3.5)
    ctx.stroke()
    # a pointing hand in front
    hx0, hy0 = cx - 14, cy + 12
    rrect(ctx, hx0 - 5, hy0 - 16, 10, 26, 5)
    fill_stroke(ctx, hx("#ffdcbc"), 2.2)
    rrect(ctx, hx0 - 12, hy0, 26, 20, 8)
    fill_stroke(ctx, hx("#ffdcbc"), 2.2)
    rrect(ctx, hx0 - 5, hy0 - 16, 10, 18, 5)
    fill_stroke(ctx, hx("#ffdcbc"), 0)


def icon_shop(ctx, cx, cy):
    rrect(ctx, cx - 26, cy - 6, 52, 34, 4)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    rrect(ctx, cx - 8, cy + 6, 16, 22, 2)
    fill_stroke(ctx, hx("#b8743e"), 2)
    ctx.move_to(cx - 32, cy - 6)
    ctx.line_to(cx - 24, cy - 26)
    ctx.line_to(cx + 24, cy - 26)
    ctx.line_to(cx + 32, cy - 6)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8463a"), 2.5)
    ctx.save()
    ctx.move_to(cx - 32, cy - 6)
    ctx.line_to(cx - 24, cy - 26)
    ctx.line_to(cx + 24, cy - 26)
    ctx.line_to(cx + 32, cy - 6)
    ctx.close_path()
    ctx.clip()
    for k in range(-3, 4, 2):
        ctx.move_to(cx + k * 8 - 4, cy - 26)
        ctx.line_to(cx + k * 9.5 - 4, cy - 6)
        ctx.line_to(cx + k * 9.5 + 5, cy - 6)
        ctx.line_to(cx + k * 8 + 4, cy - 26)
        ctx.close_path()
    src(ctx, (1, 1, 1))
    ctx.fill()
    ctx.restore()
    ctx.move_to(cx - 32, cy - 6)
    ctx.line_to(cx - 24, cy - 26)
    ctx.line_to(cx + 24, cy - 26)
    ctx.line_to(cx + 32, cy - 6)
    ctx.close_path()
    fill_stroke(ctx, None, 2.5)
    for s in (-1, 1):
        circle(ctx, cx + s * 30 + 6, cy + 24, 8)
        fill_stroke(ctx, hx("#ffc62a"), 2)


def icon_power(ctx, cx, cy):
    bread.draw_bread(ctx, 0, cx - 2, cy + 8, 24, 2.0)
    # a hammer striking
    ctx.save()
    ctx.translate(cx + 18, cy - 16)
    ctx.rotate(-0.7)
    rrect(ctx, -3.5, -2, 7, 30, 3)
    fill_stroke(ctx, hx("#b8743e"), 2.2)
    rrect(ctx, -14, -12, 28, 14, 4)
    fill_stroke(ctx, hx("#9aa6b4"), 2.2)
    ctx.restore()
    for (x, y, r) in ((cx - 26, cy - 18, 8), (cx - 10, cy - 30, 6), (cx + 30, cy + 18, 6)):
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, hx("#fff27a"), 1.5)


def icon_new(ctx, cx, cy):
    bread.draw_bread(ctx, 0, cx - 2, cy + 4, 26, 2.1)
    star(ctx, cx + 18, cy - 20, 16, 8, 8, rot=0.2)
    fill_stroke(ctx, hx("#ffd23a"), 2)
    text(ctx, "N", cx + 18, cy - 20, 14, fill=hx("#e8283a"), outline=None)


def icon_shirt(ctx, cx, cy):
    ctx.move_to(cx, cy - 32)
    ctx.curve_to(cx - 6, cy - 40, cx + 6, cy - 42, cx + 6, cy - 34)
    src(ctx, OUT)
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx, cy - 30)
    ctx.line_to(cx - 32, cy - 14)
    ctx.line_to(cx + 32, cy - 14)
    ctx.close_path()
    fill_stroke(ctx, None, 3)
    ctx.move_to(cx - 14, cy - 18)
    ctx.line_to(cx - 30, cy - 10)
    ctx.line_to(cx - 24, cy + 2)
    ctx.line_to(cx - 16, cy - 2)
    ctx.line_to(cx - 16, cy + 28)
    ctx.line_to(cx + 16, cy + 28)
    ctx.line_to(cx + 16, cy - 2)
    ctx.line_to(cx + 24, cy + 2)
    ctx.line_to(cx + 30, cy - 10)
    ctx.line_to(cx + 14, cy - 18)
    ctx.curve_to(cx + 8, cy - 10, cx - 8, cy - 10, cx - 14, cy - 18)
    ctx.close_path()
    fill_stroke(ctx, hx("#ff8ab4"), 2.5)
    ctx.save()
    ctx.translate(cx, cy + 8)
    ctx.scale(9, 9)
    bread.body_path(ctx)
    ctx.restore()
    fill_stroke(ctx, hx("#ffd23a"), 1.5)


def icon_picture(ctx, cx, cy):
    rrect(ctx, cx - 32, cy - 26, 64, 52, 5)
    fill_stroke(ctx, hx("#c8884a"), 2.5)
    rrect(ctx, cx - 25, cy - 19, 50, 38, 2)
    fill_stroke(ctx, hx("#9ad8ff"), 2)
    ctx.save()
    rrect(ctx, cx - 25, cy - 19, 50, 38, 2)
    ctx.clip()
    ctx.move_to(cx - 30, cy + 20)
    ctx.line_to(cx - 10, cy - 4)
    ctx.line_to(cx + 4, cy + 8)
    ctx.line_to(cx + 14, cy - 2)
    ctx.line_to(cx + 30, cy + 20)
    ctx.close_path()
    fill_stroke(ctx, hx("#5ab84a"), 2)
    circle(ctx, cx + 14, cy - 10, 5)
    fill_stroke(ctx, hx("#ffd23a"), 1.5)
    ctx.restore()


def icon_trophy(ctx, cx, cy):
    for s in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(cx + s * 20, cy - 12, 9, 0, 2 * math.pi)
    src(ctx, OUT)
    ctx.set_line_width(8)
    ctx.stroke()
    for s in (-1, 1):
        ctx.new_sub_path()
        ctx.arc(cx + s * 20, cy - 12, 9, 0, 2 * math.pi)
    src(ctx, hx("#ffc62a"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(cx - 22, cy - 28)
    ctx.line_to(cx + 22, cy - 28)
    ctx.curve_to(cx + 22, cy + 2, cx + 10, cy + 8, cx, cy + 8)
    ctx.curve_to(cx - 10, cy + 8, cx - 22, cy + 2, cx - 22, cy - 28)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffc62a"), 2.5)
    rrect(ctx, cx - 5, cy + 6, 10, 12, 2)
    fill_stroke(ctx, hx("#e8a010"), 2)
    rrect(ctx, cx - 18, cy + 18, 36, 10, 3)
    fill_stroke(ctx, hx("#b8743e"), 2.5)
    star(ctx, cx, cy - 12, 9, 4, 5)
    fill_stroke(ctx, hx("#fff6b0"), 1.5)


def icon_chart(ctx, cx, cy):
    rrect(ctx, cx - 30, cy - 28, 60, 56, 6)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    for k, (h, col) in enumerate(((16, hx("#3a8ae8")), (28, hx("#3ec85a")), (40, hx("#ff8a2a")))):
        rrect(ctx, cx - 22 + k * 16, cy + 20 - h, 12, h, 2)
        fill_stroke(ctx, col, 2)


def icon_sound(ctx, cx, cy):
    ctx.move_to(cx - 28, cy - 10)
    ctx.line_to(cx - 16, cy - 10)
    ctx.line_to(cx, cy - 24)
    ctx.line_to(cx, cy + 24)
    ctx.line_to(cx - 16, cy + 10)
    ctx.line_to(cx - 28, cy + 10)
    ctx.close_path()
    fill_stroke(ctx, hx("#9aa8bc"), 2.5)
    for r in (10, 20):
        ctx.new_sub_path()
        ctx.arc(cx + 4, cy, r, -0.8, 0.8)
    src(ctx, OUT)
    ctx.set_line_width(3.5)
    ctx.set_line_cap(1)
    ctx.stroke()
    # a note
    ctx.move_to(cx + 26, cy + 12)
    ctx.line_to(cx + 26, cy - 22)
    ctx.line_to(cx + 36, cy - 18)
    src(ctx, OUT)
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, cx + 22, cy + 13, 6, 4.5)
    fill_stroke(ctx, hx("#ff5a8a"), 2)


# The list buttons rest with their centre at x = 368, 112 units from the right edge of the canvas:
# the body sits left of the sprite's centre and ends at 102 right of it, so that the button, its
# outline and its text stay inside the canvas with a margin of 10.
OPTION_LEFT, OPTION_RIGHT = 8, 220


def option_button(face, icon, lines, size=30):
    def draw(ctx, i):
        pressable(ctx, OPTION_LEFT, 6, OPTION_RIGHT - OPTION_LEFT, 126, 26, face, lw=3.5, lip=9)
        circle(ctx, 60, 64, 40)
        fill_stroke(ctx, hx("#fff6e2"), 3)
        circle(ctx, 60, 64, 34)
        fill_stroke(ctx, None, 1.5, lighter(face, 0.2))
        icon(ctx, 60, 64)
        n = len(lines)
        for k, s in enumerate(lines):
            text(ctx, s, 160, 64 + (k - (n - 1) / 2) * size * 1.12, size, fill=(1, 1, 1),
                 outline=darker(face, 0.45), ow=size * 0.16, max_w=100)
    return draw


def frames_of(buttons):
    def draw(ctx, i):
        buttons[i](ctx, i)
    return draw


MN = [option_button(hx("#ff8a2a"), icon_arrow_up, ["업그레이드", "상점"], 25),
      option_button(hx("#9a5ae8"), icon_gift, ["특별상점"], 28),
      option_button(hx("#3eb86a"), icon_book, ["도감"], 34),
      option_button(hx("#3a8ae8"), icon_gear, ["설정"], 34)]

SH = [option_button(hx("#f4a020"), icon_new, ["새로운", "붕어빵"], 28),
      option_button(hx("#ff5a6a"), icon_megaphone, ["가게 홍보"], 28),
      option_button(hx("#22b0a8"), icon_auto, ["자동클릭"], 28),
      option_button(hx("#c8603a"), icon_shop, ["체인점"], 30),
      option_button(hx("#d8304a"), icon_power, ["붕어빵", "강화"], 28)]

# ---- upgrade sheet and buy button ------------------------------------------------------

PAPER_W, PAPER_H = 400, 540
SLOT = (76, 423, 216, 92)  # where the buy button stands: centre (184, 469) = origin + (-16, +199)


def draw_paper(ctx, i):
    # shadow, paper, border
    rrect(ctx, 10, 14, PAPER_W - 16, PAPER_H - 18, 26)
    src(ctx, (0.3, 0.15, 0.05), 0.25)
    ctx.fill()
    rrect(ctx, 6, 6, PAPER_W - 16, PAPER_H - 16, 26)
    fill_stroke(ctx, hx("#fffaf0"), 4)
    rrect(ctx, 16, 16, PAPER_W - 36, PAPER_H - 36, 18)
    fill_stroke(ctx, None, 2, hx("#e8c898"))
    # faint ruled lines for the description
    for y in range(150, 410, 27):
        ctx.move_to(40, y)
        ctx.line_to(PAPER_W - 50, y)
    src(ctx, hx("#f0e0c4"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    # title ribbon (the title is drawn at sheet y - 210: row 60)
    for s in (-1, 1):
        x = 196 + s * 168
        ctx.move_to(x, 54)
        ctx.line_to(x + s * 26, 54)
        ctx.line_to(x + s * 16, 72)
        ctx.line_to(x + s * 26, 90)
        ctx.line_to(x, 90)
        ctx.close_path()
        fill_stroke(ctx, hx("#e8903a"), 3)
    rrect(ctx, 40, 46, 312, 48, 12)
    fill_stroke(ctx, hx("#ffd08a"), 3)
    ctx.move_to(52, 52)
    ctx.line_to(340, 52)
    src(ctx, (1, 1, 1), 0.6)
    ctx.set_line_width(3)
    ctx.stroke()
    # little fish doodles in the corners
    for (x, y, r) in ((44, 24, 0.0), (354, 24, 3.14), (40, 508, 0.3), (356, 508, 2.8)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(r)
        ctx.scale(11, 11)
        bread.body_path(ctx)
        ctx.restore()
        src(ctx, hx("#f4c88a"))
        ctx.fill()
    # the tray the buy button stands on
    x, y, w, h = SLOT
    rrect(ctx, x, y, w, h, 22)
    fill_stroke(ctx, hx("#f4e2c0"), 0)
    rrect(ctx, x, y, w, h, 22)
    ctx.set_dash([7, 6])
    fill_stroke(ctx, None, 2.5, hx("#c8a068"))
    ctx.set_dash([])
    # a stamp beside the tray
    cx, cy = 340, 469
    circle(ctx, cx, cy, 30)
    fill_stroke(ctx, None, 3, hx("#e8463a"))
    circle(ctx, cx, cy, 24)
    fill_stroke(ctx, None, 1.5, hx("#e8463a"))
    text(ctx, "맛있는", cx, cy - 7, 11, fill=hx("#e8463a"), outline=None)
    text(ctx, "붕어빵", cx, cy + 8, 11, fill=hx("#e8463a"), outline=None)


def draw_ok(ctx, i):
    face = hx("#4cc04a")
    pressable(ctx, 6, 4, 188, 70, 26, face, lw=3.5, lip=8)
    from field import coin
    coin(ctx, 40, 35, 18)
    text(ctx, "구매하기", 118, 35, 30, fill=(1, 1, 1), outline=hx("#1e6a1e"), ow=5)


# ---- popup glow and pictures -----------------------------------------------------------

def draw_pop(ctx, i):
    cx = cy = 230
    for k in range(16):
        a = k * math.pi / 8
        long_ray = k % 2 == 0
        r = 228 if long_ray else 170
        w = 0.13 if long_ray else 0.09
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a - w, a + w)
        ctx.close_path()
        ctx.set_source(rad_grad(cx, cy, 20, r, [(0, (1, 0.85, 0.4, 0.9)), (0.6, (1, 0.7, 0.25, 0.45)),
                                                (1, (1, 0.6, 0.2, 0))]))
        ctx.fill()
    circle(ctx, cx, cy, 150)
    ctx.set_source(rad_grad(cx, cy, 0, 150, [(0, (1, 0.95, 0.7, 0.85)), (0.5, (1, 0.8, 0.4, 0.4)),
                                             (1, (1, 0.7, 0.3, 0))]))
    ctx.fill()


def gift_box(ctx, cx, cy, open_=False):
    body = hx("#ff6aa8")
    rib = hx("#ffd23a")
    rrect(ctx, cx - 70, cy - 20, 140, 100, 10)
    fill_stroke(ctx, body, 4)
    ctx.rectangle(cx - 14, cy - 20, 28, 100)
    fill_stroke(ctx, rib, 3)
    if not open_:
        rrect(ctx, cx - 82, cy - 50, 164, 36, 8)
        fill_stroke(ctx, lighter(body, 0.2), 4)
        ctx.rectangle(cx - 14, cy - 50, 28, 36)
        fill_stroke(ctx, rib, 3)
        for s in (-1, 1):
            ctx.move_to(cx, cy - 50)
            ctx.curve_to(cx + s * 10, cy - 100, cx + s * 60, cy - 92, cx + s * 40, cy - 52)
            ctx.close_path()
            fill_stroke(ctx, rib, 4)
        circle(ctx, cx, cy - 52, 10)
        fill_stroke(ctx, rib, 3)
        text(ctx, "?", cx + 44, cy + 34, 36, fill=(1, 1, 1), outline=darker(body, 0.4), ow=5)
    else:
        ellipse(ctx, cx, cy - 20, 70, 12)
        fill_stroke(ctx, darker(body, 0.35), 4)


def draw_skin_p(ctx, i):
    cx, cy = 200, 190
    if i == 1:
        # light pouring out of the open box
        ctx.move_to(cx - 66, cy + 20)
        ctx.line_to(cx - 130, cy - 170)
        ctx.line_to(cx + 130, cy - 170)
        ctx.line_to(cx + 66, cy + 20)
        ctx.close_path()
        ctx.set_source(lin_grad(0, cy + 20, 0, cy - 170, [(0, (1, 0.95, 0.6, 0.8)), (1, (1, 0.95, 0.6, 0))]))
        ctx.fill()
        # rays and confetti behind the opened box
        rng = random.Random(3)
        for k in range(24):
            x, y = rng.uniform(30, 370), rng.uniform(10, 260)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rng.uniform(0, 3))
            rrect(ctx, -6, -3, 12, 6, 2)
            ctx.restore()
            src(ctx, [hx("#ff5a5a"), hx("#ffd23a"), hx("#3aa8ff"), hx("#5ad04a"), hx("#b48cff")][k % 5])
            ctx.fill()
        # the new outfit rising from the box: a hanger with a shirt and a hat on top
        ctx.move_to(cx, cy - 144)
        ctx.curve_to(cx - 10, cy - 156, cx + 8, cy - 166, cx + 10, cy - 152)
        src(ctx, OUT)
        ctx.set_line_width(4)
        ctx.stroke()
        ctx.move_to(cx, cy - 142)
        ctx.line_to(cx - 60, cy - 112)
        ctx.line_to(cx + 60, cy - 112)
        ctx.close_path()
        fill_stroke(ctx, None, 4)
        ctx.save()
        ctx.translate(cx, cy - 60)
        ctx.scale(1.9, 1.9)
        ctx.move_to(-14, -26)
        ctx.line_to(-30, -18)
        ctx.line_to(-24, -6)
        ctx.line_to(-16, -10)
        ctx.line_to(-16, 22)
        ctx.line_to(16, 22)
        ctx.line_to(16, -10)
        ctx.line_to(24, -6)
        ctx.line_to(30, -18)
        ctx.line_to(14, -26)
        ctx.curve_to(8, -18, -8, -18, -14, -26)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, hx("#5ab8ff"), 4)
        ctx.save()
        ctx.translate(cx, cy - 50)
        ctx.scale(16, 16)
        bread.body_path(ctx)
        ctx.restore()
        fill_stroke(ctx, hx("#ffd23a"), 2.5)
        gift_box(ctx, cx, cy + 40, open_=True)
        for (x, y, r) in ((70, 80, 16), (330, 120, 12), (300, 40, 9), (96, 200, 10)):
            sparkle4(ctx, x, y, r)
            fill_stroke(ctx, hx("#fff6b0"), 2)
    else:
        gift_box(ctx, cx, cy + 30, open_=False)
    # a plate for the announcement text, drawn at popup y + 136 (row 346)
    rrect(ctx, 10, 324, 380, 88, 24)
    fill_stroke(ctx, hx("#fffaf0"), 4)
    rrect(ctx, 18, 332, 364, 72, 18)
    fill_stroke(ctx, None, 2, hx("#ffc0d8"))


def draw_breadshop_p(ctx, i):
    # an open bankbook: the payout is written into its white field at popup y + 96 (row 246)
    cover = hx("#2a7ae0")
    rrect(ctx, 6, 16, 328, 280, 22)
    fill_stroke(ctx, cover, 4)
    rrect(ctx, 18, 26, 304, 262, 14)
    fill_stroke(ctx, hx("#fffaf0"), 3)
    for x in (30, 310):
        for y in range(44, 280, 26):
            circle(ctx, x, y, 3)
    src(ctx, hx("#c8d8f0"))
    ctx.fill()
    # header ribbon
    rrect(ctx, 40, 36, 260, 44, 14)
    fill_stroke(ctx, hx("#ffd23a"), 3)
    text(ctx, "체인점 수익", 170, 58, 26, fill=hx("#6a3418"), outline=None)
    # three little shops with coins
    from field import coin
    for k, x in enumerate((80, 170, 260)):
        rrect(ctx, x - 26, 118, 52, 40, 4)
        fill_stroke(ctx, hx("#fff0d8"), 2.5)
        ctx.move_to(x - 32, 118)
        ctx.line_to(x - 24, 98)
        ctx.line_to(x + 24, 98)
        ctx.line_to(x + 32, 118)
        ctx.close_path()
        fill_stroke(ctx, [hx("#e8463a"), hx("#3eb86a"), hx("#ff8a2a")][k], 2.5)
        rrect(ctx, x - 8, 134, 16, 24, 2)
        fill_stroke(ctx, hx("#b8743e"), 2)
        coin(ctx, x + 22, 170, 12)
    for y in (196, 214):
        ctx.move_to(36, y)
        ctx.line_to(304, y)
    src(ctx, hx("#d8e4f4"))
    ctx.set_line_width(2)
    ctx.stroke()
    # the amount field
    rrect(ctx, 34, 230, 272, 58, 14)
    fill_stroke(ctx, hx("#ffffff"), 3)
    rrect(ctx, 34, 230, 272, 58, 14)
    fill_stroke(ctx, None, 1.5, hx("#9ac0f0"))
    for (x, y, r) in ((22, 24, 12), (322, 40, 10), (316, 280, 9)):
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, hx("#fff6b0"), 2)


# The new-bread popup's card: it stands behind the popup's three lines (the name at y 470, the
# description from 520, the income line at 640), so that they read over any field, dimmed or not.
POP_CARD_W, POP_CARD_H = 448, 236
POP_CARD_Y = 567  # its centre on the canvas


def draw_pop_card(ctx, i):
    w, h = POP_CARD_W, POP_CARD_H
    rrect(ctx, 6, 10, w - 10, h - 12, 26)
    src(ctx, (0.25, 0.12, 0.04), 0.3)
    ctx.fill()
    rrect(ctx, 4, 4, w - 10, h - 12, 26)
    fill_stroke(ctx, hx("#fffaf0"), 4)
    rrect(ctx, 13, 13, w - 28, h - 30, 19)
    fill_stroke(ctx, None, 2, hx("#f2c98a"))
    # a ribbon under the name and a soft band under the income line
    rrect(ctx, 70, 16, w - 150, 36, 14)
    src(ctx, hx("#ffe2a8"), 0.85)
    ctx.fill()
    rrect(ctx, 40, 182, w - 90, 34, 14)
    src(ctx, hx("#ffeccc"), 0.9)
    ctx.fill()


# The strengthening result writes its roll at the canvas's top-left corner: a small tag there.
def draw_roll_card(ctx, i):
    rrect(ctx, -20, -20, 84, 58, 14)
    fill_stroke(ctx, hx("#fffaf0"), 3)


def draw_up_p(ctx, i):
    sparkle4(ctx, 12, 12, 11, 0.3)
    fill_stroke(ctx, hx("#ffe45a"), 1.4)
    sparkle4(ctx, 12, 12, 5, 0.35)
    src(ctx, (1, 1, 1))
    ctx.fill()


def sprites():
    return [
        Sprite("spr_blur", 1, 480, 850, draw_blur, scale=1, origin="topleft", mask="full"),
        Sprite("spr_menu", 1, 220, 132, draw_menu, scale=2),
        Sprite("spr_buy_ok", 1, 44, 44, draw_buy_ok, scale=2),
        Sprite("spr_mn_bread", 4, 240, 136, frames_of(MN), scale=2),
        Sprite("spr_sh_bread", 5, 240, 136, frames_of(SH), scale=2),
        Sprite("spr_paper", 1, PAPER_W, PAPER_H, draw_paper, scale=2),
        Sprite("spr_ok", 1, 200, 76, draw_ok, scale=2),
        Sprite("spr_pop", 1, 460, 460, draw_pop, scale=1),
        Sprite("spr_skin_p", 2, 400, 420, draw_skin_p, scale=2),
        Sprite("spr_breadshop_p", 1, 340, 300, draw_breadshop_p, scale=2),
        Sprite("spr_up_p", 1, 24, 24, draw_up_p, scale=2),
        Sprite("spr_pop_card", 1, POP_CARD_W, POP_CARD_H, draw_pop_card, scale=2),
        Sprite("spr_roll_card", 1, 64, 38, draw_roll_card, scale=2, origin="topleft"),
    ]


def backend_sprites():
    """What the platform layer draws itself, listed after the game's own sprites."""
    return [Sprite("spr_back_button", 2, 76, 44, draw_back_button, scale=2)]
