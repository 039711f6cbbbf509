"""The mini-games: the fishing panel with its bobbing float, the caught breads, and the tapping
contest's scoreboard with its own decorations."""
import math

from lib import (OUT, circle, darker, ellipse, fill_stroke, gloss, hx, lighter, lin_grad,
                 rad_grad, rrect, sparkle4, src, star, text)
from sprite import Sprite
import bread

# ---- fishing panel -------------------------------------------------------------------------
# 400 x 440, placed by its centre at (240, 375): the caught count is written in white at the
# centre, over deep water; the bait and record lines go under the panel, on the overlay.

FISH_W, FISH_H = 400, 440
FISH_FRAMES = 8
FLOAT_X, FLOAT_Y = 118, 318
WOOD = hx("#b8733e")
WATER = hx("#2f6fb8")
WATER_D = hx("#1d4f92")


def _pond_path(ctx):
    ctx.save()
    ctx.translate(200, 262)
    ctx.scale(176, 134)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def _reed(ctx, x, y, h, lean):
    ctx.move_to(x, y)
    ctx.curve_to(x + lean * 0.3, y - h * 0.4, x + lean * 0.7, y - h * 0.7, x + lean, y - h)
    src(ctx, hx("#4f8a2a"))
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, x + lean * 0.92, y - h * 0.9, 4, 11)
    fill_stroke(ctx, hx("#8a5426"), 1.5)


