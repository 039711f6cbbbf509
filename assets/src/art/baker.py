"""The baker behind the bread cart, in 13 skins, and the face overlay `spr_non`.

Layout of the 200 x 360 frame (origin at its centre, (100, 180)):
  rows   0-146  hat and head; the face is a circle at (100, 94), r 50
  rows 148-192  the sign board that the progress bar covers (the game draws the bar at
                (x - 80, y - 32), 156 x 44, so it sits exactly on the board; both hands
                hold its ends)
  rows 192-360  the bread cart with its griddle; breads leave at (x + 76, y + 180),
                the cart's lower right corner.
Every skin leaves the eyes and the mouth to `spr_non`, which draws them at the same place
for every skin: open eyes when awake (frame 0), closed eyes and "Z z" when idle (frame 1).
"""
import math

from lib import (OUT, circle, darker, ellipse, fill_stroke, hx, lighter, lin_grad, rrect, set_font,
                 sparkle4, src, star, text)
from sprite import Sprite
import bread

W, H = 200, 360
FX, FY, FR = 100, 94, 50  # face circle
EYES = ((81, 98), (119, 98))
MOUTH = (100, 118)
SKIN = hx("#ffdcbc")
LW = 3.0


def face(ctx, col=SKIN):
    circle(ctx, FX, FY, FR)
    fill_stroke(ctx, col, LW)


def blush(ctx, col=(1.0, 0.5, 0.5), a=0.55):
    for x in (69, 131):
        ellipse(ctx, x, 114, 9, 5.5)
        src(ctx, col, a)
        ctx.fill()


def ears_human(ctx, col=SKIN):
    for x in (50, 150):
        ellipse(ctx, x, 100, 9, 12)
        fill_stroke(ctx, col, LW)


def body(ctx, shirt, collar=None):
    ctx.move_to(44, 200)
    ctx.curve_to(44, 150, 60, 134, 100, 134)
    ctx.curve_to(140, 134, 156, 150, 156, 200)
    ctx.close_path()
    fill_stroke(ctx, shirt, LW)
    if collar:
        ctx.move_to(78, 137)
        ctx.line_to(100, 156)
        ctx.line_to(122, 137)
        ctx.close_path()
        fill_stroke(ctx, collar, LW)


def arms(ctx, sleeve):
    for s in (-1, 1):
        ctx.move_to(100 + s * 40, 146)
        ctx.curve_to(100 + s * 62, 146, 100 + s * 78, 150, 100 + s * 86, 160)
        src(ctx, OUT)
        ctx.set_line_width(22)
        ctx.stroke()
        ctx.move_to(100 + s * 40, 146)
        ctx.curve_to(100 + s * 62, 146, 100 + s * 78, 150, 100 + s * 86, 160)
        src(ctx, sleeve)
        ctx.set_line_width(16)
        ctx.stroke()


def board(ctx):
    rrect(ctx, 20, 148, 156, 44, 8)
    fill_stroke(ctx, hx("#5a3a24"), 2)


def hands(ctx, col):
    for x in (13, 187):
        circle(ctx, x, 164, 13)
        fill_stroke(ctx, col, LW)
        ctx.move_to(x - 6 if x < 100 else x + 6, 158)
        ctx.line_to(x - 2 if x < 100 else x + 2, 166)
        src(ctx, darker(col, 0.25))
        ctx.set_line_width(1.5)
        ctx.stroke()


