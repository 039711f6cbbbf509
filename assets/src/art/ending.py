"""Exit and ending: the exit dialog, the ending fade, the ending scroll with the stall's story, the
ending's two-choice quit dialog, and the cheat spot (an empty box: the spot is unmarked)."""
import math
import random

from lib import (OUT, circle, darker, ellipse, fill_stroke, gloss, hx, lighter, lin_grad,
                 pressable, rad_grad, rrect, sparkle4, src, star, text)
from sprite import Sprite
import baker
import bread
import field
import scenes

INK = hx("#5a3420")
PAPER = hx("#fff6e2")
SKY_TOP = (38 / 255, 36 / 255, 72 / 255)  # the ending room's backdrop, drawn by o_ending too
SKY_MID = hx("#4a3a7a")
GOLD = hx("#ffd25a")


# ---- dialogs ---------------------------------------------------------------------------

def dialog_panel(ctx, w, h, face=PAPER):
    rrect(ctx, 6, 12, w - 12, h - 14, 30)
    src(ctx, (0, 0, 0), 0.22)
    ctx.fill()
    rrect(ctx, 6, 4, w - 12, h - 14, 30)
    fill_stroke(ctx, face, 4)
    rrect(ctx, 16, 14, w - 32, h - 34, 22)
    fill_stroke(ctx, None, 1.6, darker(face, 0.18))


def choice(ctx, x, y, w, h, face, label, lit, size=30):
    if lit:
        face = lighter(face, 0.25)
        rrect(ctx, x - 6, y - 6, w + 12, h + 12, 26)
        src(ctx, GOLD, 0.85)
        ctx.fill()
    pressable(ctx, x, y + (4 if lit else 0), w, h - (4 if lit else 0), 22, face, lw=3.2, lip=8)
    text(ctx, label, x + w / 2, y + (h - 8) / 2 + (4 if lit else 0), size, fill=(1, 1, 1),
         outline=darker(face, 0.45), ow=5)


def little_bread(ctx, kind, cx, cy, s, rot=0.0):
    bread.draw_bread(ctx, kind, cx, cy, s, max(1.2, s * 0.07), rot=rot)


# The exit dialog: 400 x 270, centred at (240, 425). Its parts meet at x = 230 of the room,
# 190 of the sprite: the quit button (종료) lies left of that line, the stay button (취소) right.
END_W, END_H = 400, 270
END_SPLIT = 190


def draw_end(ctx, i):
    dialog_panel(ctx, END_W, END_H)
    # a sleepy bread waving good-bye from the top of the panel
    little_bread(ctx, 0, 200, 46, 30, rot=-0.08)
    text(ctx, "게임을 종료할까요?", 200, 100, 30, fill=INK, outline=None)
    if i == 3:
        text(ctx, "진행 상황을 저장했어요", 200, 146, 20, fill=hx("#8a6a50"), outline=None)
        rrect(ctx, 34, 178, END_W - 68, 62, 22)
        fill_stroke(ctx, hx("#f2e2c8"), 3, hx("#c8a884"))
        text(ctx, "안녕히 가세요! 종료하는 중..", 200, 208, 23, fill=hx("#8a5a34"), outline=None)
        return
    text(ctx, "진행 상황은 모두 저장됩니다", 200, 146, 20, fill=hx("#8a6a50"), outline=None)
    choice(ctx, 30, 176, END_SPLIT - 42, 70, hx("#e8603a"), "종료", i == 1)
    choice(ctx, END_SPLIT + 12, 176, END_W - 30 - END_SPLIT - 12, 70, hx("#6ab04c"), "취소", i == 2)


# The ending's quit dialog: 400 x 270, halves meeting at its centre (x = 240 of the room).
def draw_ending_nope(ctx, i):
    dialog_panel(ctx, END_W, END_H, face=hx("#fff0d8"))
    for k in range(5):
        a = math.pi * (0.15 + 0.7 * k / 4)
        star(ctx, 200 - 150 * math.cos(a), 62 - 30 * math.sin(a) + 20, 7, 3)
        src(ctx, GOLD)
        ctx.fill()
    little_bread(ctx, 55, 200, 52, 34)
    text(ctx, "게임을 끝낼까요?", 200, 112, 30, fill=INK, outline=None)
    text(ctx, "뒤로 가기를 누르면 가게로 돌아가요", 200, 150, 18, fill=hx("#8a6a50"), outline=None)
    choice(ctx, 30, 178, 160, 68, hx("#e8603a"), "끝내기", i == 2, size=28)
    choice(ctx, 210, 178, 160, 68, hx("#4a8ad8"), "계속 보기", i == 3, size=26)
    if i == 0:
        # still unfolding: both halves quiet
        rrect(ctx, 22, 170, END_W - 44, 84, 24)
        src(ctx, (1, 1, 1), 0.25)
        ctx.fill()


# ---- the fade and the scroll -----------------------------------------------------------

