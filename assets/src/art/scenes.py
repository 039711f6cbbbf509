"""The five stall scenes: backgrounds `spr_back` and the stall frames `spr_q`.

Every frame of `spr_q` shares one silhouette, because the collision mask is the union of all
frames: the awning (y 54-150), two posts (x 6-36 and 444-474, down to the counter) and the
counter (y 546-740). Thrown breads start at about (316, 500) and rise at most 256 units, so
they meet the posts and, on their way down, the counter top; they never reach the awning.
Frame order: 0 winter street, 1 night market, 2 park, 3 beach, 4 space.
"""
import math
import random

from lib import (OUT, circle, darker, ellipse, fill_stroke, heart, hx, leaf, lighter, lin_grad,
                 mix, rad_grad, rrect, sparkle4, src, star, text, union_outline)
from sprite import Sprite
import bread

W, H = 480, 850
AWN_TOP, AWN_BOT = 54, 150
POST_L, POST_R, POST_W = 6, 444, 30
POST_TOP, POST_BOT = 120, 560
CNT_TOP, CNT_FACE, CNT_BOT = 546, 572, 740


# ---- the shared silhouette -------------------------------------------------------------

def awning_path(ctx):
    n = 12
    w = W / n
    ctx.move_to(-4, AWN_TOP + 14)
    ctx.curve_to(-4, AWN_TOP, 4, AWN_TOP, 20, AWN_TOP)
    ctx.line_to(W - 20, AWN_TOP)
    ctx.curve_to(W + 4 - 8, AWN_TOP, W + 4, AWN_TOP, W + 4, AWN_TOP + 14)
    ctx.line_to(W + 4, AWN_BOT - 18)
    for i in range(n):
        x1 = W - i * w
        x0 = x1 - w
        ctx.curve_to(x1, AWN_BOT + 2, x0, AWN_BOT + 2, x0, AWN_BOT - 18)
    ctx.line_to(-4, AWN_TOP + 14)
    ctx.close_path()


def post_path(ctx, x):
    rrect(ctx, x, POST_TOP, POST_W, POST_BOT - POST_TOP, 8)


def counter_path(ctx):
    rrect(ctx, -6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP, 10)


class Theme:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def stripes(ctx, cols, width, y0, y1, slant=0.0):
    n = int(W / width) + 4
    for i in range(-2, n):
        x = i * width
        ctx.move_to(x, y0)
        ctx.line_to(x + width, y0)
        ctx.line_to(x + width + slant, y1)
        ctx.line_to(x + slant, y1)
        ctx.close_path()
        src(ctx, cols[i % len(cols)])
        ctx.fill()


def draw_awning(ctx, t):
    ctx.save()
    awning_path(ctx)
    ctx.clip()
    t.awning(ctx)
    # shade under the roof edge and a highlight along the top
    ctx.set_source(lin_grad(0, AWN_TOP, 0, AWN_BOT, [(0, (1, 1, 1, 0.25)), (0.2, (1, 1, 1, 0.0)),
                                                    (0.75, (0, 0, 0, 0.0)), (1, (0, 0, 0, 0.18))]))
    ctx.paint()
    ctx.restore()
    awning_path(ctx)
    fill_stroke(ctx, None, 3.5)
    ctx.move_to(0, AWN_TOP + 22)
    ctx.line_to(W, AWN_TOP + 22)
    src(ctx, OUT, 0.5)
    ctx.set_line_width(2)
    ctx.stroke()


def draw_post(ctx, t, x):
    ctx.save()
    post_path(ctx, x)
    ctx.clip()
    t.post(ctx, x)
    ctx.rectangle(x + POST_W - 9, POST_TOP, 9, POST_BOT - POST_TOP)
    src(ctx, (0, 0, 0), 0.16)
    ctx.fill()
    ctx.rectangle(x + 4, POST_TOP, 5, POST_BOT - POST_TOP)
    src(ctx, (1, 1, 1), 0.22)
    ctx.fill()
    ctx.restore()
    post_path(ctx, x)
    fill_stroke(ctx, None, 3.5)


def draw_counter(ctx, t):
    ctx.save()
    counter_path(ctx)
    ctx.clip()
    t.counter(ctx)
    # the top face is lit, the lower front falls into shade
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_FACE - CNT_TOP)
    src(ctx, (1, 1, 1), 0.18)
    ctx.fill()
    ctx.set_source(lin_grad(0, CNT_FACE, 0, CNT_BOT, [(0, (0, 0, 0, 0.14)), (0.08, (0, 0, 0, 0)),
                                                     (0.8, (0, 0, 0, 0)), (1, (0, 0, 0, 0.2))]))
    ctx.rectangle(-6, CNT_FACE, W + 12, CNT_BOT - CNT_FACE)
    ctx.fill()
    ctx.restore()
    ctx.move_to(-6, CNT_FACE)
    ctx.line_to(W + 6, CNT_FACE)
    src(ctx, OUT)
    ctx.set_line_width(3)
    ctx.stroke()
    counter_path(ctx)
    fill_stroke(ctx, None, 3.5)