def cart(ctx, col, trim, label=hx("#fff4dc"), text_col=hx("#6a3418"), sparkly=False):
    # griddle plate with three fish moulds
    rrect(ctx, 4, 192, 192, 22, 6)
    fill_stroke(ctx, hx("#4c4248"), LW)
    for cx in (44, 100, 156):
        ctx.save()
        ctx.translate(cx, 203)
        ctx.scale(20, 12)
        bread.body_path(ctx)
        ctx.restore()
        fill_stroke(ctx, hx("#6a5e66"), 1.5, hx("#2a2226"))
    # cart body
    rrect(ctx, 10, 210, 180, 112, 14)
    fill_stroke(ctx, col, LW)
    ctx.save()
    rrect(ctx, 10, 210, 180, 112, 14)
    ctx.clip()
    ctx.rectangle(10, 300, 180, 30)
    src(ctx, darker(col, 0.18))
    ctx.fill()
    ctx.rectangle(10, 210, 180, 12)
    src(ctx, lighter(col, 0.3))
    ctx.fill()
    ctx.restore()
    rrect(ctx, 10, 210, 180, 112, 14)
    fill_stroke(ctx, None, LW)
    # trim line
    ctx.move_to(16, 296)
    ctx.line_to(184, 296)
    src(ctx, trim)
    ctx.set_line_width(5)
    ctx.stroke()
    # label
    rrect(ctx, 30, 230, 140, 54, 12)
    fill_stroke(ctx, label, 2.5)
    text(ctx, "붕어빵", 100, 257, 34, fill=text_col, outline=None)
    if sparkly:
        for (x, y, r) in ((24, 236, 7), (178, 250, 6), (160, 312, 5)):
            sparkle4(ctx, x, y, r)
            fill_stroke(ctx, (1, 1, 1), 1.2)
    # wheels
    for cx in (46, 154):
        circle(ctx, cx, 334, 22)
        fill_stroke(ctx, hx("#3e3438"), LW)
        circle(ctx, cx, 334, 12)
        fill_stroke(ctx, trim, 2)
        circle(ctx, cx, 334, 4)
        fill_stroke(ctx, hx("#3e3438"), 0)
    # the spout where the breads pop out, at the lower right
    ellipse(ctx, 176, 306, 12, 6)
    fill_stroke(ctx, hx("#2a2226"), 2)


def hair_fringe(ctx, col):
    ctx.move_to(52, 92)
    ctx.curve_to(50, 54, 76, 42, 100, 42)
    ctx.curve_to(126, 42, 150, 54, 148, 92)
    ctx.curve_to(138, 78, 130, 70, 122, 66)
    ctx.curve_to(116, 76, 104, 80, 96, 78)
    ctx.curve_to(90, 72, 86, 68, 84, 64)
    ctx.curve_to(74, 72, 62, 78, 52, 92)
    ctx.close_path()
    fill_stroke(ctx, col, LW)


def hood_fringe(ctx, col=hx("#6a3a1e")):
    """A little hair fringe showing under a hood."""
    ctx.save()
    circle(ctx, FX, FY, FR - 1.5)
    ctx.clip()
    ctx.move_to(50, 60)
    ctx.curve_to(60, 40, 140, 40, 150, 60)
    ctx.line_to(150, 72)
    ctx.curve_to(138, 64, 128, 62, 120, 70)
    ctx.curve_to(112, 62, 104, 62, 98, 72)
    ctx.curve_to(90, 62, 80, 62, 74, 70)
    ctx.curve_to(66, 62, 58, 66, 50, 72)
    ctx.close_path()
    fill_stroke(ctx, col, 2.5)
    ctx.restore()
    circle(ctx, FX, FY, FR)
    fill_stroke(ctx, None, LW)


# ---- the skins ---------------------------------------------------------------------------