def night_sky(ctx, x, y, w, h, seed, stars=40, stops=((0, SKY_TOP), (1, SKY_MID))):
    ctx.rectangle(x, y, w, h)
    ctx.set_source(lin_grad(0, y, 0, y + h, list(stops)))
    ctx.fill()
    rng = random.Random(seed)
    for _ in range(stars):
        sx, sy = x + rng.uniform(0, w), y + rng.uniform(0, h)
        r = rng.uniform(0.8, 2.2)
        circle(ctx, sx, sy, r)
        src(ctx, (1, 1, 0.9), rng.uniform(0.4, 0.95))
        ctx.fill()
    for _ in range(stars // 8):
        sparkle4(ctx, x + rng.uniform(10, w - 10), y + rng.uniform(10, h - 10), rng.uniform(4, 8))
        src(ctx, (1, 0.95, 0.7), 0.85)
        ctx.fill()


def draw_ending_go(ctx, i):
    # a golden dawn of fish-breads that the ending opens from
    night_sky(ctx, 0, 0, 480, 850, 3, stars=90)
    ctx.rectangle(0, 0, 480, 850)
    ctx.set_source(rad_grad(240, 430, 20, 520, [(0, (1, 0.93, 0.62, 1)), (0.35, (1, 0.78, 0.38, 0.75)),
                                                (1, (1, 0.6, 0.3, 0))]))
    ctx.fill()
    rng = random.Random(11)
    for k in range(14):
        a = 2 * math.pi * k / 14
        r = 190 + rng.uniform(-20, 40)
        little_bread(ctx, rng.randrange(56), 240 + r * math.cos(a), 430 + r * 1.25 * math.sin(a),
                     rng.uniform(18, 26), rot=a)
    little_bread(ctx, 55, 240, 430, 92)
    for k in range(6):
        a = 2 * math.pi * k / 6 + 0.3
        sparkle4(ctx, 240 + 130 * math.cos(a), 430 + 110 * math.sin(a), 12)
        src(ctx, (1, 1, 1), 0.9)
        ctx.fill()


def scene_panel(ctx, x, y, w, h, back, skin, region_y, customers=(), breads=(), night=False):
    """A framed picture of the stall: background `back`, the stall and the baker in `skin`,
    seen through a window of the field starting at region_y."""
    ctx.save()
    rrect(ctx, x, y, w, h, 18)
    ctx.clip()
    s = w / 480.0
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.translate(0, -region_y)
    scenes.BACKS[back](ctx)
    scenes.draw_stall(ctx, back)
    ctx.save()
    ctx.translate(140, 130)
    baker.draw_skin(ctx, skin)
    baker.draw_non(ctx, 0)  # the face
    ctx.restore()
    for (cx, look, frame) in customers:
        ctx.save()
        ctx.translate(cx - 48, 560 - 144)
        field.customer(look)(ctx, frame)
        ctx.restore()
    for (kind, bx, by, bs, rot) in breads:
        little_bread(ctx, kind, bx, by, bs, rot)
    if night:
        ctx.rectangle(0, 0, 480, 850)
        src(ctx, (0.1, 0.08, 0.25), 0.25)
        ctx.fill()
    ctx.restore()
    rrect(ctx, x, y, w, h, 18)
    fill_stroke(ctx, None, 5, hx("#f2d8a8"))
    rrect(ctx, x - 3, y - 3, w + 6, h + 6, 20)
    fill_stroke(ctx, None, 2.5, OUT)


def caption(ctx, lines, cy, size=23):
    for k, line in enumerate(lines):
        text(ctx, line, 240, cy + k * (size + 10), size, fill=(1, 1, 1), outline=hx("#2a1c48"), ow=4)


def collection_panel(ctx, x, y, w, h):
    rrect(ctx, x, y, w, h, 18)
    fill_stroke(ctx, hx("#fff3da"), 3)
    cols, rows = 8, 7
    cw, ch = (w - 24) / cols, (h - 24) / rows
    for k in range(56):
        cx = x + 12 + (k % cols + 0.5) * cw
        cy = y + 12 + (k // cols + 0.5) * ch
        little_bread(ctx, k, cx, cy, cw * 0.42, rot=0.15 * math.sin(k))


SCROLL_W, SCROLL_H = 480, 3170
PANEL_W, PANEL_H = 400, 300
PANEL_GAP = 120  # room for a caption of two lines


def draw_ending(ctx, i):
    # the sky ends as it began, so that the scroll's bottom edge melts into the room's backdrop
    night_sky(ctx, 0, 0, SCROLL_W, SCROLL_H, 5, stars=260,
              stops=((0, SKY_TOP), (0.5, SKY_MID), (1, SKY_TOP)))
    # title
    ctx.rectangle(0, 0, 480, 850)
    ctx.set_source(rad_grad(240, 300, 10, 330, [(0, (1, 0.88, 0.55, 0.75)), (1, (1, 0.7, 0.4, 0))]))
    ctx.fill()
    little_bread(ctx, 55, 240, 240, 88)
    text(ctx, "붕어빵 포장마차", 240, 380, 52, fill=GOLD, outline=hx("#5a2a10"), ow=7)
    text(ctx, "그 마지막 이야기", 240, 442, 28, fill=(1, 1, 1), outline=hx("#2a1c48"), ow=4)
    y = 540
    x = (SCROLL_W - PANEL_W) / 2
    # 1: the first winter night
    scene_panel(ctx, x, y, PANEL_W, PANEL_H, 0, 0, 120, breads=((0, 300, 470, 20, 0.3),))
    caption(ctx, ["추운 겨울밤, 작은 수레 하나로", "첫 붕어빵을 구웠어요"], y + PANEL_H + 38)
    y += PANEL_H + PANEL_GAP
    # 2: the customers come
    scene_panel(ctx, x, y, PANEL_W, PANEL_H, 2, 1, 190,
                customers=((60, "spr_human", 2), (170, "spr_human_b", 6), (320, "spr_human_c", 10),
                           (425, "spr_human_d", 13)),
                breads=((3, 110, 250, 18, -0.4), (1, 370, 230, 18, 0.5), (8, 395, 330, 16, 0.1)))
    caption(ctx, ["한 명, 두 명..", "손님이 하나둘 모여들었죠"], y + PANEL_H + 38)
    y += PANEL_H + PANEL_GAP
    # 3: every kind developed
    collection_panel(ctx, x, y, PANEL_W, PANEL_H)
    caption(ctx, ["크림, 초코, 유령맛까지!", "밤낮없이 새 붕어빵을 만들었어요"], y + PANEL_H + 38)
    y += PANEL_H + PANEL_GAP
    # 4: the stall under the stars, a name in town
    scene_panel(ctx, x, y, PANEL_W, PANEL_H, 1, 9, 140,
                breads=((12, 90, 230, 22, 0.5), (20, 390, 260, 22, -0.4), (32, 240, 170, 26, 0.0)))
    caption(ctx, ["어느새 우리 가게는", "동네의 명물이 되었어요"], y + PANEL_H + 38)
    y += PANEL_H + PANEL_GAP
    # 5: and on to space
    scene_panel(ctx, x, y, PANEL_W, PANEL_H, 4, 10, 140,
                breads=((51, 80, 200, 24, 0.8), (51, 400, 300, 20, -0.6), (32, 250, 150, 22, 0.2)))
    caption(ctx, ["그리고 마침내 우주까지!", "별빛 아래에서도 붕어빵은 따끈했어요"], y + PANEL_H + 38)
    y += PANEL_H + PANEL_GAP + 30
    # the end card: the last kind, thanks
    card_h = SCROLL_H - y - 40
    rrect(ctx, 40, y, 400, card_h, 30)
    fill_stroke(ctx, hx("#fff3da"), 4)
    ctx.save()
    rrect(ctx, 40, y, 400, card_h, 30)
    ctx.clip()
    ctx.rectangle(40, y, 400, 300)
    ctx.set_source(rad_grad(240, y + 130, 10, 200, [(0, (1, 0.85, 0.45, 0.9)), (1, (1, 0.85, 0.45, 0))]))
    ctx.fill()
    ctx.restore()
    little_bread(ctx, 55, 240, y + 130, 80)
    for k in range(8):
        a = 2 * math.pi * k / 8
        sparkle4(ctx, 240 + 120 * math.cos(a), y + 130 + 80 * math.sin(a), 9)
        src(ctx, GOLD)
        ctx.fill()
    text(ctx, "오방색붕어빵 완성!", 240, y + 250, 32, fill=hx("#e8603a"), outline=hx("#5a2a10"), ow=3)
    text(ctx, "56가지 붕어빵을 모두 개발했어요", 240, y + 300, 22, fill=INK, outline=None)
    text(ctx, "끝까지 함께 구워 주셔서 고마워요", 240, y + 336, 22, fill=INK, outline=None)
    text(ctx, "- 끝 -", 240, y + 382, 32, fill=hx("#8a5a34"), outline=None)
    text(ctx, "뒤로 가기를 누르면 가게로 돌아가요", 240, y + card_h - 28, 18, fill=hx("#8a6a50"), outline=None)


def draw_cheat(ctx, i):
    pass


def sprites():
    return [
        Sprite("spr_end", 4, END_W, END_H, draw_end, scale=2),
        Sprite("spr_ending_nope", 4, END_W, END_H, draw_ending_nope, scale=2),
        Sprite("spr_ending_go", 1, 480, 850, draw_ending_go, scale=2, origin="topleft", mask="full"),
        # 1.25 pixels a unit keeps the tall picture within 4096 pixels, a texture size every
        # target supports.
        Sprite("spr_ending", 1, SCROLL_W, SCROLL_H, draw_ending, scale=1.25, origin="topleft", mask="full"),
        Sprite("spr_cheat", 1, 56, 56, draw_cheat, scale=1, origin="topleft", mask="full"),
    ]