def sign(ctx, x, y, w, h, face, lines, txt=hx("#ffffff"), size=20, outline=None, rot=0.0):
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.rotate(rot)
    rrect(ctx, -w / 2, -h / 2, w, h, 10)
    fill_stroke(ctx, face, 3)
    n = len(lines)
    for k, s in enumerate(lines):
        text(ctx, s, 0, (k - (n - 1) / 2) * size * 1.25, size, fill=txt, outline=outline,
             ow=size * 0.12, max_w=w - 14)
    ctx.restore()


def draw_stall(ctx, i):
    t = THEMES[i]
    draw_post(ctx, t, POST_L)
    draw_post(ctx, t, POST_R)
    draw_awning(ctx, t)
    draw_counter(ctx, t)


# ---- themes: the stall's own look ------------------------------------------------------

def winter_awning(ctx):
    stripes(ctx, [hx("#e8463a"), hx("#fff4dc")], 40, AWN_TOP, AWN_BOT + 4)
    ctx.rectangle(0, AWN_TOP, W, 22)
    src(ctx, hx("#c8302a"))
    ctx.fill()
    # snow on the roof
    ctx.move_to(-4, AWN_TOP - 2)
    ctx.line_to(W + 4, AWN_TOP - 2)
    ctx.line_to(W + 4, AWN_TOP + 12)
    for k in range(16):
        x = W - (k + 1) * 30
        ctx.curve_to(x + 22, AWN_TOP + 24, x + 8, AWN_TOP + 22, x, AWN_TOP + 12 + (k % 3) * 3)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffffff"), 2, hx("#a8c0e0"))
    text(ctx, "붕어빵", 240, 110, 34, fill=hx("#fff4dc"), outline=hx("#8a1a12"), ow=5)


def winter_post(ctx, x):
    ctx.rectangle(x, 0, POST_W, H)
    src(ctx, hx("#9a5a30"))
    ctx.fill()
    for y in range(POST_TOP, POST_BOT, 46):
        ctx.move_to(x + 8, y + 10)
        ctx.curve_to(x + 14, y + 20, x + 10, y + 30, x + 16, y + 40)
    src(ctx, hx("#7a4220"))
    ctx.set_line_width(2)
    ctx.stroke()
    # a wrapped string of warm bulbs
    for k, y in enumerate(range(POST_TOP + 30, POST_BOT - 20, 44)):
        circle(ctx, x + POST_W / 2, y, 6)
        fill_stroke(ctx, [hx("#ffd23a"), hx("#ff6a4a"), hx("#7ad0ff")][k % 3], 2)