def s0(ctx):  # basic: knit beanie with a pompom
    body(ctx, hx("#3e9a5a"), hx("#fff4dc"))
    arms(ctx, hx("#3e9a5a"))
    ears_human(ctx)
    face(ctx)
    hair_fringe(ctx, hx("#6a3a1e"))
    # beanie
    ctx.move_to(48, 74)
    ctx.curve_to(44, 18, 156, 18, 152, 74)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8463a"), LW)
    for x in range(62, 140, 12):
        ctx.move_to(x, 36 + abs(x - 100) * 0.2)
        ctx.line_to(x, 64)
    src(ctx, hx("#c02e24"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    rrect(ctx, 44, 62, 112, 20, 10)
    fill_stroke(ctx, hx("#fff4dc"), LW)
    circle(ctx, 100, 22, 14)
    fill_stroke(ctx, hx("#fff4dc"), LW)
    blush(ctx)
    return dict(hands=hx("#fff4dc"), cart=(hx("#e8463a"), hx("#ffd23a")))


def s1(ctx):  # chef
    body(ctx, hx("#fbfbf8"), None)
    ctx.move_to(74, 138)
    ctx.curve_to(88, 156, 112, 156, 126, 138)
    ctx.curve_to(112, 146, 88, 146, 74, 138)
    fill_stroke(ctx, hx("#e8383a"), 2.5)
    arms(ctx, hx("#fbfbf8"))
    ears_human(ctx)
    face(ctx)
    hair_fringe(ctx, hx("#3a2a22"))
    # toque
    for (x, y, r) in ((66, 34, 22), (100, 20, 26), (134, 34, 22)):
        circle(ctx, x, y, r)
        fill_stroke(ctx, hx("#ffffff"), LW)
    rrect(ctx, 56, 34, 88, 40, 8)
    fill_stroke(ctx, hx("#ffffff"), 0)
    ctx.move_to(56, 40)
    ctx.line_to(56, 70)
    ctx.move_to(144, 40)
    ctx.line_to(144, 70)
    src(ctx, OUT)
    ctx.set_line_width(LW)
    ctx.stroke()
    rrect(ctx, 50, 58, 100, 18, 6)
    fill_stroke(ctx, hx("#f4f4f0"), LW)
    for x in (80, 100, 120):
        ctx.move_to(x, 36)
        ctx.line_to(x, 56)
    src(ctx, hx("#d8dce0"))
    ctx.set_line_width(2)
    ctx.stroke()
    blush(ctx)
    return dict(hands=hx("#ffffff"), cart=(hx("#c4ccd6"), hx("#e8383a")))


def animal_hood(ctx, col, inner, ears, face_open=True):
    """A hood that wraps the face: ears behind, hood shell, the face in an opening."""
    for e in ears:
        e(ctx)
    circle(ctx, FX, FY - 4, 62)
    fill_stroke(ctx, col, LW)
    face(ctx)


def s2(ctx):  # cat hood
    col, inner = hx("#ff9a3a"), hx("#ffb4b4")
    body(ctx, col, None)
    arms(ctx, col)

    def ear(ctx, s):
        ctx.move_to(100 + s * 24, 44)
        ctx.line_to(100 + s * 58, 4)
        ctx.line_to(100 + s * 60, 60)
        ctx.close_path()
        fill_stroke(ctx, col, LW)
        ctx.move_to(100 + s * 34, 40)
        ctx.line_to(100 + s * 54, 18)
        ctx.line_to(100 + s * 54, 50)
        ctx.close_path()
        fill_stroke(ctx, inner, 0)
    animal_hood(ctx, col, inner, [lambda c: ear(c, -1), lambda c: ear(c, 1)])
    # stripes on the hood
    for s in (-1, 1):
        for k in range(3):
            ctx.move_to(100 + s * (8 + k * 14), 36 + k * 2)
            ctx.line_to(100 + s * (6 + k * 14), 48)
    src(ctx, hx("#d8701a"))
    ctx.set_line_width(4)
    ctx.stroke()
    # fringe peeking from the hood
    hood_fringe(ctx)
    blush(ctx)
    for s in (-1, 1):
        for dy in (-4, 4):
            ctx.move_to(100 + s * 34, 114 + dy)
            ctx.line_to(100 + s * 50, 111 + dy * 1.8)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    ellipse(ctx, 100, 109, 4, 3)
    fill_stroke(ctx, hx("#ff7a8a"), 1.5)
    return dict(hands=hx("#fff0e0"), cart=(hx("#f4c430"), hx("#ff7a2a")), paws=True)


def s3(ctx):  # bear hood
    col, inner = hx("#9a6238"), hx("#e8b88a")
    body(ctx, col, None)
    arms(ctx, col)

    def ear(ctx, s):
        circle(ctx, 100 + s * 50, 40, 20)
        fill_stroke(ctx, col, LW)
        circle(ctx, 100 + s * 50, 40, 10)
        fill_stroke(ctx, inner, 0)
    animal_hood(ctx, col, inner, [lambda c: ear(c, -1), lambda c: ear(c, 1)])
    hood_fringe(ctx)
    blush(ctx)
    ellipse(ctx, 100, 109, 5, 3.5)
    fill_stroke(ctx, hx("#3a2214"), 1)
    return dict(hands=col, cart=(hx("#b0743e"), hx("#5a3a1e")), paws=True)


def s4(ctx):  # bunny hood
    col, inner = hx("#fbf6fa"), hx("#ffaac8")
    body(ctx, hx("#ffc0d8"), None)
    arms(ctx, hx("#ffc0d8"))

    def ear(ctx, s):
        ctx.save()
        ctx.translate(100 + s * 24, 44)
        ctx.rotate(s * 0.22)
        ellipse(ctx, 0, -12, 15, 30)
        fill_stroke(ctx, col, LW)
        ellipse(ctx, 0, -10, 7, 21)
        fill_stroke(ctx, inner, 0)
        ctx.restore()
    animal_hood(ctx, col, inner, [lambda c: ear(c, -1), lambda c: ear(c, 1)])
    hood_fringe(ctx)
    blush(ctx, (1, 0.35, 0.55), 0.6)
    return dict(hands=col, cart=(hx("#ff8ab4"), hx("#ffffff")), paws=True)


def s5(ctx):  # Santa
    body(ctx, hx("#d8283a"), None)
    arms(ctx, hx("#d8283a"))
    ears_human(ctx)
    face(ctx)
    # beard
    ctx.move_to(52, 108)
    ctx.curve_to(56, 150, 80, 164, 100, 164)
    ctx.curve_to(120, 164, 144, 150, 148, 108)
    ctx.curve_to(136, 124, 120, 128, 112, 124)
    ctx.curve_to(106, 130, 94, 130, 88, 124)
    ctx.curve_to(80, 128, 64, 124, 52, 108)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffffff"), LW)
    # moustache
    for s in (-1, 1):
        ellipse(ctx, 100 + s * 11, 116, 12, 6)
        fill_stroke(ctx, hx("#ffffff"), 2.5)
    # hat flopping to the right
    ctx.move_to(48, 72)
    ctx.curve_to(50, 20, 110, 0, 156, 24)
    ctx.curve_to(176, 36, 180, 56, 176, 70)
    ctx.curve_to(166, 52, 156, 44, 150, 72)
    ctx.close_path()
    fill_stroke(ctx, hx("#d8283a"), LW)
    circle(ctx, 176, 74, 13)
    fill_stroke(ctx, hx("#ffffff"), LW)
    rrect(ctx, 42, 60, 116, 22, 11)
    fill_stroke(ctx, hx("#ffffff"), LW)
    blush(ctx)
    return dict(hands=hx("#2a2a2a"), cart=(hx("#2e8a44"), hx("#e8283a")))


def s6(ctx):  # pirate
    body(ctx, hx("#fbfbf4"), None)
    for y in (150, 166, 182):
        ctx.move_to(48, y)
        ctx.line_to(152, y)
    src(ctx, hx("#2a4a8a"))
    ctx.set_line_width(6)
    ctx.stroke()
    arms(ctx, hx("#2a4a8a"))
    ears_human(ctx)
    face(ctx)
    # bandana
    ctx.move_to(50, 84)
    ctx.curve_to(48, 42, 152, 42, 150, 84)
    ctx.curve_to(120, 70, 80, 70, 50, 84)
    ctx.close_path()
    fill_stroke(ctx, hx("#d8283a"), LW)
    for (x, y) in ((76, 64), (100, 58), (124, 64), (88, 74), (112, 74)):
        circle(ctx, x, y, 3)
        src(ctx, (1, 1, 1))
        ctx.fill()
    ctx.move_to(150, 80)
    ctx.line_to(170, 96)
    ctx.line_to(162, 76)
    ctx.close_path()
    fill_stroke(ctx, hx("#d8283a"), LW)
    # tricorn
    ctx.move_to(28, 48)
    ctx.curve_to(50, 56, 70, 40, 100, 42)
    ctx.curve_to(130, 40, 150, 56, 172, 48)
    ctx.curve_to(160, 10, 130, 2, 100, 2)
    ctx.curve_to(70, 2, 40, 10, 28, 48)
    ctx.close_path()
    fill_stroke(ctx, hx("#26222a"), LW)
    ctx.move_to(34, 44)
    ctx.curve_to(56, 50, 72, 36, 100, 38)
    ctx.curve_to(128, 36, 144, 50, 166, 44)
    src(ctx, hx("#e8b83a"))
    ctx.set_line_width(3)
    ctx.stroke()
    # skull emblem
    circle(ctx, 100, 22, 9)
    fill_stroke(ctx, (1, 1, 1), 1.5)
    for x in (96, 104):
        circle(ctx, x, 21, 2.4)
        src(ctx, hx("#26222a"))
        ctx.fill()
    for s in (-1, 1):
        ctx.move_to(88, 30 + s * 0)
        ctx.line_to(112, 36)
        ctx.move_to(112, 30)
        ctx.line_to(88, 36)
    src(ctx, (1, 1, 1))
    ctx.set_line_width(2.5)
    ctx.stroke()
    blush(ctx)
    return dict(hands=SKIN, cart=(hx("#6a4428"), hx("#e8b83a")))


def s7(ctx):  # robot
    body(ctx, hx("#9aa6b4"), None)
    arms(ctx, hx("#7e8a98"))
    # antenna
    ctx.move_to(100, 40)
    ctx.line_to(100, 12)
    src(ctx, OUT)
    ctx.set_line_width(5)
    ctx.stroke()
    circle(ctx, 100, 12, 9)
    fill_stroke(ctx, hx("#ff4a4a"), LW)
    circle(ctx, 97, 9, 3)
    src(ctx, (1, 1, 1))
    ctx.fill()
    # ear bolts
    for x in (44, 156):
        rrect(ctx, x - 8, 80, 16, 30, 5)
        fill_stroke(ctx, hx("#f0b43a"), LW)
    rrect(ctx, 48, 38, 104, 106, 22)
    fill_stroke(ctx, hx("#b8c4d0"), LW)
    rrect(ctx, 58, 74, 84, 60, 16)
    fill_stroke(ctx, hx("#d8f6ff"), LW)
    ctx.move_to(64, 80)
    ctx.line_to(80, 80)
    src(ctx, (1, 1, 1))
    ctx.set_line_width(3)
    ctx.stroke()
    for (x, y) in ((60, 48), (140, 48), (60, 64), (140, 64)):
        circle(ctx, x, y, 3)
        fill_stroke(ctx, hx("#e8eef4"), 1.2)
    for x in (84, 100, 116):
        ctx.move_to(x, 48)
        ctx.line_to(x, 62)
    src(ctx, hx("#7e8a98"))
    ctx.set_line_width(3)
    ctx.stroke()
    blush(ctx, (1, 0.45, 0.6), 0.5)
    return dict(hands=hx("#7e8a98"), cart=(hx("#8a96a4"), hx("#3ad0ff")))


def s8(ctx):  # ninja
    col = hx("#2e3258")
    body(ctx, col, None)
    arms(ctx, col)
    circle(ctx, FX, FY - 2, 60)
    fill_stroke(ctx, col, LW)
    # face opening (a band across the eyes)
    rrect(ctx, 52, 74, 96, 52, 24)
    fill_stroke(ctx, SKIN, LW)
    # headband with its tails
    rrect(ctx, 40, 46, 120, 18, 6)
    fill_stroke(ctx, hx("#e8283a"), LW)
    rrect(ctx, 88, 48, 24, 14, 3)
    fill_stroke(ctx, hx("#c8ccd4"), 2)
    for (dx, dy) in ((30, 6), (36, -10)):
        ctx.move_to(158, 54)
        ctx.curve_to(168, 50, 176, 54 + dy, 158 + dx, 60 + dy)
        src(ctx, OUT)
        ctx.set_line_width(11)
        ctx.stroke()
        ctx.move_to(158, 54)
        ctx.curve_to(168, 50, 176, 54 + dy, 158 + dx, 60 + dy)
        src(ctx, hx("#e8283a"))
        ctx.set_line_width(6)
        ctx.stroke()
    blush(ctx)
    return dict(hands=col, cart=(hx("#44487e"), hx("#e8283a")))


def s9(ctx):  # king
    # cape
    ctx.move_to(30, 200)
    ctx.curve_to(30, 140, 60, 130, 100, 130)
    ctx.curve_to(140, 130, 170, 140, 170, 200)
    ctx.close_path()
    fill_stroke(ctx, hx("#c8203a"), LW)
    body(ctx, hx("#7a3aa8"), None)
    arms(ctx, hx("#c8203a"))
    # ermine collar
    ctx.move_to(56, 142)
    ctx.curve_to(70, 126, 130, 126, 144, 142)
    ctx.curve_to(130, 156, 70, 156, 56, 142)
    fill_stroke(ctx, hx("#ffffff"), LW)
    for x in (72, 92, 112, 130):
        ellipse(ctx, x, 142, 2, 4)
        src(ctx, hx("#26222a"))
        ctx.fill()
    ears_human(ctx)
    face(ctx)
    # fluffy hair
    for (x, y, r) in ((60, 70, 16), (76, 54, 18), (100, 48, 20), (124, 54, 18), (140, 70, 16)):
        circle(ctx, x, y, r)
        fill_stroke(ctx, hx("#e8c070"), LW)
    ctx.move_to(52, 84)
    ctx.curve_to(70, 60, 130, 60, 148, 84)
    ctx.curve_to(130, 74, 70, 74, 52, 84)
    fill_stroke(ctx, hx("#e8c070"), 0)
    # crown
    ctx.move_to(58, 54)
    ctx.line_to(54, 10)
    ctx.line_to(78, 32)
    ctx.line_to(100, 4)
    ctx.line_to(122, 32)
    ctx.line_to(146, 10)
    ctx.line_to(142, 54)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffcc2a"), LW)
    ctx.move_to(58, 46)
    ctx.line_to(142, 46)
    src(ctx, hx("#e8a010"))
    ctx.set_line_width(3)
    ctx.stroke()
    for (x, y, c) in ((100, 30, hx("#e8283a")), (72, 40, hx("#3aa8ff")), (128, 40, hx("#3ad07a"))):
        circle(ctx, x, y, 6)
        fill_stroke(ctx, c, 2)
    for (x, y) in ((54, 10), (100, 4), (146, 10)):
        circle(ctx, x, y, 5)
        fill_stroke(ctx, hx("#ffe88a"), 2)
    blush(ctx)
    return dict(hands=hx("#ffffff"), cart=(hx("#7a3aa8"), hx("#ffcc2a")), sparkly=True)


def s10(ctx):  # astronaut
    body(ctx, hx("#f4f6fa"), None)
    rrect(ctx, 84, 160, 32, 20, 4)
    fill_stroke(ctx, hx("#3a8ae8"), 2)
    arms(ctx, hx("#f4f6fa"))
    # antenna
    ctx.move_to(140, 40)
    ctx.line_to(158, 8)
    src(ctx, OUT)
    ctx.set_line_width(4)
    ctx.stroke()
    circle(ctx, 158, 8, 6)
    fill_stroke(ctx, hx("#ffcc2a"), 2)
    # helmet shell, face, glass
    circle(ctx, FX, FY - 2, 66)
    fill_stroke(ctx, hx("#f4f6fa"), LW)
    circle(ctx, FX, FY, 54)
    fill_stroke(ctx, hx("#223050"), LW)
    face(ctx)
    ctx.move_to(58, 86)
    ctx.curve_to(62, 60, 84, 48, 100, 48)
    ctx.curve_to(120, 48, 140, 60, 144, 86)
    ctx.curve_to(126, 70, 76, 70, 58, 86)
    fill_stroke(ctx, hx("#8a5a3a"), 2)
    blush(ctx)
    circle(ctx, FX, FY, 54)
    src(ctx, (0.6, 0.85, 1.0), 0.12)
    ctx.fill()
    ctx.save()
    circle(ctx, FX, FY, 54)
    ctx.clip()
    ctx.move_to(62, 70)
    ctx.curve_to(70, 54, 84, 46, 100, 44)
    src(ctx, (1, 1, 1), 0.85)
    ctx.set_line_width(7)
    ctx.set_line_cap(1)
    ctx.stroke()
    ctx.restore()
    circle(ctx, FX, FY, 54)
    fill_stroke(ctx, None, LW)
    # side lamps
    for x in (36, 164):
        rrect(ctx, x - 7, 84, 14, 24, 5)
        fill_stroke(ctx, hx("#3a8ae8"), LW)
    return dict(hands=hx("#f4f6fa"), cart=(hx("#3a8ae8"), hx("#ffffff")))


def s11(ctx):  # frog hood
    col = hx("#6ac84a")
    body(ctx, col, None)
    arms(ctx, col)

    def eyebump(ctx, s):
        circle(ctx, 100 + s * 32, 32, 22)
        fill_stroke(ctx, col, LW)
        circle(ctx, 100 + s * 32, 30, 14)
        fill_stroke(ctx, (1, 1, 1), 2)
        circle(ctx, 100 + s * 30, 32, 7)
        fill_stroke(ctx, hx("#1a1a1a"), 0)
        circle(ctx, 100 + s * 32 - 3, 28, 2.5)
        src(ctx, (1, 1, 1))
        ctx.fill()
    circle(ctx, FX, FY - 2, 62)
    fill_stroke(ctx, col, LW)
    eyebump(ctx, -1)
    eyebump(ctx, 1)
    face(ctx)
    hood_fringe(ctx)
    for (x, y) in ((60, 124), (146, 112), (54, 100)):
        circle(ctx, x + (0 if x < 100 else 0), y, 4)
    blush(ctx, (1, 0.45, 0.45), 0.6)
    return dict(hands=col, cart=(hx("#8ad848"), hx("#3a8a2a")), paws=True)


def s12(ctx):  # golden fish-bread costume
    gold = hx("#f6b232")
    body(ctx, gold, None)
    arms(ctx, gold)
    # dorsal fin on top
    ctx.move_to(62, 40)
    ctx.curve_to(70, 0, 130, -4, 146, 36)
    ctx.close_path()
    fill_stroke(ctx, hx("#e89a22"), LW)
    for x in (80, 100, 120):
        ctx.move_to(x, 34)
        ctx.line_to(x + 4, 10)
    src(ctx, hx("#b86a1a"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # the costume head around the face
    circle(ctx, FX, FY - 2, 64)
    fill_stroke(ctx, gold, LW)
    ctx.save()
    circle(ctx, FX, FY - 2, 64)
    ctx.clip()
    for j, y in enumerate((38, 54)):
        for i in range(6):
            x = 56 + i * 18 + (9 if j else 0)
            ctx.new_sub_path()
            ctx.arc(x, y, 8, 0.12 * math.pi, 0.88 * math.pi)
    src(ctx, hx("#b86a1a"))
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.restore()
    # costume eyes on top
    for s in (-1, 1):
        circle(ctx, 100 + s * 30, 40, 10)
        fill_stroke(ctx, (1, 1, 1), 2.5)
        circle(ctx, 100 + s * 30, 41, 5.5)
        fill_stroke(ctx, hx("#1a1a1a"), 0)
    face(ctx)
    hood_fringe(ctx)
    # side fins
    for s in (-1, 1):
        ctx.move_to(100 + s * 62, 100)
        ctx.curve_to(100 + s * 86, 92, 100 + s * 92, 116, 100 + s * 82, 128)
        ctx.curve_to(100 + s * 76, 118, 100 + s * 70, 116, 100 + s * 60, 116)
        ctx.close_path()
        fill_stroke(ctx, hx("#e89a22"), LW)
    blush(ctx)
    for (x, y, r) in ((28, 20, 9), (176, 30, 7), (20, 70, 5)):
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, hx("#fff6b0"), 1.5)
    return dict(hands=gold, cart=(hx("#f4b82a"), hx("#ffffff")), sparkly=True,
                label=hx("#fff8e0"), text=hx("#b0601a"))


SKINS = [s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12]


def draw_skin(ctx, i):
    info = SKINS[i](ctx)
    board(ctx)
    hands(ctx, info["hands"])
    col, trim = info["cart"]
    cart(ctx, col, trim, label=info.get("label", hx("#fff4dc")), text_col=info.get("text", hx("#6a3418")),
         sparkly=info.get("sparkly", False))


def draw_non(ctx, i):
    if i == 0:
        for (x, y) in EYES:
            ellipse(ctx, x, y, 6.5, 8.5)
            src(ctx, hx("#2a1810"))
            ctx.fill()
            circle(ctx, x - 2.2, y - 3.2, 2.6)
            src(ctx, (1, 1, 1))
            ctx.fill()
            circle(ctx, x + 2.4, y + 3.0, 1.2)
            ctx.fill()
        mx, my = MOUTH
        ctx.move_to(mx - 9, my - 2)
        ctx.curve_to(mx - 8, my + 10, mx + 8, my + 10, mx + 9, my - 2)
        ctx.close_path()
        fill_stroke(ctx, hx("#a8323a"), 2.2)
        ctx.save()
        ctx.move_to(mx - 9, my - 2)
        ctx.curve_to(mx - 8, my + 10, mx + 8, my + 10, mx + 9, my - 2)
        ctx.close_path()
        ctx.clip()
        ellipse(ctx, mx, my + 7, 6, 4)
        src(ctx, hx("#ff8a9a"))
        ctx.fill()
        ctx.restore()
    else:
        for (x, y) in EYES:
            ctx.move_to(x - 7, y)
            ctx.curve_to(x - 4, y + 6, x + 4, y + 6, x + 7, y)
            src(ctx, hx("#2a1810"))
            ctx.set_line_width(3)
            ctx.set_line_cap(1)
            ctx.stroke()
        mx, my = MOUTH
        ellipse(ctx, mx - 2, my + 2, 4, 3)
        fill_stroke(ctx, hx("#a8323a"), 1.8)
        # a sleep bubble
        circle(ctx, mx + 10, my - 4, 9)
        fill_stroke(ctx, (0.75, 0.9, 1.0, 0.75), 1.5, hx("#5a8ab8"))
        circle(ctx, mx + 7, my - 7, 2.5)
        src(ctx, (1, 1, 1))
        ctx.fill()
        for (x, y, sz) in ((160, 62, 28), (182, 34, 20), (194, 14, 14)):
            text(ctx, "Z", x, y, sz, fill=hx("#ffffff"), outline=hx("#3a5a9a"), ow=sz * 0.14)


def sprites():
    return [
        Sprite("spr_player", 13, W, H, draw_skin, scale=2),
        Sprite("spr_non", 2, W, H, draw_non, scale=2),
    ]
