"""The special shop and the side incomes: the hub's five pages, the five cards, both faces of the
buy/enter button, the chain-store bankbook, the delivery box and its payout label."""
import math
import random

from lib import (OUT, circle, darker, ellipse, fill_stroke, gloss, hx, leaf, lighter, lin_grad,
                 pressable, rad_grad, rrect, sparkle4, src, star, text)
from sprite import Sprite
import bread
import field
import ui

PAGE_W, PAGE_H = 200, 300
# The carousels stand at (240, 236) with their page centred on it. Their masks reach ten screens
# past the picture on every side, so that from their first frame (x-scale 0.1) on they take presses
# over the whole screen: no press beside a page closes the overlay under a carousel that stays (the
# carousel closes itself, and the overlay with it, on a press in its close zones).
CAROUSEL_MASK = (PAGE_W // 2 - 6000, PAGE_H // 2 - 8500, PAGE_W // 2 + 6000, PAGE_H // 2 + 8500)


# ---- shared frames ---------------------------------------------------------------------

def frame(ctx, face, inner):
    """A rounded page with a drop shadow, a face colour, a white rim and an inner panel."""
    rrect(ctx, 8, 12, PAGE_W - 12, PAGE_H - 16, 24)
    src(ctx, (0.25, 0.12, 0.04), 0.28)
    ctx.fill()
    rrect(ctx, 4, 4, PAGE_W - 12, PAGE_H - 14, 24)
    fill_stroke(ctx, face, 4)
    rrect(ctx, 11, 11, PAGE_W - 26, PAGE_H - 28, 18)
    fill_stroke(ctx, None, 2.5, lighter(face, 0.55))
    rrect(ctx, 18, 18, PAGE_W - 40, 196, 14)
    ctx.set_source(lin_grad(0, 18, 0, 214, [(0, lighter(inner, 0.35)), (1, inner)]))
    ctx.fill_preserve()
    fill_stroke(ctx, None, 2.5)
    gloss(ctx, 4, 4, PAGE_W - 12, 120, 24, a=0.18)


def clip_inner(ctx):
    rrect(ctx, 18, 18, PAGE_W - 40, 196, 14)
    ctx.clip()


def ribbon(ctx, face, label, size=26):
    rrect(ctx, 18, 226, PAGE_W - 40, 50, 14)
    fill_stroke(ctx, darker(face, 0.12), 3)
    ctx.move_to(30, 232)
    ctx.line_to(PAGE_W - 42, 232)
    src(ctx, (1, 1, 1), 0.35)
    ctx.set_line_width(3)
    ctx.set_line_cap(1)
    ctx.stroke()
    text(ctx, label, PAGE_W / 2 - 4, 251, size, fill=(1, 1, 1), outline=darker(face, 0.5), ow=4.5,
         max_w=PAGE_W - 64)


def twinkles(ctx, spots, col=hx("#fff6b0")):
    for (x, y, r) in spots:
        sparkle4(ctx, x, y, r)
        fill_stroke(ctx, col, 1.6)


# ---- the five cards --------------------------------------------------------------------

def card_giant(ctx):
    # the giant blessing bread with its wings and glow, and the doubling it brings
    ctx.save()
    clip_inner(ctx)
    k = 0.56
    ctx.translate(96 - 170 * k, 122 - 125 * k)
    ctx.scale(k, k)
    field.draw_giant(ctx, 0)
    ctx.restore()
    # below the strip that the price band covers on the cards' page
    circle(ctx, 152, 182, 22)
    fill_stroke(ctx, hx("#e8283a"), 3)
    text(ctx, "x2", 152, 182, 22, fill=(1, 1, 1), outline=hx("#8a0a14"), ow=3)


def card_dice(ctx):
    for (x, y, rot, face_, s) in ((70, 132, -0.35, 4, 1.9), (124, 96, 0.28, 5, 2.1)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rot)
        ctx.scale(s, s)
        ctx.translate(-20, -20)
        field.draw_dice(ctx, face_)
        ctx.restore()
    twinkles(ctx, ((40, 60, 12), (160, 160, 10), (150, 36, 8)))
    text(ctx, "10%", 70, 186, 22, fill=hx("#ffd23a"), outline=OUT, ow=3.5)


def card_growth(ctx):
    # a sprout rising out of a stack of coins, with an arrow going up
    for k in range(4):
        ellipse(ctx, 82, 180 - k * 13, 40, 12)
        fill_stroke(ctx, hx("#ffc62a"), 2.5)
        ellipse(ctx, 82, 177 - k * 13, 30, 7)
        src(ctx, hx("#ffe27a"))
        ctx.fill()
    ctx.move_to(82, 136)
    ctx.curve_to(80, 110, 86, 90, 84, 66)
    src(ctx, OUT)
    ctx.set_line_width(7)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    src(ctx, hx("#5fb83a"))
    ctx.set_line_width(4)
    ctx.stroke()
    leaf(ctx, 84, 92, -0.5, 46, 16, hx("#6ad04a"), 2.5)
    leaf(ctx, 84, 74, math.pi + 0.55, 42, 15, hx("#5fc23a"), 2.5)
    leaf(ctx, 84, 66, -1.5, 30, 11, hx("#8ae05a"), 2.2)
    # the arrow
    ctx.move_to(128, 180)
    ctx.line_to(128, 92)
    ctx.line_to(112, 92)
    ctx.line_to(142, 50)
    ctx.line_to(172, 92)
    ctx.line_to(156, 92)
    ctx.line_to(156, 180)
    ctx.close_path()
    fill_stroke(ctx, hx("#ff7a3a"), 3)
    text(ctx, "%", 142, 140, 24, fill=(1, 1, 1), outline=None)
    twinkles(ctx, ((42, 56, 10), (168, 34, 7)))


def scooter(ctx, cx, cy, s=1.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    # speed lines
    for k, y in enumerate((-22, -4, 14)):
        ctx.move_to(-92 + k * 6, y)
        ctx.line_to(-66 + k * 6, y)
    src(ctx, (1, 1, 1), 0.9)
    ctx.set_line_width(4)
    ctx.set_line_cap(1)
    ctx.stroke()
    # the delivery box on the back
    rrect(ctx, -58, -44, 50, 40, 5)
    fill_stroke(ctx, hx("#d89a5a"), 3)
    ctx.rectangle(-37, -44, 8, 40)
    src(ctx, hx("#b8743e"))
    ctx.fill()
    ctx.save()
    ctx.translate(-33, -22)
    ctx.scale(10, 10)
    bread.body_path(ctx)
    ctx.restore()
    fill_stroke(ctx, hx("#ffd23a"), 1.8)
    rrect(ctx, -58, -44, 50, 40, 5)
    fill_stroke(ctx, None, 3)
    # body
    ctx.move_to(-60, 0)
    ctx.line_to(10, 0)
    ctx.curve_to(20, -10, 30, -30, 34, -44)
    ctx.line_to(44, -44)
    ctx.curve_to(42, -20, 40, 4, 50, 14)
    ctx.line_to(-54, 14)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8463a"), 3)
    # handlebar
    ctx.move_to(38, -44)
    ctx.line_to(30, -58)
    ctx.line_to(44, -60)
    src(ctx, OUT)
    ctx.set_line_width(4)
    ctx.stroke()
    # wheels
    for x in (-40, 40):
        circle(ctx, x, 18, 15)
        fill_stroke(ctx, hx("#3a2a24"), 3)
        circle(ctx, x, 18, 6)
        fill_stroke(ctx, hx("#c8c8d0"), 2)
    ctx.restore()


def card_delivery(ctx):
    scooter(ctx, 112, 112, 1.0)
    # a clock bubble, every ten seconds, below the strip that the price band covers
    ctx.move_to(60, 160)
    ctx.line_to(78, 146)
    ctx.line_to(68, 170)
    fill_stroke(ctx, (1, 1, 1), 2.5)
    circle(ctx, 46, 180, 24)
    fill_stroke(ctx, (1, 1, 1), 3)
    ctx.move_to(60, 160)
    ctx.line_to(68, 170)
    src(ctx, (1, 1, 1))
    ctx.set_line_width(4)
    ctx.stroke()
    text(ctx, "10초", 46, 180, 15, fill=hx("#e8463a"), outline=None)


RAINBOW = [hx("#ff5a5a"), hx("#ffa03a"), hx("#ffe04a"), hx("#5ad04a"), hx("#3aa8ff"), hx("#8a6ae8")]


def cloud(ctx, cx, cy, s):
    def path():
        for (dx, dy, r) in ((-18, 4, 14), (0, -6, 18), (20, 2, 15), (2, 10, 14)):
            circle(ctx, cx + dx * s, cy + dy * s, r * s)
    from lib import union_outline
    union_outline(ctx, path, (1, 1, 1), 2.5)


def card_rainbow(ctx):
    cx, cy = 96, 186
    for width, colour_of in ((11, lambda c: OUT), (8, lambda c: c)):
        for k, c in enumerate(RAINBOW):
            ctx.new_sub_path()
            ctx.arc(cx, cy, 80 - k * 10, math.pi, 2 * math.pi)
            src(ctx, colour_of(c))
            ctx.set_line_width(width)
            ctx.stroke()
    # a bank of clouds hides the rainbow's feet; the blessed bread rides its crest
    cloud(ctx, cx - 62, cy + 2, 1.05)
    cloud(ctx, cx + 62, cy + 2, 1.05)
    cloud(ctx, cx, cy + 12, 1.2)
    bread.draw_bread(ctx, 32, cx, cy - 96, 24, 2.0, rot=0.1)
    twinkles(ctx, ((40, 56, 10), (158, 60, 12), (150, 130, 7)))


CARDS = [
    (hx("#f4a020"), hx("#fff0c0"), card_giant, "축복"),
    (hx("#e8463a"), hx("#ffe0d8"), card_dice, "다이스"),
    (hx("#3eb86a"), hx("#e2f8d8"), card_growth, "성장"),
    (hx("#3a8ae8"), hx("#dcefff"), card_delivery, "배달"),
    (hx("#9a5ae8"), hx("#f0e4ff"), card_rainbow, "무지개"),
]


def framed_page(ctx, face, inner, art, label):
    """A carousel page: its frame, the picture clipped inside, the picture's border, the ribbon."""
    frame(ctx, face, inner)
    ctx.save()
    clip_inner(ctx)
    art(ctx)
    ctx.restore()
    rrect(ctx, 18, 18, PAGE_W - 40, 196, 14)
    fill_stroke(ctx, None, 2.5)
    ribbon(ctx, face, label)


def draw_card(ctx, i):
    face = CARDS[i][0]
    framed_page(ctx, *CARDS[i])
    # the card's number in the lower corner of its picture: the price band over the cards covers
    # the top 60 units of the centre card
    circle(ctx, 34, 196, 14)
    fill_stroke(ctx, face, 2.5, (1, 1, 1))
    text(ctx, str(i + 1), 34, 196, 15, fill=(1, 1, 1), outline=None)


# ---- the hub's five pages --------------------------------------------------------------

def mini_card(ctx, x, y, rot, face, art_fn):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(rot)
    rrect(ctx, -32, -46, 64, 92, 10)
    fill_stroke(ctx, face, 3)
    rrect(ctx, -25, -39, 50, 60, 7)
    fill_stroke(ctx, (1, 1, 1), 2)
    art_fn(ctx)
    rrect(ctx, -25, 27, 50, 11, 4)
    src(ctx, darker(face, 0.15))
    ctx.fill()
    ctx.restore()


def page_cards(ctx):
    def a_bread(c):
        bread.draw_bread(c, 0, 0, -10, 19, 1.8)

    def a_dice(c):
        c.save()
        c.scale(0.95, 0.95)
        c.translate(-20, -30)
        field.draw_dice(c, 4)
        c.restore()

    def a_rain(c):
        for k, col in enumerate(RAINBOW[:4]):
            c.new_sub_path()
            c.arc(0, 2, 20 - k * 4.5, math.pi, 2 * math.pi)
            src(c, col)
            c.set_line_width(4.5)
            c.stroke()
    mini_card(ctx, 58, 124, -0.32, hx("#e8463a"), a_dice)
    mini_card(ctx, 138, 124, 0.32, hx("#9a5ae8"), a_rain)
    mini_card(ctx, 98, 110, 0.0, hx("#f4a020"), a_bread)
    twinkles(ctx, ((36, 46, 11), (166, 54, 9), (100, 190, 8)))


def page_skins(ctx):
    # the price band covers the top of this page: the box sits low
    ctx.save()
    ctx.translate(98, 150)
    ctx.scale(0.62, 0.62)
    ui.gift_box(ctx, 0, 20, open_=False)
    ctx.restore()
    twinkles(ctx, ((36, 100, 12), (164, 96, 10), (150, 190, 8), (44, 186, 7)))


def page_fishing(ctx):
    # sky, water, a rod from the left with a bread on the hook leaping out of the waves
    ctx.rectangle(18, 130, 164, 90)
    ctx.set_source(lin_grad(0, 130, 0, 214, [(0, hx("#5ab8f0")), (1, hx("#2a78c8"))]))
    ctx.fill()
    ctx.move_to(18, 132)
    for k in range(6):
        x = 18 + k * 28
        ctx.curve_to(x + 7, 124, x + 21, 124, x + 28, 132)
    ctx.line_to(186, 140)
    ctx.line_to(18, 140)
    ctx.close_path()
    src(ctx, hx("#8ad4ff"))
    ctx.fill()
    circle(ctx, 156, 52, 16)
    fill_stroke(ctx, hx("#ffd23a"), 2.5)
    # rod and line
    ctx.move_to(20, 206)
    ctx.line_to(70, 58)
    src(ctx, OUT)
    ctx.set_line_width(7)
    ctx.set_line_cap(1)
    ctx.stroke_preserve()
    src(ctx, hx("#c8884a"))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(70, 58)
    ctx.curve_to(100, 50, 118, 70, 118, 96)
    src(ctx, OUT)
    ctx.set_line_width(1.5)
    ctx.stroke()
    bread.draw_bread(ctx, 0, 120, 112, 28, 2.2, rot=-0.9)
    # splash drops
    for (x, y, r) in ((92, 140, 5), (150, 136, 6), (136, 150, 4), (104, 128, 3.5)):
        circle(ctx, x, y, r)
        fill_stroke(ctx, (1, 1, 1), 1.5, hx("#2a78c8"))


def stopwatch(ctx, cx, cy, r, label):
    rrect(ctx, cx - 6, cy - r - 12, 12, 10, 3)
    fill_stroke(ctx, hx("#9aa6b4"), 2.5)
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, hx("#e8463a"), 3)
    circle(ctx, cx, cy, r * 0.78)
    fill_stroke(ctx, (1, 1, 1), 2)
    text(ctx, label, cx, cy, r * 0.7, fill=hx("#3a2418"), outline=None)


def page_contest(ctx):
    ui.icon_trophy(ctx, 70, 92)
    ctx.save()
    ctx.translate(70, 92)
    ctx.restore()
    stopwatch(ctx, 140, 80, 30, "15")
    # a tapping finger with its ripples
    for r in (12, 20):
        circle(ctx, 110, 170, r)
    src(ctx, hx("#ff7a3a"))
    ctx.set_line_width(3)
    ctx.stroke()
    rrect(ctx, 104, 168, 12, 34, 6)
    fill_stroke(ctx, hx("#ffdcbc"), 2.5)
    rrect(ctx, 98, 188, 30, 26, 9)
    fill_stroke(ctx, hx("#ffdcbc"), 2.5)
    rrect(ctx, 104, 168, 12, 24, 6)
    fill_stroke(ctx, hx("#ffdcbc"), 0)
    twinkles(ctx, ((36, 170, 9), (170, 150, 8)))


def page_soon(ctx):
    # a little sign on a post with a ribbon of hazard stripes
    rrect(ctx, 92, 120, 14, 90, 3)
    fill_stroke(ctx, hx("#b8743e"), 2.5)
    rrect(ctx, 30, 58, 140, 76, 12)
    fill_stroke(ctx, hx("#fff6e2"), 3)
    text(ctx, "준비중", 100, 92, 30, fill=hx("#e8463a"), outline=None)
    ctx.save()
    ctx.rectangle(18, 176, 164, 22)
    ctx.clip()
    ctx.rectangle(18, 176, 164, 22)
    src(ctx, hx("#ffd23a"))
    ctx.fill()
    for k in range(-2, 12):
        x = 18 + k * 20
        ctx.move_to(x, 198)
        ctx.line_to(x + 10, 198)
        ctx.line_to(x + 22, 176)
        ctx.line_to(x + 12, 176)
        ctx.close_path()
    src(ctx, hx("#3a2418"))
    ctx.fill()
    ctx.restore()
    ctx.rectangle(18, 176, 164, 22)
    fill_stroke(ctx, None, 2.5)
    # a wrench and a heart of thanks
    ctx.save()
    ctx.translate(152, 40)
    ctx.rotate(0.7)
    rrect(ctx, -4, -4, 8, 30, 3)
    fill_stroke(ctx, hx("#9aa6b4"), 2.2)
    circle(ctx, 0, -6, 9)
    fill_stroke(ctx, hx("#9aa6b4"), 2.2)
    rrect(ctx, -3, -16, 6, 10, 1)
    src(ctx, lighter(hx("#dcefff"), 0.2))
    ctx.fill()
    ctx.restore()
    from lib import heart
    heart(ctx, 46, 152, 12)
    fill_stroke(ctx, hx("#ff5a8a"), 2.2)


PAGES = [
    (hx("#f4a020"), hx("#fff0c0"), page_cards, "카드"),
    (hx("#ff6aa8"), hx("#ffe6f0"), page_skins, "스킨"),
    (hx("#2aa8d8"), hx("#e6f6ff"), page_fishing, "낚시"),
    (hx("#e8463a"), hx("#fff0d8"), page_contest, "대회"),
    (hx("#8a8aa0"), hx("#eef0f4"), page_soon, "준비중"),
]


def draw_page(ctx, i):
    framed_page(ctx, *PAGES[i])


# ---- the buy/enter button --------------------------------------------------------------

def door_icon(ctx, cx, cy):
    rrect(ctx, cx - 14, cy - 20, 28, 40, 4)
    fill_stroke(ctx, hx("#fff6e2"), 2.5)
    rrect(ctx, cx - 9, cy - 15, 18, 35, 2)
    fill_stroke(ctx, hx("#c8884a"), 2)
    circle(ctx, cx + 4, cy + 3, 2)
    src(ctx, hx("#ffd23a"))
    ctx.fill()
    ctx.move_to(cx - 30, cy - 6)
    ctx.line_to(cx - 14, cy - 6)
    ctx.line_to(cx - 14, cy - 13)
    ctx.line_to(cx - 2, cy)
    ctx.line_to(cx - 14, cy + 13)
    ctx.line_to(cx - 14, cy + 6)
    ctx.line_to(cx - 30, cy + 6)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffd23a"), 2.2)


def draw_buy(ctx, i):
    if i == 0:
        face = hx("#3a8ae8")
        pressable(ctx, 6, 4, 188, 76, 28, face, lw=3.5, lip=8)
        door_icon(ctx, 46, 38)
        text(ctx, "입장하기", 122, 38, 30, fill=(1, 1, 1), outline=hx("#123a7a"), ow=5)
    else:
        face = hx("#4cc04a")
        pressable(ctx, 6, 4, 188, 76, 28, face, lw=3.5, lip=8)
        field.coin(ctx, 40, 38, 18)
        text(ctx, "구매하기", 118, 38, 30, fill=(1, 1, 1), outline=hx("#1e6a1e"), ow=5)


# ---- the bankbook, the delivery box and its label --------------------------------------

BOOK_W, BOOK_H = 124, 104


def draw_breadshop(ctx, i):
    # a passbook with coins peeking out, its spine flush with the left edge of the screen
    cover = hx("#2a7ae0")
    ctx.translate(0, 8)
    from field import coin
    coin(ctx, 70, 18, 13)
    coin(ctx, 92, 14, 12)
    # the pages under the cover
    rrect(ctx, -20, 16, 132, 72, 10)
    fill_stroke(ctx, hx("#fffaf0"), 3)
    for y in (30, 42, 54, 66, 78):
        ctx.move_to(96, y)
        ctx.line_to(110, y)
    src(ctx, hx("#d8c8a8"))
    ctx.set_line_width(1.5)
    ctx.stroke()
    rrect(ctx, -20, 12, 124, 78, 12)
    ctx.set_source(lin_grad(0, 12, 0, 90, [(0, lighter(cover, 0.25)), (1, cover)]))
    ctx.fill_preserve()
    fill_stroke(ctx, None, 3.5)
    rrect(ctx, -20, 12, 124, 78, 12)
    ctx.save()
    ctx.clip()
    ctx.rectangle(-20, 12, 24, 78)
    src(ctx, darker(cover, 0.3))
    ctx.fill()
    ctx.restore()
    rrect(ctx, 22, 24, 70, 28, 8)
    fill_stroke(ctx, hx("#ffd23a"), 2.5)
    text(ctx, "통장", 57, 38, 18, fill=hx("#6a3418"), outline=None)
    ctx.save()
    ctx.translate(42, 70)
    ctx.scale(10, 10)
    bread.body_path(ctx)
    ctx.restore()
    fill_stroke(ctx, hx("#ffd23a"), 2)
    text(ctx, "체인점", 78, 71, 12, fill=(1, 1, 1), outline=None)
    # a call to tap it
    circle(ctx, 110, 22, 12)
    fill_stroke(ctx, hx("#e8283a"), 2.5)
    text(ctx, "!", 110, 22, 16, fill=(1, 1, 1), outline=None)


def draw_takbae(ctx, i):
    # a delivery box with little wings
    ctx.translate(20, 4)
    for s in (-1, 1):
        ctx.save()
        ctx.translate(42 + s * 28, 30)
        ctx.scale(s, 1)
        ctx.move_to(0, 0)
        ctx.curve_to(8, -18, 24, -22, 34, -14)
        ctx.curve_to(28, -8, 30, -2, 22, 2)
        ctx.curve_to(16, 6, 8, 6, 0, 4)
        ctx.close_path()
        fill_stroke(ctx, (1, 1, 1), 2.5)
        ctx.restore()
    ctx.move_to(14, 26)
    ctx.line_to(42, 16)
    ctx.line_to(70, 26)
    ctx.line_to(42, 36)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8b478"), 2.5)
    ctx.move_to(14, 26)
    ctx.line_to(42, 36)
    ctx.line_to(42, 70)
    ctx.line_to(14, 58)
    ctx.close_path()
    fill_stroke(ctx, hx("#d89a5a"), 2.5)
    ctx.move_to(70, 26)
    ctx.line_to(42, 36)
    ctx.line_to(42, 70)
    ctx.line_to(70, 58)
    ctx.close_path()
    fill_stroke(ctx, hx("#c0844a"), 2.5)
    # tape across the lid
    ctx.move_to(28, 21)
    ctx.line_to(56, 31)
    src(ctx, hx("#f4e0b0"))
    ctx.set_line_width(6)
    ctx.stroke()
    # a bread sticker on the front
    ctx.save()
    ctx.translate(28, 48)
    ctx.rotate(0.4)
    ctx.scale(9, 9)
    bread.body_path(ctx)
    ctx.restore()
    fill_stroke(ctx, hx("#ffd23a"), 1.8)
    text(ctx, "배달", 56, 50, 11, fill=(1, 1, 1), outline=hx("#6a3418"), ow=2)


def draw_object46(ctx, i):
    rrect(ctx, 6, 8, 148, 42, 21)
    fill_stroke(ctx, hx("#3a8ae8"), 3)
    gloss(ctx, 6, 8, 148, 42, 21, a=0.3)
    rrect(ctx, 6, 8, 148, 42, 21)
    fill_stroke(ctx, None, 3)
    field.coin(ctx, 28, 29, 14)
    text(ctx, "배달 완료!", 92, 29, 20, fill=(1, 1, 1), outline=hx("#123a7a"), ow=3.5)


def sprites():
    return [
        Sprite("spr_shop", 5, PAGE_W, PAGE_H, draw_page, scale=2, mask=CAROUSEL_MASK),
        Sprite("spr_shop_o", 5, PAGE_W, PAGE_H, draw_card, scale=2, mask=CAROUSEL_MASK),
        Sprite("spr_buy", 2, 200, 84, draw_buy, scale=2),
        Sprite("spr_breadshop", 1, BOOK_W, BOOK_H, draw_breadshop, scale=2, origin=(0, BOOK_H // 2)),
        Sprite("spr_takbae", 1, 124, 80, draw_takbae, scale=2),
        Sprite("spr_object46", 1, 160, 56, draw_object46, scale=2),
    ]