def winter_counter(ctx):
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP)
    src(ctx, hx("#b8743e"))
    ctx.fill()
    for y in range(CNT_FACE + 28, CNT_BOT, 30):
        ctx.move_to(-6, y)
        ctx.line_to(W + 6, y)
    src(ctx, hx("#8a5228"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for (x, y) in ((60, 600), (420, 640), (300, 700), (120, 690)):
        ellipse(ctx, x, y, 10, 4)
        src(ctx, hx("#8a5228"))
        ctx.fill()
    # snow along the top face
    ctx.move_to(-6, CNT_TOP)
    ctx.line_to(W + 6, CNT_TOP)
    ctx.line_to(W + 6, CNT_TOP + 12)
    for k in range(12):
        x = W - (k + 1) * 40
        ctx.curve_to(x + 30, CNT_TOP + 24, x + 10, CNT_TOP + 20, x, CNT_TOP + 12 + (k % 2) * 4)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffffff"), 2, hx("#a8c0e0"))
    sign(ctx, 16, 596, 104, 88, hx("#3a4a3e"), ["3개", "2000원"], size=20)
    sign(ctx, 362, 600, 104, 80, hx("#fff4dc"), ["따끈", "따끈!"], txt=hx("#d8302a"), size=22)


def night_awning(ctx):
    ctx.rectangle(0, 0, W, H)
    src(ctx, hx("#f07a22"))
    ctx.fill()
    for k in range(0, W, 60):
        ctx.move_to(k + 30, AWN_TOP + 22)
        ctx.curve_to(k + 26, AWN_TOP + 60, k + 34, AWN_TOP + 80, k + 30, AWN_BOT)
    src(ctx, hx("#c85a12"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(0, AWN_TOP, W, 22)
    src(ctx, hx("#b8202a"))
    ctx.fill()
    # a string of bulbs along the edge
    for k in range(12):
        x = 20 + k * 40
        circle(ctx, x, AWN_BOT - 26, 7)
        ctx.set_source(rad_grad(x, AWN_BOT - 26, 1, 7, [(0, hx("#fffbe0")), (1, hx("#ffd23a"))]))
        ctx.fill_preserve()
        src(ctx, OUT)
        ctx.set_line_width(2)
        ctx.stroke()
    text(ctx, "포장마차", 240, 100, 30, fill=hx("#fff4dc"), outline=hx("#7a1a0a"), ow=5)


def night_post(ctx, x):
    ctx.rectangle(x, 0, POST_W, H)
    src(ctx, hx("#8a94a0"))
    ctx.fill()
    for y in range(POST_TOP + 40, POST_BOT, 90):
        ctx.rectangle(x, y, POST_W, 8)
        src(ctx, hx("#5a646e"))
        ctx.fill()
    # a hanging red lantern tied to the post
    ly = 300
    rrect(ctx, x + 2, ly, POST_W - 4, 40, 12)
    fill_stroke(ctx, hx("#e8283a"), 2.5)
    ctx.move_to(x + 4, ly + 20)
    ctx.line_to(x + POST_W - 4, ly + 20)
    src(ctx, hx("#ffd23a"))
    ctx.set_line_width(2)
    ctx.stroke()


def night_counter(ctx):
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP)
    src(ctx, hx("#c8d0d8"))
    ctx.fill()
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_FACE - CNT_TOP)
    src(ctx, hx("#e8eef4"))
    ctx.fill()
    for x in range(10, W, 40):
        ctx.move_to(x, CNT_FACE)
        ctx.line_to(x + 20, CNT_BOT)
    src(ctx, (1, 1, 1), 0.3)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.rectangle(-6, CNT_BOT - 40, W + 12, 40)
    src(ctx, hx("#b8202a"))
    ctx.fill()
    sign(ctx, 14, 590, 110, 92, hx("#b8202a"), ["야시장", "OPEN"], txt=hx("#ffe14a"), size=22)
    # a small pile of breads on a plate, right side
    ellipse(ctx, 414, 660, 50, 12)
    fill_stroke(ctx, hx("#ffffff"), 2.5)
    for (x, y, r) in ((392, 648, 0.2), (430, 650, -0.15), (412, 632, 0.05)):
        bread.draw_bread(ctx, 0, x, y, 22, 1.8, rot=r)


def park_awning(ctx):
    stripes(ctx, [hx("#5ab84a"), hx("#fbfff0")], 40, AWN_TOP, AWN_BOT + 4)
    ctx.rectangle(0, AWN_TOP, W, 22)
    src(ctx, hx("#3e9a3a"))
    ctx.fill()
    for k in range(9):
        x = 26 + k * 54
        leaf(ctx, x, AWN_TOP + 11, 0.4 if k % 2 else -0.3, 22, 7, hx("#8ad848"), 1.5)
    text(ctx, "붕어빵", 240, 110, 34, fill=hx("#ffffff"), outline=hx("#2a6a2a"), ow=5)


def park_post(ctx, x):
    ctx.rectangle(x, 0, POST_W, H)
    src(ctx, hx("#fff8ec"))
    ctx.fill()
    # ivy climbing up
    ctx.move_to(x + 15, POST_BOT)
    for y in range(POST_BOT, POST_TOP, -30):
        ctx.curve_to(x + 4, y - 10, x + 26, y - 20, x + 15, y - 30)
    src(ctx, hx("#4a8a2a"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    for k, y in enumerate(range(POST_BOT - 20, POST_TOP + 20, -36)):
        s = -1 if k % 2 else 1
        leaf(ctx, x + 15, y, -math.pi / 2 + s * 0.9, 16, 6, hx("#5ab84a"), 1.5)
    circle(ctx, x + 15, 250, 7)
    fill_stroke(ctx, hx("#ff8ab4"), 2)
    circle(ctx, x + 15, 250, 2.5)
    src(ctx, hx("#ffd23a"))
    ctx.fill()


def park_counter(ctx):
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP)
    src(ctx, hx("#e8c48a"))
    ctx.fill()
    for x in range(0, W + 40, 40):
        ctx.move_to(x, CNT_FACE)
        ctx.line_to(x, CNT_BOT)
    src(ctx, hx("#c89a5a"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # flowers along the top face
    for k in range(16):
        x = 14 + k * 30
        col = [hx("#ff6a8a"), hx("#ffd23a"), hx("#ffffff"), hx("#b48cff")][k % 4]
        for a in range(5):
            ang = a * 2 * math.pi / 5
            circle(ctx, x + 5 * math.cos(ang), CNT_TOP + 12 + 5 * math.sin(ang), 4)
        fill_stroke(ctx, col, 1.5)
        circle(ctx, x, CNT_TOP + 12, 2.5)
        src(ctx, hx("#ffa82a"))
        ctx.fill()
    sign(ctx, 16, 596, 104, 84, hx("#ffffff"), ["공원", "맛집"], txt=hx("#3e9a3a"), size=22)
    sign(ctx, 362, 598, 104, 84, hx("#5ab84a"), ["오늘도", "맛있게"], txt=hx("#ffffff"), size=19)


def beach_awning(ctx):
    stripes(ctx, [hx("#2ab8d8"), hx("#ffffff")], 40, AWN_TOP, AWN_BOT + 4)
    ctx.rectangle(0, AWN_TOP, W, 22)
    src(ctx, hx("#1a8ab0"))
    ctx.fill()
    # straw fringe
    for x in range(0, W, 8):
        ctx.move_to(x, AWN_BOT - 34)
        ctx.line_to(x + 4, AWN_BOT - 14)
    src(ctx, hx("#e8c060"))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.rectangle(0, AWN_BOT - 40, W, 8)
    src(ctx, hx("#c89a3a"))
    ctx.fill()
    text(ctx, "붕어빵", 240, 96, 32, fill=hx("#ffffff"), outline=hx("#0a5a7a"), ow=5)


def beach_post(ctx, x):
    ctx.rectangle(x, 0, POST_W, H)
    src(ctx, hx("#d8b860"))
    ctx.fill()
    for y in range(POST_TOP + 50, POST_BOT, 70):
        ctx.rectangle(x, y, POST_W, 5)
        src(ctx, hx("#9a7a2a"))
        ctx.fill()
        ctx.move_to(x + 10, y - 20)
        ctx.line_to(x + 10, y - 8)
        src(ctx, hx("#b8983a"))
        ctx.set_line_width(2)
        ctx.stroke()


def beach_counter(ctx):
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP)
    src(ctx, hx("#e8c878"))
    ctx.fill()
    for y in range(CNT_FACE, CNT_BOT, 16):
        for x in range(-8, W + 16, 32):
            off = 16 if (y // 16) % 2 else 0
            rrect(ctx, x + off, y + 2, 28, 12, 5)
    src(ctx, hx("#d8b060"))
    ctx.fill()
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_FACE - CNT_TOP)
    src(ctx, hx("#c89a4a"))
    ctx.fill()
    # a starfish and a shell
    star(ctx, 60, 640, 30, 14, 5)
    fill_stroke(ctx, hx("#ff8a5a"), 3)
    for (dx, dy) in ((0, -14), (12, -4), (8, 11), (-8, 11), (-12, -4)):
        circle(ctx, 60 + dx, 640 + dy, 2)
        src(ctx, hx("#ffd0a0"))
        ctx.fill()
    ctx.move_to(392, 680)
    ctx.curve_to(380, 620, 450, 620, 438, 680)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffd8e8"), 3)
    for k in range(5):
        ctx.move_to(415, 678)
        ctx.line_to(396 + k * 10, 636 + abs(k - 2) * 6)
    src(ctx, hx("#e8a0b8"))
    ctx.set_line_width(2)
    ctx.stroke()


def space_awning(ctx):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(lin_grad(0, AWN_TOP, 0, AWN_BOT, [(0, hx("#e8eef8")), (1, hx("#a8b4d0"))]))
    ctx.fill()
    for x in range(0, W, 80):
        ctx.move_to(x, AWN_TOP)
        ctx.line_to(x, AWN_BOT + 4)
    src(ctx, hx("#7a86a8"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(0, AWN_TOP, W, 22)
    src(ctx, hx("#5a4ab0"))
    ctx.fill()
    for k in range(12):
        x = 20 + k * 40
        circle(ctx, x, AWN_TOP + 11, 4)
        src(ctx, [hx("#5af0ff"), hx("#ff5ad0"), hx("#ffe14a")][k % 3])
        ctx.fill()
    for x in (60, 420):
        circle(ctx, x, 110, 16)
        fill_stroke(ctx, hx("#2a2a6a"), 3)
        circle(ctx, x - 4, 106, 5)
        src(ctx, (1, 1, 1), 0.7)
        ctx.fill()
    text(ctx, "우주 붕어빵", 240, 108, 30, fill=hx("#5af0ff"), outline=hx("#1a1a4a"), ow=5)


def space_post(ctx, x):
    ctx.rectangle(x, 0, POST_W, H)
    src(ctx, hx("#b8c0d8"))
    ctx.fill()
    for y in range(POST_TOP + 30, POST_BOT, 60):
        rrect(ctx, x + 6, y, POST_W - 12, 22, 5)
        fill_stroke(ctx, hx("#5af0ff"), 2)


def space_counter(ctx):
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_BOT - CNT_TOP)
    ctx.set_source(lin_grad(0, CNT_FACE, 0, CNT_BOT, [(0, hx("#9aa4c0")), (1, hx("#6a7494"))]))
    ctx.fill()
    ctx.rectangle(-6, CNT_TOP, W + 12, CNT_FACE - CNT_TOP)
    src(ctx, hx("#d8e0f0"))
    ctx.fill()
    for x in (0, 120, 360, 480):
        ctx.move_to(x, CNT_FACE)
        ctx.line_to(x, CNT_BOT)
    src(ctx, hx("#4a5474"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # a console screen and buttons
    rrect(ctx, 18, 596, 94, 66, 10)
    fill_stroke(ctx, hx("#102040"), 3)
    bread.draw_bread(ctx, 0, 65, 629, 26, 1.8)
    for k, col in enumerate((hx("#ff4a4a"), hx("#ffe14a"), hx("#5ad04a"))):
        circle(ctx, 34 + k * 30, 690, 9)
        fill_stroke(ctx, col, 2.5)
    for k in range(3):
        rrect(ctx, 376, 600 + k * 30, 84, 18, 9)
        fill_stroke(ctx, [hx("#5af0ff"), hx("#ff5ad0"), hx("#b48cff")][k], 2.5)


THEMES = [
    Theme(awning=winter_awning, post=winter_post, counter=winter_counter),
    Theme(awning=night_awning, post=night_post, counter=night_counter),
    Theme(awning=park_awning, post=park_post, counter=park_counter),
    Theme(awning=beach_awning, post=beach_post, counter=beach_counter),
    Theme(awning=space_awning, post=space_post, counter=space_counter),
]


# ---- backgrounds -----------------------------------------------------------------------

def sky(ctx, stops, y1=H):
    ctx.set_source(lin_grad(0, 0, 0, y1, stops))
    ctx.paint()


def ground(ctx, y, col_top, col_bot):
    ctx.rectangle(0, y, W, H - y)
    ctx.set_source(lin_grad(0, y, 0, H, [(0, col_top), (1, col_bot)]))
    ctx.fill()


def cart_shadow(ctx):
    ellipse(ctx, 240, 500, 118, 14)
    src(ctx, (0, 0, 0), 0.18)
    ctx.fill()


def walkway(ctx, col, line):
    ctx.rectangle(0, CNT_BOT - 6, W, H - CNT_BOT + 6)
    src(ctx, col)
    ctx.fill()
    ctx.move_to(0, CNT_BOT + 2)
    ctx.line_to(W, CNT_BOT + 2)
    src(ctx, line)
    ctx.set_line_width(3)
    ctx.stroke()


def building(ctx, x, y, w, h, col, win, roof=None, rng=None):
    rrect(ctx, x, y, w, h + 40, 4)
    fill_stroke(ctx, col, 2.5)
    for wy in range(int(y) + 14, int(y + h) - 10, 30):
        for wx in range(int(x) + 10, int(x + w) - 16, 24):
            lit = rng.random() < 0.7 if rng else True
            rrect(ctx, wx, wy, 14, 16, 2)
            src(ctx, win if lit else darker(col, 0.25))
            ctx.fill()
    if roof:
        ctx.move_to(x - 4, y + 4)
        ctx.curve_to(x + w * 0.3, y - 10, x + w * 0.7, y - 10, x + w + 4, y + 4)
        ctx.line_to(x + w + 4, y + 8)
        ctx.line_to(x - 4, y + 8)
        ctx.close_path()
        fill_stroke(ctx, roof, 2)


def back_winter(ctx):
    rng = random.Random(10)
    sky(ctx, [(0, hx("#2e3a7a")), (0.3, hx("#6a5aa8")), (0.5, hx("#e89ab0")), (0.58, hx("#ffd0a0"))])
    circle(ctx, 380, 90, 26)
    src(ctx, hx("#fff8e0"))
    ctx.fill()
    for (x, y, w, h, c) in ((30, 250, 90, 220, hx("#5a4a7a")), (110, 300, 80, 170, hx("#7a5a8a")),
                            (190, 230, 100, 240, hx("#4a4a7a")), (290, 280, 80, 190, hx("#6a5080")),
                            (368, 240, 90, 230, hx("#54487a"))):
        building(ctx, x, y, w, h, c, hx("#ffd27a"), roof=hx("#ffffff"), rng=rng)
    # a street lamp
    ctx.move_to(420, 470)
    ctx.line_to(420, 330)
    src(ctx, OUT)
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.move_to(420, 470)
    ctx.line_to(420, 330)
    src(ctx, hx("#3a3a5a"))
    ctx.set_line_width(4)
    ctx.stroke()
    circle(ctx, 420, 324, 40)
    ctx.set_source(rad_grad(420, 324, 2, 40, [(0, (1, 0.9, 0.6, 0.8)), (1, (1, 0.9, 0.6, 0))]))
    ctx.fill()
    circle(ctx, 420, 324, 12)
    fill_stroke(ctx, hx("#fff2b0"), 3)
    ground(ctx, 440, hx("#f4f8ff"), hx("#c8d8f0"))
    ctx.move_to(0, 440)
    ctx.curve_to(120, 426, 300, 452, 480, 436)
    ctx.line_to(480, 460)
    ctx.line_to(0, 460)
    ctx.close_path()
    src(ctx, hx("#ffffff"))
    ctx.fill()
    # a small snowman
    for (y, r) in ((450, 24), (418, 16)):
        circle(ctx, 80, y, r)
        fill_stroke(ctx, hx("#ffffff"), 3)
    for x in (75, 85):
        circle(ctx, x, 415, 2)
        src(ctx, OUT)
        ctx.fill()
    ctx.move_to(80, 421)
    ctx.line_to(92, 424)
    ctx.line_to(80, 425)
    ctx.close_path()
    fill_stroke(ctx, hx("#ff8a2a"), 1.5)
    rrect(ctx, 64, 430, 32, 7, 3)
    fill_stroke(ctx, hx("#e8463a"), 2)
    cart_shadow(ctx)
    walkway(ctx, hx("#dfe8f6"), hx("#a8b8d8"))
    for k in range(10):
        x = 30 + k * 48
        ellipse(ctx, x, 800 + (k % 2) * 16, 6, 3)
        src(ctx, hx("#b8c8e0"))
        ctx.fill()
    # snowfall
    for k in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        circle(ctx, x, y, rng.uniform(1.5, 3.5))
        src(ctx, (1, 1, 1), 0.85)
        ctx.fill()


def lantern(ctx, x, y, col, s=1.0):
    ctx.move_to(x, y - 16 * s)
    ctx.line_to(x, y - 10 * s)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    circle(ctx, x, y + 6 * s, 26 * s)
    ctx.set_source(rad_grad(x, y + 6 * s, 2, 26 * s, [(0, (1, 0.85, 0.4, 0.5)), (1, (1, 0.6, 0.2, 0))]))
    ctx.fill()
    ellipse(ctx, x, y + 6 * s, 13 * s, 16 * s)
    fill_stroke(ctx, col, 2.2)
    for dx in (-6, 0, 6):
        ctx.move_to(x + dx * s, y - 8 * s)
        ctx.curve_to(x + dx * 1.6 * s, y + 2 * s, x + dx * 1.6 * s, y + 10 * s, x + dx * s, y + 21 * s)
    src(ctx, darker(col, 0.3))
    ctx.set_line_width(1.4)
    ctx.stroke()
    rrect(ctx, x - 7 * s, y - 12 * s, 14 * s, 5 * s, 2)
    fill_stroke(ctx, hx("#3a2a2a"), 1.5)
    rrect(ctx, x - 7 * s, y + 20 * s, 14 * s, 5 * s, 2)
    fill_stroke(ctx, hx("#3a2a2a"), 1.5)


def back_night(ctx):
    rng = random.Random(11)
    sky(ctx, [(0, hx("#10143a")), (0.45, hx("#2a2260")), (0.55, hx("#5a2a5a"))])
    for k in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, 420)
        circle(ctx, x, y, rng.uniform(0.8, 2.2))
        src(ctx, (1, 1, 0.9), rng.uniform(0.5, 1))
        ctx.fill()
    circle(ctx, 110, 220, 30)
    fill_stroke(ctx, hx("#fff2b8"), 2.5)
    circle(ctx, 124, 212, 26)
    src(ctx, hx("#2a2260"))
    ctx.fill()
    # distant stalls with their glow
    for (x, w, c) in ((40, 110, hx("#e8463a")), (170, 120, hx("#3a8ae8")), (310, 130, hx("#f4b82a"))):
        rrect(ctx, x, 360, w, 90, 6)
        ctx.set_source(lin_grad(0, 360, 0, 450, [(0, hx("#ffd890")), (1, hx("#e8904a"))]))
        ctx.fill_preserve()
        src(ctx, OUT)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.move_to(x - 8, 372)
        ctx.line_to(x + w + 8, 372)
        ctx.line_to(x + w, 340)
        ctx.line_to(x, 340)
        ctx.close_path()
        fill_stroke(ctx, c, 2.5)
        for k in range(int(w // 22)):
            circle(ctx, x + 14 + k * 22, 420, 9)
            fill_stroke(ctx, hx("#3a2a4a"), 1.5)
    # string of lanterns across the street
    ctx.move_to(0, 170)
    ctx.curve_to(160, 240, 320, 240, 480, 170)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    for k in range(7):
        t = (k + 0.5) / 7
        x = t * W
        y = 170 + 4 * 52 * t * (1 - t) * 1.0 + 8
        lantern(ctx, x, y, [hx("#e8283a"), hx("#ffb02a")][k % 2], 0.9)
    ground(ctx, 450, hx("#6a3a3a"), hx("#3a2228"))
    for y in range(470, 850, 26):
        off = 20 if (y // 26) % 2 else 0
        for x in range(-40, W + 40, 40):
            rrect(ctx, x + off + 2, y, 36, 22, 3)
    src(ctx, (1, 1, 1), 0.06)
    ctx.fill()
    ctx.set_source(rad_grad(240, 500, 20, 260, [(0, (1, 0.75, 0.4, 0.35)), (1, (1, 0.7, 0.3, 0))]))
    ctx.paint()
    cart_shadow(ctx)
    walkway(ctx, hx("#4a2a30"), hx("#2a1418"))


def tree(ctx, x, y, r, crown, trunk=hx("#8a5a32"), blossoms=None, rng=None):
    rrect(ctx, x - 8, y - 10, 16, 70, 5)
    fill_stroke(ctx, trunk, 2.5)
    def crown_path():
        for (dx, dy, rr) in ((-r * 0.5, 0, r * 0.7), (r * 0.5, 0, r * 0.7), (0, -r * 0.5, r * 0.8)):
            circle(ctx, x + dx, y - 20 + dy, rr)
    union_outline(ctx, crown_path, crown, 2.5)
    circle(ctx, x - r * 0.2, y - 30 - r * 0.4, r * 0.35)
    src(ctx, lighter(crown, 0.25))
    ctx.fill()
    if blossoms and rng:
        for k in range(12):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0, r)
            circle(ctx, x + d * math.cos(a), y - 24 - r * 0.2 + d * math.sin(a) * 0.8, 3)
            src(ctx, blossoms)
            ctx.fill()


def cloud(ctx, x, y, s):
    def path():
        for (dx, dy, r) in ((-26, 4, 18), (0, -6, 24), (26, 4, 18), (0, 10, 18)):
            circle(ctx, x + dx * s, y + dy * s, r * s)
    union_outline(ctx, path, hx("#ffffff"), 2.5)


def back_park(ctx):
    rng = random.Random(12)
    sky(ctx, [(0, hx("#6ac4ff")), (0.5, hx("#d8f2ff"))])
    cloud(ctx, 130, 210, 1.1)
    cloud(ctx, 360, 250, 0.8)
    # hills
    ctx.move_to(0, 420)
    ctx.curve_to(120, 330, 260, 360, 320, 400)
    ctx.curve_to(380, 350, 450, 350, 480, 380)
    ctx.line_to(480, 470)
    ctx.line_to(0, 470)
    ctx.close_path()
    fill_stroke(ctx, hx("#8ad070"), 2.5)
    tree(ctx, 90, 400, 44, hx("#ffb0cc"), blossoms=hx("#ffffff"), rng=rng)
    tree(ctx, 400, 390, 50, hx("#5ab84a"))
    tree(ctx, 300, 420, 30, hx("#ffc0d8"), blossoms=hx("#ffffff"), rng=rng)
    ground(ctx, 450, hx("#9ad878"), hx("#6ab84a"))
    ctx.move_to(180, 850)
    ctx.curve_to(200, 650, 250, 560, 240, 450)
    ctx.line_to(300, 450)
    ctx.curve_to(320, 560, 360, 700, 360, 850)
    ctx.close_path()
    src(ctx, hx("#f0dca8"))
    ctx.fill()
    for (x, y) in ((60, 520), (420, 560), (100, 640), (430, 700)):
        for a in range(5):
            ang = a * 2 * math.pi / 5
            circle(ctx, x + 5 * math.cos(ang), y + 5 * math.sin(ang), 4)
        src(ctx, hx("#ffffff"))
        ctx.fill()
        circle(ctx, x, y, 2.5)
        src(ctx, hx("#ffd23a"))
        ctx.fill()
    cart_shadow(ctx)
    walkway(ctx, hx("#d8cdb8"), hx("#a89a80"))
    for x in range(0, W, 60):
        rrect(ctx, x + 4, 760, 52, 30, 8)
        rrect(ctx, x + 34, 800, 52, 30, 8)
    src(ctx, hx("#c8bca4"))
    ctx.fill()
    for k in range(16):
        x, y = rng.uniform(40, 440), rng.uniform(160, 540)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.uniform(0, 3))
        ellipse(ctx, 0, 0, 4, 2.5)
        ctx.restore()
        src(ctx, hx("#ffb0cc"))
        ctx.fill()


def back_beach(ctx):
    rng = random.Random(13)
    sky(ctx, [(0, hx("#4ab8f8")), (0.4, hx("#bfe8ff")), (0.46, hx("#ffe8c0"))])
    circle(ctx, 340, 300, 46)
    ctx.set_source(rad_grad(340, 300, 10, 90, [(0, (1, 0.95, 0.6, 1)), (1, (1, 0.9, 0.5, 0))]))
    ctx.paint()
    circle(ctx, 340, 300, 36)
    fill_stroke(ctx, hx("#fff06a"), 2.5)
    cloud(ctx, 110, 190, 0.8)
    ctx.rectangle(0, 340, W, 110)
    ctx.set_source(lin_grad(0, 340, 0, 450, [(0, hx("#2a8ad8")), (1, hx("#5ad0e8"))]))
    ctx.fill()
    for y in (362, 388, 414):
        ctx.move_to(0, y)
        for k in range(12):
            ctx.curve_to(k * 40 + 10, y - 5, k * 40 + 30, y + 5, k * 40 + 40, y)
    src(ctx, (1, 1, 1), 0.7)
    ctx.set_line_width(2.5)
    ctx.stroke()
    # a sailboat
    ctx.move_to(90, 352)
    ctx.line_to(130, 352)
    ctx.line_to(122, 362)
    ctx.line_to(98, 362)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8463a"), 2)
    ctx.move_to(110, 350)
    ctx.line_to(110, 312)
    ctx.line_to(128, 346)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffffff"), 2)
    ground(ctx, 440, hx("#ffe6b0"), hx("#f0c880"))
    ctx.move_to(0, 444)
    for k in range(12):
        ctx.curve_to(k * 40 + 10, 436, k * 40 + 30, 452, k * 40 + 40, 444)
    ctx.line_to(480, 440)
    ctx.line_to(0, 440)
    ctx.close_path()
    src(ctx, (1, 1, 1), 0.8)
    ctx.fill()
    # palm tree
    ctx.move_to(430, 470)
    ctx.curve_to(440, 380, 420, 300, 400, 250)
    src(ctx, OUT)
    ctx.set_line_width(16)
    ctx.stroke()
    ctx.move_to(430, 470)
    ctx.curve_to(440, 380, 420, 300, 400, 250)
    src(ctx, hx("#a8743a"))
    ctx.set_line_width(11)
    ctx.stroke()
    for ang in (-2.8, -2.1, -1.2, -0.4, 0.3):
        leaf(ctx, 400, 250, ang, 80, 18, hx("#3eae4a"), 2.5)
    for (x, y) in ((392, 262), (408, 262)):
        circle(ctx, x, y, 8)
        fill_stroke(ctx, hx("#8a5a2a"), 2)
    # beach ball
    circle(ctx, 70, 480, 18)
    fill_stroke(ctx, hx("#ffffff"), 2.5)
    for k, col in enumerate((hx("#e8463a"), hx("#3a8ae8"), hx("#ffd23a"))):
        ctx.move_to(70, 480)
        ctx.arc(70, 480, 18, k * 2.094, k * 2.094 + 1.0)
        ctx.close_path()
        src(ctx, col)
        ctx.fill()
    circle(ctx, 70, 480, 18)
    fill_stroke(ctx, None, 2.5)
    cart_shadow(ctx)
    walkway(ctx, hx("#f4d89a"), hx("#d8b070"))
    for k in range(8):
        x, y = rng.uniform(20, 460), rng.uniform(770, 840)
        heart(ctx, x, y, 4)
        src(ctx, hx("#ffb8c8"))
        ctx.fill()


def back_space(ctx):
    rng = random.Random(14)
    sky(ctx, [(0, hx("#08061e")), (0.5, hx("#261a5a")), (0.56, hx("#3a2a7a"))])
    ctx.set_source(rad_grad(150, 260, 10, 200, [(0, (0.9, 0.4, 0.9, 0.45)), (1, (0.5, 0.2, 0.9, 0))]))
    ctx.paint()
    for k in range(120):
        x, y = rng.uniform(0, W), rng.uniform(0, 460)
        circle(ctx, x, y, rng.uniform(0.7, 2.0))
        src(ctx, (1, 1, 1), rng.uniform(0.5, 1))
        ctx.fill()
    for (x, y, r) in ((60, 200, 7), (300, 180, 5), (420, 400, 6)):
        sparkle4(ctx, x, y, r)
        src(ctx, (1, 1, 0.85))
        ctx.fill()
    # ringed planet
    circle(ctx, 360, 250, 46)
    fill_stroke(ctx, hx("#ff9a5a"), 3)
    ctx.save()
    circle(ctx, 360, 250, 46)
    ctx.clip()
    for y in (228, 252, 274):
        ctx.rectangle(300, y, 120, 8)
    src(ctx, hx("#e8703a"))
    ctx.fill()
    ctx.restore()
    ctx.save()
    ctx.translate(360, 250)
    ctx.rotate(-0.35)
    ellipse(ctx, 0, 0, 78, 16)
    ctx.restore()
    src(ctx, OUT)
    ctx.set_line_width(9)
    ctx.stroke()
    ctx.save()
    ctx.translate(360, 250)
    ctx.rotate(-0.35)
    ellipse(ctx, 0, 0, 78, 16)
    ctx.restore()
    src(ctx, hx("#ffe0a0"))
    ctx.set_line_width(5)
    ctx.stroke()
    # the earth, far away
    circle(ctx, 100, 330, 24)
    fill_stroke(ctx, hx("#3a8ae8"), 2.5)
    ctx.save()
    circle(ctx, 100, 330, 24)
    ctx.clip()
    for (x, y, r) in ((92, 322, 10), (110, 340, 8), (104, 318, 5)):
        circle(ctx, x, y, r)
    src(ctx, hx("#5ad04a"))
    ctx.fill()
    ctx.restore()
    # a bread-shaped rocket streaking by
    ctx.save()
    ctx.translate(220, 150)
    ctx.rotate(-0.5)
    for k in range(3):
        ellipse(ctx, 40 + k * 14, 0, 10 - k * 2, 4 - k)
    src(ctx, hx("#ffd23a"), 0.7)
    ctx.fill()
    bread.draw_bread(ctx, 51, 0, 0, 26, 1.8)
    ctx.restore()
    ground(ctx, 450, hx("#b8b4c8"), hx("#7a7690"))
    ctx.move_to(0, 452)
    ctx.curve_to(120, 436, 340, 462, 480, 444)
    ctx.line_to(480, 470)
    ctx.line_to(0, 470)
    ctx.close_path()
    src(ctx, hx("#c8c4d8"))
    ctx.fill()
    for (x, y, r) in ((70, 500, 22), (410, 520, 16), (150, 620, 14), (380, 660, 26), (60, 700, 12)):
        ellipse(ctx, x, y, r, r * 0.35)
        fill_stroke(ctx, hx("#9894ac"), 2)
    cart_shadow(ctx)
    walkway(ctx, hx("#8a869e"), hx("#5a5670"))
    for (x, y, r) in ((80, 800, 14), (300, 790, 10), (420, 820, 18)):
        ellipse(ctx, x, y, r, r * 0.35)
        fill_stroke(ctx, hx("#76728a"), 2)


BACKS = [back_winter, back_night, back_park, back_beach, back_space]


def draw_back(ctx, i):
    BACKS[i](ctx)


def sprites():
    return [
        Sprite("spr_back", 5, W, H, draw_back, scale=2, origin="topleft", mask="full"),
        Sprite("spr_q", 5, W, H, draw_stall, scale=2, origin="topleft", mask="alpha"),
    ]