def draw_fish(ctx, k):
    t = k / FISH_FRAMES
    bob = math.sin(2 * math.pi * t) * 3.5
    # the wooden frame
    rrect(ctx, 4, 8, 392, 428, 30)
    fill_stroke(ctx, darker(WOOD, 0.25), 4)
    rrect(ctx, 4, 4, 392, 424, 30)
    fill_stroke(ctx, WOOD, 4)
    for y in (40, 120, 230, 340):
        ctx.move_to(14, y)
        ctx.curve_to(60, y - 4, 120, y + 5, 170, y)
    src(ctx, darker(WOOD, 0.15))
    ctx.set_line_width(1.5)
    ctx.stroke()
    # the scene: sky, hills, grass, pond
    ctx.save()
    rrect(ctx, 22, 64, 356, 346, 20)
    ctx.clip_preserve()
    ctx.set_source(lin_grad(0, 64, 0, 200, [(0, hx("#bfe6ff")), (1, hx("#eaf8ff"))]))
    ctx.fill()
    circle(ctx, 318, 100, 20)
    src(ctx, hx("#fff1a0"))
    ctx.fill()
    for (cx, cy, s) in ((90, 92, 1.0), (230, 84, 0.8)):
        for dx, dy, r in ((0, 0, 12), (13, -5, 14), (27, 1, 11)):
            circle(ctx, cx + dx * s, cy + dy * s, r * s)
        src(ctx, (1, 1, 1), 0.95)
        ctx.fill()
    ctx.move_to(22, 150)
    ctx.curve_to(90, 106, 150, 112, 210, 138)
    ctx.curve_to(270, 112, 330, 110, 378, 140)
    ctx.line_to(378, 420)
    ctx.line_to(22, 420)
    ctx.close_path()
    src(ctx, hx("#9ad06a"))
    ctx.fill()
    ctx.rectangle(22, 140, 356, 280)
    src(ctx, hx("#7cc04e"))
    ctx.fill()
    # the pond: deep in the middle, where the count is written
    _pond_path(ctx)
    ctx.set_source(rad_grad(200, 262, 20, 176, [(0, WATER_D), (0.65, WATER), (1, hx("#5aa0e0"))]))
    ctx.fill_preserve()
    src(ctx, hx("#3d7a26"))
    ctx.set_line_width(4)
    ctx.stroke()
    _pond_path(ctx)
    ctx.clip()
    # bread-shaped shadows swimming deep down
    for (fx, fy, s, ph) in ((262, 232, 15, 0.0), (300, 306, 11, 0.4), (176, 330, 12, 0.7)):
        sw = math.sin(2 * math.pi * (t + ph)) * 6
        ctx.save()
        ctx.translate(fx + sw, fy)
        ctx.scale(-s, s)
        bread.body_path(ctx)
        ctx.restore()
        src(ctx, hx("#143c72"), 0.55)
        ctx.fill()
    # glints drifting on the water
    for j, (gx, gy) in enumerate(((70, 200), (320, 250), (250, 360), (150, 170))):
        a = 0.35 + 0.35 * math.sin(2 * math.pi * (t + j * 0.25))
        ellipse(ctx, gx + 6 * math.sin(2 * math.pi * (t + j * 0.3)), gy, 16, 2.5)
        src(ctx, (1, 1, 1), a)
        ctx.fill()
    # ripples round the float, one ring growing per cycle
    for r0 in (0.0, 0.5):
        g = (t + r0) % 1.0
        ellipse(ctx, FLOAT_X, FLOAT_Y + 8, 10 + 34 * g, 3 + 11 * g)
        src(ctx, (1, 1, 1), 0.75 * (1 - g))
        ctx.set_line_width(2.2)
        ctx.stroke()
    ctx.restore()
    # lily pads and reeds on the bank
    ctx.save()
    rrect(ctx, 22, 64, 356, 346, 20)
    ctx.clip()
    for (lx, ly, r, rot) in ((300, 352, 16, 0.5), (330, 326, 11, 2.0)):
        ctx.move_to(lx, ly)
        ctx.arc(lx, ly, r, rot + 0.4, rot + 2 * math.pi - 0.1)
        ctx.close_path()
        fill_stroke(ctx, hx("#5fb83a"), 2)
    circle(ctx, 308, 344, 4)
    fill_stroke(ctx, hx("#ff9ac8"), 1.2)
    for (rx, ry, h, lean) in ((40, 390, 70, -6), (54, 396, 56, 5), (356, 250, 60, 6), (344, 258, 48, -4)):
        _reed(ctx, rx, ry, h, lean)
    ctx.restore()
    rrect(ctx, 22, 64, 356, 346, 20)
    fill_stroke(ctx, None, 3.5)
    # the rod, from the lower right corner over the water, and its line to the float
    tip = (252, 118)
    ctx.move_to(392, 428)
    ctx.curve_to(350, 330, 300, 200, tip[0], tip[1])
    src(ctx, OUT)
    ctx.set_line_width(9)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    src(ctx, hx("#d89a4a"))
    ctx.set_line_width(5.5)
    ctx.stroke()
    for (jx, jy) in ((374, 384), (344, 300), (300, 200)):
        circle(ctx, jx, jy, 4.5)
        fill_stroke(ctx, hx("#8a5a26"), 1.5)
    # reel
    circle(ctx, 366, 372, 13)
    fill_stroke(ctx, hx("#dfe4ea"), 2.5)
    circle(ctx, 366, 372, 4)
    fill_stroke(ctx, hx("#8a96a4"), 1.5)
    ctx.move_to(tip[0], tip[1])
    ctx.curve_to(200, 140, FLOAT_X + 20, 220, FLOAT_X, FLOAT_Y - 12 + bob)
    src(ctx, (1, 1, 1), 0.9)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # the float: red cap, white belly, bobbing
    fy = FLOAT_Y + bob
    ctx.save()
    ctx.arc(FLOAT_X, fy, 11, math.pi, 2 * math.pi)
    ctx.close_path()
    fill_stroke(ctx, hx("#ec2a2a"), 2.5)
    ctx.arc(FLOAT_X, fy, 11, 0, math.pi)
    ctx.close_path()
    fill_stroke(ctx, (1, 1, 1), 2.5)
    ctx.restore()
    ctx.move_to(FLOAT_X, fy - 11)
    ctx.line_to(FLOAT_X, fy - 20)
    src(ctx, OUT)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ellipse(ctx, FLOAT_X - 4, fy - 5, 3.5, 2)
    src(ctx, (1, 1, 1), 0.8)
    ctx.fill()
    # the title plate
    rrect(ctx, 110, 14, 180, 44, 16)
    fill_stroke(ctx, hx("#ffd23a"), 3)
    gloss(ctx, 110, 14, 180, 44, 16, 0.3)
    rrect(ctx, 110, 14, 180, 44, 16)
    fill_stroke(ctx, None, 3)
    text(ctx, "붕어빵낚시", 200, 36, 24, fill=hx("#6a3418"), outline=None)
    for (sx, sy, r) in ((96, 24, 8), (304, 46, 7)):
        sparkle4(ctx, sx, sy, r)
        fill_stroke(ctx, hx("#fff6b0"), 1.6)


# ---- caught breads -----------------------------------------------------------------------

def draw_fish_p(ctx, i):
    # the same pictures as the thrown breads, frame = bread kind
    bread.draw_bread(ctx, i, 32, 33, 27, 1.9)


# ---- tapping contest ---------------------------------------------------------------------
# Both are drawn from the top-left corner of the screen. The scoreboard (under the white flash)
# covers the money text; the decorations (over the flash) frame the red texts: the timer and
# "READY.." on the top row from x 40 (top at y 4), the running count centred at x 230 from y 90.

BOARD_W, BOARD_H = 480, 206


def draw_daehye_back(ctx, i):
    # the board and its wooden rim
    ctx.rectangle(0, 0, 480, 178)
    ctx.set_source(lin_grad(0, 0, 0, 178, [(0, hx("#fff3d6")), (1, hx("#ffe2a8"))]))
    ctx.fill()
    for x in range(0, 480, 40):
        ctx.rectangle(x, 0, 20, 178)
    src(ctx, (1, 1, 1), 0.25)
    ctx.fill()
    ctx.rectangle(-4, 170, 488, 14)
    fill_stroke(ctx, hx("#b8733e"), 3)
    # bunting under the board
    colours = [hx("#ffd23a"), hx("#3eb8e0"), hx("#7cc04e"), hx("#ff8ac0"), hx("#ff9a3a")]
    for j in range(12):
        x = j * 40 + 4
        ctx.move_to(x, 182)
        ctx.line_to(x + 32, 182)
        ctx.line_to(x + 16, 204)
        ctx.close_path()
        fill_stroke(ctx, colours[j % len(colours)], 2)
    # the slot of the timer and the slot of the count, white so that the red reads
    rrect(ctx, 28, 2, 290, 56, 16)
    fill_stroke(ctx, (1, 1, 1), 3, hx("#d8a060"))
    rrect(ctx, 148, 82, 168, 84, 24)
    fill_stroke(ctx, (1, 1, 1), 3, hx("#d8a060"))


def _stopwatch(ctx, cx, cy, r):
    rrect(ctx, cx - 6, cy - r - 12, 12, 10, 3)
    fill_stroke(ctx, hx("#e8463a"), 2.5)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(0.6)
    rrect(ctx, -4, -r - 6, 8, 8, 2)
    ctx.restore()
    fill_stroke(ctx, hx("#e8463a"), 2.5)
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, hx("#ff9a3a"), 3.5)
    circle(ctx, cx, cy, r * 0.78)
    fill_stroke(ctx, (1, 1, 1), 2.5)
    for n in range(12):
        a = n * math.pi / 6
        ctx.move_to(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62)
        ctx.line_to(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(cx, cy)
    ctx.line_to(cx, cy - r * 0.55)
    ctx.move_to(cx, cy)
    ctx.line_to(cx + r * 0.38, cy + r * 0.1)
    ctx.set_line_width(3)
    ctx.stroke()
    circle(ctx, cx, cy, 3.5)
    fill_stroke(ctx, hx("#e8463a"), 1.5)


def _trophy(ctx, cx, top):
    gold = hx("#ffc62a")
    # handles
    for s in (-1, 1):
        ctx.save()
        ctx.translate(cx + s * 24, top + 20)
        ctx.scale(s, 1)
        ctx.move_to(0, -4)
        ctx.curve_to(18, -6, 18, 24, 0, 22)
        ctx.restore()
        src(ctx, OUT)
        ctx.set_line_width(8)
        ctx.stroke_preserve()
        src(ctx, gold)
        ctx.set_line_width(4)
        ctx.stroke()
    ctx.move_to(cx - 28, top)
    ctx.line_to(cx + 28, top)
    ctx.curve_to(cx + 28, top + 40, cx + 14, top + 50, cx, top + 52)
    ctx.curve_to(cx - 14, top + 50, cx - 28, top + 40, cx - 28, top)
    ctx.close_path()
    fill_stroke(ctx, gold, 3)
    rrect(ctx, cx - 6, top + 50, 12, 14, 2)
    fill_stroke(ctx, darker(gold, 0.12), 2.5)
    rrect(ctx, cx - 22, top + 62, 44, 14, 4)
    fill_stroke(ctx, hx("#9a5a36"), 2.5)
    ctx.save()
    ctx.translate(cx, top + 22)
    ctx.scale(-11, 11)
    bread.body_path(ctx)
    ctx.restore()
    fill_stroke(ctx, hx("#e8a040"), 2)
    ellipse(ctx, cx - 14, top + 10, 5, 9)
    src(ctx, (1, 1, 1), 0.6)
    ctx.fill()


def draw_daehye(ctx, i):
    # a stopwatch left of the count and a trophy right of it
    _stopwatch(ctx, 82, 126, 34)
    _trophy(ctx, 386, 86)
    # the title plate on the top row, right of the timer slot
    rrect(ctx, 330, 8, 142, 46, 16)
    fill_stroke(ctx, hx("#ff8a2a"), 3)
    gloss(ctx, 330, 8, 142, 46, 16, 0.3)
    rrect(ctx, 330, 8, 142, 46, 16)
    fill_stroke(ctx, None, 3)
    text(ctx, "붕어빵대회", 401, 31, 22, fill=(1, 1, 1), outline=hx("#8a3a10"), ow=2.2)
    for (sx, sy, r) in ((334, 70, 8), (452, 76, 6), (134, 78, 7)):
        sparkle4(ctx, sx, sy, r)
        fill_stroke(ctx, hx("#ffe45a"), 1.6)
    star(ctx, 440, 150, 9, 4)
    fill_stroke(ctx, hx("#ffe45a"), 1.6)


def sprites():
    return [
        Sprite("spr_fish", FISH_FRAMES, FISH_W, FISH_H, draw_fish, scale=2),
        Sprite("spr_fish_p", bread.N_KINDS, 64, 64, draw_fish_p, scale=2),
        Sprite("spr_daehye_back", 1, BOARD_W, BOARD_H, draw_daehye_back, scale=2, origin="topleft",
               mask="full"),
        Sprite("spr_daehye", 1, BOARD_W, BOARD_H, draw_daehye, scale=2, origin="topleft", mask="full"),
    ]
