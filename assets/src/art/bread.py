"""The 56 fish-bread kinds, each drawn from its name: colour, topping, pattern and face.

A bread is drawn in "fish units": the body spans x = -1 (mouth) .. 1 (tail tip) and
y = -0.62 .. 0.62; toppings stay within |x| <= 1.12 and |y| <= 1.0 so that every size
of the bread sprite holds the whole picture.
"""
import math
import random

import cairo

from lib import (OUT, circle, darker, ellipse, fill_stroke, heart, hx, leaf, lighter, lin_grad,
                 mix, rad_grad, rrect, sparkle4, src, star)
from sprite import Sprite

N_KINDS = 56
NAMES = ["붕어빵", "크림붕어빵", "딸기맛붕어빵", "초코붕어빵", "오렌지맛붕어빵", "붕어젤리", "키위맛붕어빵",
         "스노우붕어브레드", "치즈붕어빵", "체리맛붕어빵", "유령맛붕어빵", "기계맛붕어빵", "붕어", "개꿀맛붕어빵",
         "좀비맛붕어빵", "이상한붕어빵", "바위맛붕어빵", "민트맛붕어빵", "폭발물붕어빵", "콜라맛붕빵",
         "아이스붕어빵", "달걀붕어빵", "미라붕어빵", "핵폐기물빵", "복숭아맛붕어빵", "바나나향붕어빵", "아귀빵",
         "기사맛붕어빵", "구름맛붕어빵", "녹차맛붕어빵", "매운붕어빵", "코코망고맛붕어빵", "무지개맛붕어빵",
         "찐빵붕어빵", "스테이크맛붕어빵", "사이다맛붕어빵", "블루베리맛붕어빵", "메론맛붕어빵", "술취한붕어빵",
         "지옥붕어빵", "레몬맛붕어빵", "고구마붕어빵", "팝붕어빵", "애플민트맛붕어빵", "생일붕어빵",
         "슬라임붕어빵", "벚꽃맛붕어빵", "독극물맛붕어빵", "쿠키앤크림붕어빵", "붕어빵토스트", "야채붕어빵",
         "우주향붕어빵", "육지붕어", "떡볶이붕어빵", "프루트맛붕어빵", "오방색붕어빵"]


def body_path(ctx):
    ctx.move_to(-0.98, 0.04)
    ctx.curve_to(-0.98, -0.30, -0.76, -0.57, -0.40, -0.58)
    ctx.curve_to(-0.04, -0.60, 0.28, -0.44, 0.52, -0.22)
    ctx.curve_to(0.64, -0.38, 0.80, -0.56, 1.0, -0.60)
    ctx.curve_to(0.93, -0.32, 0.85, -0.14, 0.84, 0.0)
    ctx.curve_to(0.85, 0.14, 0.93, 0.32, 1.0, 0.60)
    ctx.curve_to(0.80, 0.56, 0.64, 0.38, 0.52, 0.22)
    ctx.curve_to(0.28, 0.44, -0.04, 0.60, -0.40, 0.58)
    ctx.curve_to(-0.76, 0.57, -0.98, 0.36, -0.98, 0.04)
    ctx.close_path()


def fins_path(ctx):
    # dorsal fin
    ctx.move_to(-0.22, -0.55)
    ctx.curve_to(-0.10, -0.80, 0.22, -0.78, 0.34, -0.42)
    ctx.close_path()
    # belly fin
    ctx.move_to(-0.12, 0.56)
    ctx.curve_to(-0.02, 0.76, 0.20, 0.74, 0.26, 0.46)
    ctx.close_path()


class B:
    """Drawing state of one bread: the context in fish units and a line width."""

    def __init__(self, ctx, kind, lw):
        self.ctx = ctx
        self.kind = kind
        self.L = lw
        self.rng = random.Random(1000 + kind)

    def fs(self, fill, m=1.0, stroke=OUT):
        fill_stroke(self.ctx, fill, self.L * m, stroke)

    def dot(self, x, y, r, fill, m=0.0, stroke=OUT):
        circle(self.ctx, x, y, r)
        fill_stroke(self.ctx, fill, self.L * m, stroke if m > 0 else None)

    def stroke(self, col, m=1.0, cap=cairo.LINE_CAP_ROUND):
        ctx = self.ctx
        src(ctx, col)
        ctx.set_line_width(self.L * m)
        ctx.set_line_cap(cap)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()

    def poly(self, pts, close=True):
        ctx = self.ctx
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        if close:
            ctx.close_path()

    def clip_body(self):
        self.ctx.save()
        body_path(self.ctx)
        self.ctx.clip()

    def unclip(self):
        self.ctx.restore()

    def scatter(self, n, x0=-0.8, x1=0.55, y0=-0.45, y1=0.45, minsep=0.16):
        """Deterministic, roughly even points inside the body."""
        pts = []
        tries = 0
        while len(pts) < n and tries < 2000:
            tries += 1
            x = self.rng.uniform(x0, x1)
            y = self.rng.uniform(y0, y1)
            # stay inside the body's rough ellipse
            if ((x + 0.2) / 0.8) ** 2 + (y / 0.5) ** 2 > 1.0:
                continue
            if all((x - a) ** 2 + (y - b) ** 2 > minsep ** 2 for a, b in pts):
                pts.append((x, y))
        return pts


# ---- shared parts ------------------------------------------------------------------------

def scales(b, col, rows=(-0.30, -0.04, 0.22), x0=-0.28, x1=0.48, r=0.085):
    ctx = b.ctx
    for j, y in enumerate(rows):
        off = 0.08 if j % 2 else 0.0
        x = x0 + off
        while x <= x1:
            ctx.new_sub_path()
            ctx.arc(x, y, r, 0.12 * math.pi, 0.88 * math.pi)
            x += 0.17
    b.stroke(col, 0.8)


def gill(b, col):
    ctx = b.ctx
    ctx.move_to(-0.40, -0.40)
    ctx.curve_to(-0.28, -0.15, -0.28, 0.15, -0.40, 0.40)
    b.stroke(col, 0.9)


def tail_rays(b, col):
    ctx = b.ctx
    for a in (-0.42, -0.2, 0.0, 0.2, 0.42):
        ctx.move_to(0.60, a * 0.25)
        ctx.line_to(0.88, a * 1.05)
    b.stroke(col, 0.7)


def fin_rays(b, col):
    ctx = b.ctx
    for t in (0.25, 0.5, 0.75):
        ctx.move_to(-0.2 + 0.5 * t, -0.55)
        ctx.line_to(-0.12 + 0.42 * t, -0.70 + 0.12 * abs(t - 0.5))
    b.stroke(col, 0.6)


def eye(b, x=-0.64, y=-0.16, r=0.105, col=(0.12, 0.07, 0.05)):
    b.dot(x, y, r, col)
    b.dot(x - r * 0.35, y - r * 0.38, r * 0.38, (1, 1, 1))


def blush(b, col=(1.0, 0.45, 0.5), a=0.55, x=-0.58, y=0.12):
    ctx = b.ctx
    ellipse(ctx, x, y, 0.11, 0.065)
    src(ctx, col, a)
    ctx.fill()


def smile(b, x=-0.86, y=0.14, w=0.09, col=OUT):
    ctx = b.ctx
    ctx.move_to(x - w * 0.5, y - w * 0.3)
    ctx.curve_to(x - w * 0.2, y + w * 0.6, x + w * 0.6, y + w * 0.5, x + w * 0.8, y - w * 0.1)
    b.stroke(col, 0.8)


def face_normal(b):
    eye(b)
    blush(b)
    smile(b)


def drip_band(b, col, y, drops, m=1.0, top=-1.2):
    """A glaze from `top` down to y with rounded drops hanging below it (clipped by caller)."""
    ctx = b.ctx
    ctx.move_to(-1.2, top)
    ctx.line_to(1.2, top)
    ctx.line_to(1.2, y)
    xs = sorted(drops, key=lambda d: -d[0])
    x_prev = 1.2
    for (x, length, w) in xs:
        ctx.line_to(x + w, y)
        ctx.curve_to(x + w, y + length, x - w, y + length, x - w, y)
        x_prev = x - w
    ctx.line_to(-1.2, y)
    ctx.close_path()
    b.fs(col, m)


def shine(b, x=-0.35, y=-0.36, rx=0.32, ry=0.08, a=0.55, rot=-0.12):
    ctx = b.ctx
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(rot)
    ellipse(ctx, 0, 0, rx, ry)
    src(ctx, (1, 1, 1), a)
    ctx.fill()
    ctx.restore()


def steam(b, xs, y0=-0.62, h=0.34, col=(1, 1, 1), a=0.85):
    ctx = b.ctx
    for x in xs:
        ctx.move_to(x, y0)
        ctx.curve_to(x - 0.08, y0 - h * 0.3, x + 0.08, y0 - h * 0.6, x, y0 - h)
    src(ctx, col, a)
    ctx.set_line_width(b.L * 1.3)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def flame(b, x, y, h, w, outer=hx("#ff7a1a"), inner=hx("#ffd23a"), m=0.8, lean=0.0):
    ctx = b.ctx
    ctx.move_to(x, y)
    ctx.curve_to(x - w, y, x - w * 0.9, y - h * 0.55, x + lean, y - h)
    ctx.curve_to(x + w * 0.9, y - h * 0.55, x + w, y, x, y)
    ctx.close_path()
    b.fs(outer, m)
    ctx.move_to(x, y - h * 0.05)
    ctx.curve_to(x - w * 0.5, y - h * 0.05, x - w * 0.45, y - h * 0.4, x + lean * 0.6, y - h * 0.65)
    ctx.curve_to(x + w * 0.45, y - h * 0.4, x + w * 0.5, y - h * 0.05, x, y - h * 0.05)
    ctx.close_path()
    b.fs(inner, 0)


def stem_leaf(b, x=-0.38, y=-0.58, col=hx("#5fb83a"), stem=hx("#7a4a22"), ang=-0.5):
    ctx = b.ctx
    ctx.move_to(x, y + 0.02)
    ctx.curve_to(x + 0.02, y - 0.1, x + 0.06, y - 0.16, x + 0.1, y - 0.2)
    b.stroke(OUT, 2.2)
    ctx.move_to(x, y + 0.02)
    ctx.curve_to(x + 0.02, y - 0.1, x + 0.06, y - 0.16, x + 0.1, y - 0.2)
    b.stroke(stem, 1.0)
    leaf(ctx, x + 0.05, y - 0.12, ang, 0.32, 0.1, col, b.L * 0.8)


# ---- the kinds ---------------------------------------------------------------------------

GOLD = hx("#eca24c")
GOLD_D = hx("#b96a2a")


def k0(b):  # 붕어빵
    return dict(base=GOLD, line=GOLD_D)


def k1(b):  # 크림붕어빵
    def post(b):
        ctx = b.ctx
        # a swirl of custard cream on the back
        cream = hx("#fff0b0")
        for (y, w) in ((-0.58, 0.34), (-0.72, 0.26), (-0.84, 0.16)):
            ellipse(ctx, -0.02, y, w, 0.09)
            b.fs(cream, 0.9)
        b.poly([(-0.06, -0.9), (0.02, -1.0), (0.06, -0.88)])
        b.fs(cream, 0.9)
        shine(b, -0.1, -0.74, 0.1, 0.025, 0.9, rot=0)
        # and a drop of it at the mouth
        ctx.move_to(-0.98, 0.06)
        ctx.curve_to(-1.08, 0.1, -1.1, 0.3, -1.0, 0.34)
        ctx.curve_to(-0.92, 0.36, -0.88, 0.2, -0.9, 0.1)
        ctx.close_path()
        b.fs(cream, 0.8)
    return dict(base=hx("#f2b662"), line=GOLD_D, post=post)


def k2(b):  # 딸기맛
    def pattern(b):
        ctx = b.ctx
        for j, y in enumerate((-0.38, -0.18, 0.02, 0.22, 0.42)):
            x = -0.82 + (0.09 if j % 2 else 0)
            while x < 0.7:
                ctx.save()
                ctx.translate(x, y)
                ctx.move_to(0, -0.045)
                ctx.curve_to(0.035, -0.01, 0.03, 0.04, 0, 0.045)
                ctx.curve_to(-0.03, 0.04, -0.035, -0.01, 0, -0.045)
                ctx.close_path()
                src(ctx, hx("#ffe45c"))
                ctx.fill()
                ctx.restore()
                x += 0.18

    def post(b):
        ctx = b.ctx
        for a in (-1.0, -0.4, 0.2, 0.8):
            leaf(ctx, -0.42, -0.56, -math.pi / 2 + a * 0.9, 0.26, 0.09, hx("#4fae3a"), b.L * 0.8,
                 vein=False)
        b.dot(-0.42, -0.58, 0.05, hx("#3d8e2c"), 0.6)
    return dict(base=hx("#f2607f"), line=hx("#b8304e"), scales=False, pattern=pattern, post=post,
                blush=hx("#ff2a55"))


def k3(b):  # 초코붕어빵
    def pattern(b):
        drip_band(b, hx("#4a2212"), -0.12, [(-0.7, 0.2, 0.06), (-0.38, 0.3, 0.07), (-0.05, 0.16, 0.05),
                                            (0.24, 0.26, 0.06), (0.5, 0.12, 0.05)], 0.8)
        shine(b, -0.35, -0.42, 0.3, 0.05, 0.5)

    def post(b):
        ctx = b.ctx
        # a thin zig-zag of white chocolate over the glaze
        pts = [(-0.8, -0.3), (-0.62, -0.05), (-0.44, -0.45), (-0.26, -0.1), (-0.08, -0.5),
               (0.1, -0.12), (0.28, -0.42), (0.46, -0.16)]
        b.poly(pts, close=False)
        b.stroke(hx("#fff3d6"), 0.9)
        for (x, y) in ((-0.3, 0.2), (0.1, 0.3), (-0.55, 0.3), (0.35, 0.12)):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(x * 3)
            rrect(ctx, -0.04, -0.015, 0.08, 0.03, 0.015)
            ctx.restore()
        src(ctx, hx("#ff8ab4"))
        ctx.fill()
    return dict(base=hx("#9a5a36"), line=hx("#6a3a1e"), pattern=pattern, post=post, scales=False,
                face_eye=hx("#1a0c06"))


def k4(b):  # 오렌지맛붕어빵
    def pattern(b):
        for (x, y) in b.scatter(26, minsep=0.12):
            b.dot(x, y, 0.022, hx("#e6720e"))

    def post(b):
        ctx = b.ctx
        # an orange slice on the flank
        cx, cy, r = 0.12, 0.08, 0.24
        circle(ctx, cx, cy, r)
        b.fs(hx("#ffb347"), 0.9)
        circle(ctx, cx, cy, r * 0.8)
        b.fs(hx("#ffd27a"), 0)
        for i in range(8):
            a = i * math.pi / 4
            ctx.move_to(cx, cy)
            ctx.line_to(cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a))
        b.stroke(hx("#fff0c8"), 0.7)
        stem_leaf(b)
    return dict(base=hx("#ff9626"), line=hx("#d06a10"), scales=False, pattern=pattern, post=post)


def k5(b):  # 붕어젤리
    def pattern(b):
        for (x, y) in b.scatter(14, minsep=0.2):
            b.dot(x, y, 0.025, (1, 1, 1, 0.8))

    def post(b):
        shine(b, -0.3, -0.34, 0.36, 0.08, 0.8)
        shine(b, 0.3, 0.3, 0.12, 0.04, 0.6, rot=-0.5)
    return dict(base=hx("#ef3f7f", 0.78), line=hx("#b01e54"), outline=hx("#7a0f36"), scales=False,
                gill=False, pattern=pattern, post=post, hi=0.0, blush=None)


def k6(b):  # 키위맛
    def pattern(b):
        ctx = b.ctx
        ellipse(ctx, -0.15, 0.0, 0.58, 0.38)
        src(ctx, hx("#b7dc5a"))
        ctx.fill()
        ellipse(ctx, -0.15, 0.0, 0.2, 0.1)
        src(ctx, hx("#f4f6c8"))
        ctx.fill()
        for i in range(14):
            a = i * 2 * math.pi / 14
            x = -0.15 + 0.34 * math.cos(a)
            y = 0.22 * math.sin(a)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a)
            ellipse(ctx, 0, 0, 0.04, 0.018)
            src(ctx, hx("#1e140c"))
            ctx.fill()
            ctx.restore()
    return dict(base=hx("#7aa63a"), line=hx("#52761e"), scales=False, gill=False, pattern=pattern,
                body_outline=hx("#5a3a18"))


def k7(b):  # 스노우붕어브레드
    def pattern(b):
        ctx = b.ctx
        ctx.move_to(-1.1, -1.0)
        ctx.line_to(1.1, -1.0)
        ctx.line_to(1.1, -0.18)
        for i in range(8):
            x = 1.1 - (i + 1) * 0.275
            ctx.curve_to(x + 0.2, -0.02, x + 0.08, -0.06, x, -0.16 + 0.04 * (i % 2))
        ctx.close_path()
        src(ctx, hx("#fbfdff"))
        ctx.fill()
        for (x, y) in b.scatter(18, y0=0.0, y1=0.45, minsep=0.12):
            b.dot(x, y, 0.02, (1, 1, 1))

    def post(b):
        ctx = b.ctx
        for (x, y, r) in ((0.2, -0.8, 0.13), (-0.1, -0.95, 0.07), (0.55, -0.62, 0.08)):
            for i in range(3):
                a = i * math.pi / 3
                ctx.move_to(x - r * math.cos(a), y - r * math.sin(a))
                ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
            b.stroke(OUT, 2.0)
            for i in range(3):
                a = i * math.pi / 3
                ctx.move_to(x - r * math.cos(a), y - r * math.sin(a))
                ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
            b.stroke(hx("#bfe6ff"), 0.9)
    return dict(base=hx("#e9b06a"), line=GOLD_D, scales=False, pattern=pattern, post=post,
                blush=hx("#ff7fa0"))


def k8(b):  # 치즈붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y, r) in ((-0.2, -0.3, 0.09), (0.15, -0.1, 0.13), (-0.45, 0.22, 0.07),
                          (0.4, 0.2, 0.08), (-0.05, 0.28, 0.06), (0.55, -0.15, 0.05)):
            ellipse(ctx, x, y, r, r * 0.85)
            b.fs(hx("#e8a81a"), 0.5, stroke=hx("#c08210"))

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.7, 0.44)
        ctx.curve_to(-0.4, 0.6, 0.0, 0.62, 0.35, 0.42)
        ctx.line_to(0.3, 0.56)
        ctx.curve_to(0.3, 0.74, 0.18, 0.74, 0.18, 0.58)
        ctx.curve_to(0.05, 0.62, -0.15, 0.64, -0.22, 0.62)
        ctx.curve_to(-0.22, 0.86, -0.36, 0.86, -0.36, 0.62)
        ctx.curve_to(-0.5, 0.6, -0.62, 0.56, -0.7, 0.44)
        ctx.close_path()
        b.fs(hx("#ffd84a"), 0.9)
    return dict(base=hx("#ffd23f"), line=hx("#d49a10"), scales=False, pattern=pattern, post=post,
                gill_col=hx("#d49a10"))


def k9(b):  # 체리맛붕어빵
    def pattern(b):
        for (x, y) in b.scatter(10, minsep=0.22):
            b.dot(x, y, 0.03, (1, 0.7, 0.75, 0.8))

    def post(b):
        ctx = b.ctx
        for (x, y) in ((0.02, -0.72), (0.32, -0.66)):
            ctx.move_to(x, y)
            ctx.curve_to(x + 0.02, y - 0.16, 0.14, -0.9, 0.24, -0.98)
        b.stroke(OUT, 2.4)
        for (x, y) in ((0.02, -0.72), (0.32, -0.66)):
            ctx.move_to(x, y)
            ctx.curve_to(x + 0.02, y - 0.16, 0.14, -0.9, 0.24, -0.98)
        b.stroke(hx("#5b8a2a"), 1.1)
        leaf(ctx, 0.24, -0.97, -0.3, 0.26, 0.08, hx("#5fb83a"), b.L * 0.8, vein=False)
        for (x, y) in ((0.02, -0.72), (0.32, -0.66)):
            b.dot(x, y, 0.14, hx("#d81b3a"), 1.0)
            b.dot(x - 0.05, y - 0.05, 0.04, (1, 1, 1, 0.9))
    return dict(base=hx("#c8283f"), line=hx("#8e1328"), scales=False, pattern=pattern, post=post,
                blush=None)


def k10(b):  # 유령맛붕어빵
    def pre(b):
        ctx = b.ctx
        for (y, l) in ((-0.2, 0.2), (0.15, 0.3)):
            ctx.move_to(1.0, y)
            ctx.curve_to(1.05, y - 0.06, 1.08, y + 0.06, 1.12, y)
        src(ctx, (0.8, 0.82, 1.0, 0.6))
        ctx.set_line_width(b.L * 1.2)
        ctx.stroke()

    def face(b):
        ctx = b.ctx
        for x in (-0.72, -0.46):
            ellipse(ctx, x, -0.14, 0.075, 0.11)
            src(ctx, hx("#2a2a4a"))
            ctx.fill()
        ellipse(ctx, -0.6, 0.16, 0.06, 0.08)
        src(ctx, hx("#2a2a4a"))
        ctx.fill()
        blush(b, hx("#9aa6ff"), 0.55, -0.84, 0.06)
        blush(b, hx("#9aa6ff"), 0.55, -0.34, 0.06)
    return dict(base=(0.96, 0.97, 1.0, 0.72), line=hx("#b8bce8"), outline=hx("#5c5f99"),
                scales=False, gill=False, tail=False, face=face, pre=pre, hi=0.0)


def k11(b):  # 기계맛붕어빵
    def pattern(b):
        ctx = b.ctx
        for x in (-0.36, 0.1, 0.5):
            ctx.move_to(x, -0.7)
            ctx.line_to(x, 0.7)
        b.stroke(hx("#6e7a88"), 0.8)
        for x in (-0.3, 0.16):
            for y in (-0.4, 0.4):
                b.dot(x, y, 0.03, hx("#e8eef4"), 0.5, stroke=hx("#5a6470"))
        # a gear
        cx, cy = -0.08, 0.05
        ctx.save()
        ctx.translate(cx, cy)
        for i in range(8):
            ctx.save()
            ctx.rotate(i * math.pi / 4)
            ctx.rectangle(-0.035, -0.2, 0.07, 0.06)
            ctx.restore()
        circle(ctx, 0, 0, 0.16)
        ctx.restore()
        b.fs(hx("#f0b43a"), 0.7)
        b.dot(cx, cy, 0.05, hx("#7a8592"), 0.6)

    def face(b):
        ctx = b.ctx
        rrect(ctx, -0.78, -0.26, 0.24, 0.18, 0.04)
        b.fs(hx("#2a3038"), 0.8)
        rrect(ctx, -0.74, -0.22, 0.16, 0.1, 0.03)
        src(ctx, hx("#ff4a4a"))
        ctx.fill()
        ctx.move_to(-0.92, 0.16)
        ctx.line_to(-0.74, 0.16)
        b.stroke(OUT, 1.0)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.5, -0.56)
        ctx.line_to(-0.58, -0.86)
        b.stroke(OUT, 1.0)
        b.dot(-0.58, -0.88, 0.06, hx("#ff4a4a"), 0.8)
    return dict(base=hx("#aab6c4"), line=hx("#6e7a88"), scales=False, gill=False, pattern=pattern,
                face=face, post=post, outline=hx("#2e3640"))


def k12(b):  # 붕어 (a real crucian carp)
    def pattern(b):
        ctx = b.ctx
        ctx.move_to(-1, 0.12)
        ctx.curve_to(-0.5, 0.24, 0.2, 0.2, 0.8, 0.06)
        ctx.line_to(0.8, 1)
        ctx.line_to(-1, 1)
        ctx.close_path()
        src(ctx, hx("#d8dcc4"))
        ctx.fill()
        for j, y in enumerate((-0.36, -0.18, 0.0, 0.18, 0.36)):
            x = -0.3 + (0.06 if j % 2 else 0)
            while x < 0.55:
                ctx.new_sub_path()
                ctx.arc(x, y, 0.065, 0.1 * math.pi, 0.9 * math.pi)
                x += 0.12
        b.stroke(hx("#4f5e40"), 0.6)

    def face(b):
        b.dot(-0.66, -0.14, 0.11, hx("#f2d24a"), 0.8)
        b.dot(-0.66, -0.14, 0.06, hx("#111111"))
        b.dot(-0.69, -0.17, 0.022, (1, 1, 1))
        ctx = b.ctx
        ctx.move_to(-0.97, 0.1)
        ctx.line_to(-0.86, 0.12)
        b.stroke(OUT, 0.9)

    def post(b):
        ctx = b.ctx
        for (x, y, r) in ((-1.05, -0.45, 0.05), (-0.98, -0.62, 0.035), (-1.06, -0.78, 0.025)):
            circle(ctx, x, y, r)
            fill_stroke(ctx, (0.85, 0.95, 1.0, 0.6), b.L * 0.5, hx("#5a8ab8"))
    return dict(base=hx("#7f8f62"), line=hx("#4f5e40"), scales=False, pattern=pattern, face=face,
                post=post, fin=hx("#9aa27a"), blush=None, outline=hx("#2e3820"))


def k13(b):  # 개꿀맛붕어빵 (honey)
    def pattern(b):
        ctx = b.ctx
        r = 0.1
        for j in range(-3, 4):
            for i in range(-6, 6):
                x = i * r * 1.73 + (r * 0.866 if j % 2 else 0)
                y = j * r * 1.5
                if x < -0.1:
                    continue
                for k in range(6):
                    a = math.pi / 6 + k * math.pi / 3
                    px, py = x + r * math.cos(a), y + r * math.sin(a)
                    if k == 0:
                        ctx.move_to(px, py)
                    else:
                        ctx.line_to(px, py)
                ctx.close_path()
        b.stroke(hx("#c98a12"), 0.6)

    def post(b):
        ctx = b.ctx
        ctx.save()
        body_path(ctx)
        ctx.clip()
        drip_band(b, hx("#f5a800"), -0.34, [(-0.6, 0.22, 0.06), (-0.2, 0.34, 0.07),
                                            (0.18, 0.18, 0.05), (0.45, 0.12, 0.04)], 0.9)
        ctx.restore()
        shine(b, -0.3, -0.45, 0.25, 0.04, 0.7)
        # a little bee
        bx, by = 0.42, -0.8
        ellipse(ctx, bx - 0.02, by - 0.12, 0.07, 0.05)
        ellipse(ctx, bx + 0.07, by - 0.11, 0.07, 0.05)
        fill_stroke(ctx, (0.9, 0.97, 1.0, 0.9), b.L * 0.6)
        ellipse(ctx, bx, by, 0.13, 0.09)
        b.fs(hx("#ffd23a"), 0.8)
        ctx.save()
        ellipse(ctx, bx, by, 0.13, 0.09)
        ctx.clip()
        for x in (-0.02, 0.06):
            ctx.rectangle(bx + x, by - 0.1, 0.035, 0.2)
        src(ctx, hx("#2a1a0a"))
        ctx.fill()
        ctx.restore()
        b.dot(bx - 0.09, by - 0.02, 0.018, OUT)
    return dict(base=hx("#f7b52e"), line=hx("#c98a12"), scales=False, pattern=pattern, post=post)


def k14(b):  # 좀비맛붕어빵
    def pattern(b):
        ctx = b.ctx
        ellipse(ctx, 0.25, 0.22, 0.2, 0.14)
        src(ctx, hx("#6e9e4c"))
        ctx.fill()
        ellipse(ctx, -0.2, -0.36, 0.14, 0.09)
        src(ctx, hx("#a8d488"))
        ctx.fill()
        ctx.move_to(-0.3, 0.45)
        ctx.curve_to(-0.1, 0.1, 0.05, -0.1, 0.1, -0.52)
        b.stroke(hx("#3a2a2a"), 0.9)
        for t in (0.15, 0.35, 0.55, 0.75, 0.92):
            x = -0.3 + 0.4 * t
            y = 0.45 - 0.97 * t
            ctx.move_to(x - 0.07, y - 0.03)
            ctx.line_to(x + 0.07, y + 0.03)
        b.stroke(hx("#3a2a2a"), 0.9)

    def face(b):
        ctx = b.ctx
        for s in (-1, 1):
            ctx.move_to(-0.64 - 0.07, -0.16 - 0.07 * s)
            ctx.line_to(-0.64 + 0.07, -0.16 + 0.07 * s)
        b.stroke(hx("#2a1a1a"), 1.3)
        ctx.move_to(-0.92, 0.14)
        ctx.line_to(-0.86, 0.1)
        ctx.line_to(-0.8, 0.15)
        ctx.line_to(-0.74, 0.1)
        b.stroke(OUT, 0.9)

    def post(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(-0.5, -0.5)
        ctx.rotate(-0.5)
        rrect(ctx, -0.2, -0.06, 0.4, 0.12, 0.03)
        b.fs(hx("#efe4c8"), 0.8)
        ctx.move_to(-0.05, -0.06)
        ctx.line_to(-0.05, 0.06)
        ctx.move_to(0.05, -0.06)
        ctx.line_to(0.05, 0.06)
        b.stroke(hx("#c8b890"), 0.6)
        ctx.restore()
    return dict(base=hx("#8cc46a"), line=hx("#5c8c40"), scales=False, pattern=pattern, face=face,
                post=post, blush=None, outline=hx("#2a3a1e"))


def k15(b):  # 이상한붕어빵
    def pattern(b):
        ctx = b.ctx
        cx, cy = 0.05, 0.05
        a = 0.0
        r = 0.02
        ctx.move_to(cx, cy)
        while r < 0.42:
            a += 0.25
            r += 0.012
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a) * 0.75)
        b.stroke(hx("#8a5cc8"), 1.0)

    def face(b):
        for (x, y, r) in ((-0.7, -0.22, 0.09), (-0.5, -0.3, 0.06), (-0.62, 0.02, 0.05)):
            b.dot(x, y, r, (1, 1, 1), 0.7)
            b.dot(x + r * 0.2, y + r * 0.1, r * 0.5, hx("#1a0a2a"))
        smile(b, -0.84, 0.2, 0.1)

    def post(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(-0.05, -0.82)
        ctx.rotate(0.25)
        from lib import set_font
        set_font(ctx, 0.36)
        ext = ctx.text_extents("?")
        ctx.move_to(-ext.width / 2 - ext.x_bearing, ext.height / 2)
        ctx.text_path("?")
        src(ctx, OUT)
        ctx.set_line_width(b.L * 1.6)
        ctx.stroke_preserve()
        src(ctx, hx("#ffe14a"))
        ctx.fill()
        ctx.restore()
    return dict(base=hx("#b48ce8"), line=hx("#8a5cc8"), scales=False, pattern=pattern, face=face,
                post=post, blush=hx("#ff7ad0"))


def k16(b):  # 바위맛붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(22, minsep=0.13):
            b.dot(x, y, 0.02, hx("#6e665e"))
        ctx.move_to(-0.1, -0.58)
        ctx.line_to(-0.02, -0.3)
        ctx.line_to(-0.14, -0.1)
        ctx.line_to(0.0, 0.12)
        ctx.move_to(-0.02, -0.3)
        ctx.line_to(0.16, -0.22)
        ctx.move_to(0.3, 0.5)
        ctx.line_to(0.36, 0.24)
        ctx.line_to(0.5, 0.16)
        b.stroke(hx("#4a423c"), 0.9)

    def face(b):
        ctx = b.ctx
        ctx.move_to(-0.74, -0.14)
        ctx.line_to(-0.54, -0.14)
        b.stroke(hx("#2a2420"), 1.3)
        ctx.move_to(-0.76, -0.24)
        ctx.line_to(-0.54, -0.2)
        b.stroke(hx("#2a2420"), 1.0)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.66, -0.5)
        ctx.curve_to(-0.6, -0.66, -0.3, -0.7, -0.14, -0.58)
        ctx.curve_to(-0.26, -0.5, -0.5, -0.46, -0.66, -0.5)
        ctx.close_path()
        b.fs(hx("#6cae48"), 0.7)
    return dict(base=hx("#9a9088"), line=hx("#6e665e"), scales=False, gill=False, pattern=pattern,
                face=face, post=post, blush=None, fin=hx("#8a8078"), outline=hx("#2e2824"))


def k17(b):  # 민트맛붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(12, minsep=0.22):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(b.rng.uniform(0, 3))
            b.poly([(-0.05, -0.035), (0.045, -0.045), (0.055, 0.03), (-0.03, 0.05)])
            src(ctx, hx("#4a2816"))
            ctx.fill()
            ctx.restore()
    return dict(base=hx("#7fdcc0"), line=hx("#3fae92"), scales=False, pattern=pattern)


def k18(b):  # 폭발물붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.save()
        ctx.rectangle(0.1, -1, 0.26, 2)
        ctx.clip()
        ctx.rectangle(0.1, -1, 0.26, 2)
        src(ctx, hx("#ffd23a"))
        ctx.fill()
        for i in range(-8, 8):
            y = i * 0.16
            b.poly([(0.0, y), (0.5, y + 0.5), (0.5, y + 0.58), (0.0, y + 0.08)])
            src(ctx, hx("#2a2a30"))
            ctx.fill()
        ctx.restore()
        ctx.move_to(0.1, -1)
        ctx.line_to(0.1, 1)
        ctx.move_to(0.36, -1)
        ctx.line_to(0.36, 1)
        b.stroke(OUT, 0.8)

    def face(b):
        ctx = b.ctx
        eye(b, r=0.09)
        ctx.move_to(-0.78, -0.34)
        ctx.line_to(-0.52, -0.24)
        b.stroke(OUT, 1.4)
        smile(b)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.35, -0.58)
        ctx.curve_to(-0.3, -0.8, -0.05, -0.7, 0.0, -0.86)
        b.stroke(OUT, 2.4)
        ctx.move_to(-0.35, -0.58)
        ctx.curve_to(-0.3, -0.8, -0.05, -0.7, 0.0, -0.86)
        b.stroke(hx("#c8a070"), 1.2)
        rrect(ctx, -0.44, -0.64, 0.16, 0.1, 0.02)
        b.fs(hx("#6a6a74"), 0.8)
        sparkle4(ctx, 0.02, -0.88, 0.14)
        b.fs(hx("#ffcf3a"), 0.7)
        sparkle4(ctx, 0.02, -0.88, 0.06)
        b.fs((1, 1, 1), 0)
    return dict(base=hx("#4a4a56"), line=hx("#2a2a30"), scales=False, pattern=pattern, face=face,
                post=post, blush=hx("#ff6060"), face_eye=hx("#111"), outline=hx("#141418"))


def k19(b):  # 콜라맛붕빵
    def pattern(b):
        ctx = b.ctx
        ctx.rectangle(-0.2, -1, 0.28, 2)
        src(ctx, hx("#e02a2a"))
        ctx.fill()
        ctx.move_to(-0.2, -0.4)
        ctx.curve_to(0.0, -0.2, -0.12, 0.1, 0.08, 0.3)
        b.stroke((1, 1, 1), 1.6)
        for (x, y, r) in ((-0.6, 0.3, 0.05), (0.3, -0.3, 0.04), (0.4, 0.1, 0.06), (-0.45, -0.4, 0.03),
                          (0.22, 0.32, 0.03)):
            circle(ctx, x, y, r)
            fill_stroke(ctx, None, b.L * 0.6, hx("#d8b090"))

    def post(b):
        ctx = b.ctx
        for (x, y, r) in ((0.2, -0.74, 0.06), (0.34, -0.9, 0.04), (0.05, -0.9, 0.035), (0.5, -0.72, 0.03)):
            circle(ctx, x, y, r)
            fill_stroke(ctx, (1, 1, 1, 0.7), b.L * 0.6, hx("#8a4a2a"))
    return dict(base=hx("#6e2e18"), line=hx("#4a1c0c"), scales=False, pattern=pattern, post=post,
                face_eye=hx("#120602"))


def k20(b):  # 아이스붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y, r) in ((-0.2, -0.15, 0.16), (0.3, 0.15, 0.12)):
            for i in range(3):
                a = i * math.pi / 3
                ctx.move_to(x - r * math.cos(a), y - r * math.sin(a))
                ctx.line_to(x + r * math.cos(a), y + r * math.sin(a))
        b.stroke((1, 1, 1), 1.0)
        shine(b, -0.3, -0.38, 0.3, 0.06, 0.8)

    def post(b):
        ctx = b.ctx
        for (x, l) in ((-0.55, 0.22), (-0.3, 0.3), (-0.05, 0.2), (0.2, 0.16)):
            y = 0.52 if x < 0 else 0.46
            b.poly([(x - 0.07, y), (x + 0.07, y), (x, y + l)])
            b.fs(hx("#dff4ff"), 0.8)
    return dict(base=hx("#a8dcf8"), line=hx("#6ab4e0"), scales=False, pattern=pattern, post=post,
                blush=hx("#7ab8ff"), outline=hx("#1e4a72"))


def k21(b):  # 달걀붕어빵
    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.3, -0.1)
        ctx.curve_to(-0.35, -0.45, 0.1, -0.5, 0.25, -0.3)
        ctx.curve_to(0.5, -0.3, 0.55, 0.1, 0.35, 0.2)
        ctx.curve_to(0.3, 0.45, -0.1, 0.4, -0.15, 0.22)
        ctx.curve_to(-0.4, 0.22, -0.45, 0.0, -0.3, -0.1)
        ctx.close_path()
        b.fs((1, 1, 1), 0.9)
        b.dot(0.05, -0.02, 0.17, hx("#ffb21a"), 0.9)
        b.dot(0.0, -0.07, 0.05, (1, 1, 1, 0.85))
    return dict(base=hx("#f8deb0"), line=hx("#d0a870"), scales=False, post=post)


def k22(b):  # 미라붕어빵
    def pattern(b):
        ctx = b.ctx
        for i in range(-7, 9):
            x = i * 0.16
            ctx.move_to(x - 0.6, -0.8)
            ctx.line_to(x + 0.3, 0.8)
        b.stroke(hx("#c8b890"), 1.0)
        for i in range(-6, 8):
            x = i * 0.22 + 0.05
            ctx.move_to(x + 0.4, -0.8)
            ctx.line_to(x - 0.3, 0.8)
        b.stroke(hx("#d6c8a4"), 0.7)

    def face(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(-0.64, -0.15)
        ctx.rotate(-0.3)
        ellipse(ctx, 0, 0, 0.16, 0.08)
        src(ctx, hx("#3a2a1a"))
        ctx.fill()
        ctx.restore()
        b.dot(-0.64, -0.15, 0.05, hx("#ffd23a"))

    def post(b):
        ctx = b.ctx
        ctx.move_to(0.86, 0.3)
        ctx.curve_to(0.98, 0.5, 0.9, 0.7, 1.08, 0.84)
        ctx.line_to(1.0, 0.92)
        ctx.curve_to(0.82, 0.76, 0.88, 0.54, 0.76, 0.36)
        ctx.close_path()
        b.fs(hx("#efe4c8"), 0.8)
    return dict(base=hx("#ece2c8"), line=hx("#c8b890"), scales=False, gill=False, tail=False,
                pattern=pattern, face=face, post=post, blush=None, outline=hx("#5a4a30"))


def k23(b):  # 핵폐기물빵
    def pre(b):
        ctx = b.ctx
        ctx.save()
        ctx.scale(1.0, 0.75)
        circle(ctx, 0, 0, 1.1)
        ctx.restore()
        ctx.set_source(rad_grad(0, 0, 0.2, 1.1, [(0, (0.7, 1, 0.2, 0.55)), (1, (0.7, 1, 0.2, 0))]))
        ctx.fill()

    def pattern(b):
        ctx = b.ctx
        cx, cy = 0.05, 0.02
        b.dot(cx, cy, 0.27, hx("#ffe23a"), 0.8)
        for k in range(3):
            a0 = -math.pi / 2 + k * 2 * math.pi / 3 - 0.5
            ctx.move_to(cx, cy)
            ctx.arc(cx, cy, 0.23, a0, a0 + 1.0)
            ctx.close_path()
        src(ctx, hx("#1a1a10"))
        ctx.fill()
        b.dot(cx, cy, 0.06, hx("#ffe23a"))
        b.dot(cx, cy, 0.04, hx("#1a1a10"))

    def post(b):
        ctx = b.ctx
        for (x, l) in ((-0.5, 0.3), (-0.2, 0.18), (0.3, 0.25)):
            y = 0.5 if x < 0 else 0.36
            ctx.move_to(x - 0.05, y - 0.04)
            ctx.curve_to(x - 0.05, y + l * 0.6, x - 0.04, y + l, x, y + l)
            ctx.curve_to(x + 0.04, y + l, x + 0.05, y + l * 0.6, x + 0.05, y - 0.04)
            ctx.close_path()
            b.fs(hx("#7dff3a"), 0.7)
    return dict(base=hx("#a6e838"), line=hx("#6aa820"), scales=False, pattern=pattern, post=post,
                pre=pre, outline=hx("#25400c"), blush=hx("#ffe23a"))


def k24(b):  # 복숭아맛붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.set_source(rad_grad(0.1, 0.15, 0.05, 0.7, [(0, hx("#ff7f8e", 0.85)), (1, hx("#ff7f8e", 0))]))
        ctx.paint()
        ctx.move_to(-0.2, -0.55)
        ctx.curve_to(0.05, -0.2, 0.05, 0.2, -0.15, 0.55)
        b.stroke(hx("#e0606e"), 1.0)

    def post(b):
        leaf(b.ctx, -0.2, -0.58, -2.6, 0.3, 0.1, hx("#5fb83a"), b.L * 0.8)
        leaf(b.ctx, -0.2, -0.58, -0.8, 0.3, 0.1, hx("#4ca52e"), b.L * 0.8)
    return dict(base=hx("#ffbf94"), line=hx("#e88a70"), scales=False, pattern=pattern, post=post,
                blush=hx("#ff4f6a"))


def k25(b):  # 바나나향붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(12, minsep=0.18):
            ellipse(ctx, x, y, 0.04, 0.025)
            src(ctx, hx("#7a5220"))
            ctx.fill()
        ctx.move_to(-0.9, 0.3)
        ctx.curve_to(-0.4, 0.46, 0.2, 0.4, 0.55, 0.15)
        b.stroke(hx("#d8b020"), 0.9)

    def post(b):
        ctx = b.ctx
        # a small banana riding on the back
        ctx.move_to(-0.42, -0.66)
        ctx.curve_to(-0.3, -0.94, 0.2, -0.96, 0.36, -0.68)
        ctx.curve_to(0.18, -0.78, -0.2, -0.78, -0.42, -0.66)
        ctx.close_path()
        b.fs(hx("#ffe14a"), 0.9)
        rrect(ctx, 0.33, -0.74, 0.07, 0.08, 0.02)
        b.fs(hx("#6a4a1a"), 0.7)
    return dict(base=hx("#ffe15a"), line=hx("#d8b020"), scales=False, gill=False, pattern=pattern,
                post=post)


def k26(b):  # 아귀빵 (anglerfish)
    def pre(b):
        ctx = b.ctx
        ctx.move_to(-0.55, -0.56)
        ctx.curve_to(-0.6, -0.95, -0.95, -0.95, -1.0, -0.72)
        b.stroke(OUT, 2.6)
        ctx.move_to(-0.55, -0.56)
        ctx.curve_to(-0.6, -0.95, -0.95, -0.95, -1.0, -0.72)
        b.stroke(hx("#4a5a8a"), 1.2)
        circle(ctx, -1.0, -0.66, 0.2)
        ctx.set_source(rad_grad(-1.0, -0.66, 0.02, 0.2, [(0, (1, 1, 0.6, 0.9)), (1, (1, 0.9, 0.3, 0))]))
        ctx.fill()
        b.dot(-1.0, -0.66, 0.08, hx("#fff27a"), 0.8)

    def pattern(b):
        for (x, y) in b.scatter(10, minsep=0.2):
            b.dot(x, y, 0.03, hx("#7a8ac0"))

    def face(b):
        ctx = b.ctx
        b.dot(-0.62, -0.26, 0.12, (1, 1, 1), 0.8)
        b.dot(-0.6, -0.25, 0.05, hx("#101018"))
        # wide mouth with teeth
        ctx.move_to(-0.99, -0.02)
        ctx.curve_to(-0.85, 0.28, -0.55, 0.3, -0.42, 0.08)
        ctx.curve_to(-0.6, 0.14, -0.85, 0.1, -0.99, -0.02)
        ctx.close_path()
        b.fs(hx("#2a0e1a"), 0.8)
        pts = []
        for i in range(6):
            t = i / 5.0
            x = -0.95 + t * 0.5
            pts.append((x, -0.0 + 0.1 * t))
        for (x, y) in pts:
            b.poly([(x - 0.03, y + 0.02), (x + 0.03, y + 0.02), (x, y + 0.1)])
            b.fs((1, 1, 1), 0.4)
    return dict(base=hx("#3e4c7a"), line=hx("#26305a"), scales=False, pre=pre, pattern=pattern,
                face=face, blush=None, outline=hx("#10142a"), gill_col=hx("#26305a"))


def k27(b):  # 기사맛붕어빵 (knight)
    def pattern(b):
        ctx = b.ctx
        for x in (-0.35, -0.05, 0.25):
            ctx.move_to(x, -0.8)
            ctx.curve_to(x + 0.1, -0.3, x + 0.1, 0.3, x, 0.8)
        b.stroke(hx("#7e8894"), 0.9)
        for x in (-0.3, 0.0, 0.3):
            for y in (-0.3, 0.32):
                b.dot(x, y, 0.025, hx("#f4f8fc"), 0.5, stroke=hx("#5a6470"))
        # a red cross crest
        ctx.rectangle(0.05, -0.1, 0.26, 0.07)
        ctx.rectangle(0.145, -0.2, 0.07, 0.27)
        b.fs(hx("#d8283a"), 0.5)

    def face(b):
        ctx = b.ctx
        rrect(ctx, -0.92, -0.26, 0.44, 0.2, 0.06)
        b.fs(hx("#59616c"), 0.9)
        for x in (-0.84, -0.74, -0.64):
            ctx.rectangle(x, -0.22, 0.05, 0.12)
        src(ctx, hx("#15181c"))
        ctx.fill()

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.42, -0.58)
        ctx.curve_to(-0.5, -0.95, -0.05, -1.02, 0.25, -0.8)
        ctx.curve_to(0.0, -0.85, -0.2, -0.72, -0.25, -0.57)
        ctx.close_path()
        b.fs(hx("#e0303a"), 0.9)
        ctx.move_to(-0.34, -0.7)
        ctx.curve_to(-0.2, -0.86, 0.0, -0.88, 0.12, -0.82)
        b.stroke(hx("#ff8a8a"), 0.7)
    return dict(base=hx("#c6ced8"), line=hx("#7e8894"), scales=False, gill=False, pattern=pattern,
                face=face, post=post, blush=None, outline=hx("#272c33"))


def k28(b):  # 구름맛붕어빵
    def pre(b):
        ctx = b.ctx
        for (x, y, r) in ((-0.7, -0.42, 0.2), (-0.35, -0.56, 0.2), (0.0, -0.52, 0.2),
                          (0.32, -0.36, 0.16), (-0.7, 0.42, 0.2), (-0.35, 0.54, 0.2),
                          (0.0, 0.5, 0.2), (0.32, 0.34, 0.16), (-0.9, 0.0, 0.2)):
            circle(ctx, x, y, r)
            b.fs(hx("#f6fbff"), 1.0)

    def post(b):
        ctx = b.ctx
        for (x, y) in ((0.4, -0.82), (0.6, -0.7)):
            ctx.move_to(x, y - 0.08)
            ctx.curve_to(x + 0.06, y, x + 0.05, y + 0.06, x, y + 0.06)
            ctx.curve_to(x - 0.05, y + 0.06, x - 0.06, y, x, y - 0.08)
            ctx.close_path()
            b.fs(hx("#7ac4ff"), 0.7)
    return dict(base=hx("#f6fbff"), line=hx("#c8dcf0"), scales=False, gill=False, pre=pre,
                post=post, hi=0.0, fin=hx("#f6fbff"), blush=hx("#8ac8ff"), outline=hx("#4a6a8a"),
                shade=hx("#d4e6f8"))


def k29(b):  # 녹차맛붕어빵
    def pattern(b):
        for (x, y) in b.scatter(30, minsep=0.1):
            b.dot(x, y, 0.018, hx("#b6d67a"))

    def post(b):
        ctx = b.ctx
        leaf(ctx, -0.4, -0.6, -1.2, 0.42, 0.13, hx("#3e8a2a"), b.L * 0.9)
        leaf(ctx, -0.36, -0.6, -0.3, 0.34, 0.11, hx("#5aa83a"), b.L * 0.9)
    return dict(base=hx("#7fa84a"), line=hx("#5a7e2c"), pattern=pattern, post=post)


def k30(b):  # 매운붕어빵
    def pre(b):
        flame(b, -1.02, 0.32, 0.5, 0.14, m=0.8, lean=-0.1)

    def pattern(b):
        for (x, y) in b.scatter(18, minsep=0.14):
            b.dot(x, y, 0.025, hx("#a8140a"))
        for (x, y) in b.scatter(8, minsep=0.2):
            b.dot(x, y, 0.018, hx("#ffd23a"))

    def face(b):
        ctx = b.ctx
        eye(b)
        ctx.move_to(-0.8, -0.36)
        ctx.line_to(-0.52, -0.28)
        b.stroke(OUT, 1.3)
        ctx.move_to(-0.6, -0.06)
        ctx.curve_to(-0.56, 0.06, -0.66, 0.12, -0.64, 0.2)
        b.stroke(hx("#7ad0ff"), 1.2)
        smile(b, -0.86, 0.16)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.05, -0.7)
        ctx.curve_to(0.2, -0.98, 0.55, -0.9, 0.62, -0.62)
        ctx.curve_to(0.5, -0.78, 0.2, -0.76, -0.05, -0.56)
        ctx.close_path()
        b.fs(hx("#e8201a"), 0.9)
        ctx.move_to(-0.05, -0.63)
        ctx.curve_to(-0.15, -0.68, -0.2, -0.8, -0.16, -0.9)
        b.stroke(OUT, 2.4)
        ctx.move_to(-0.05, -0.63)
        ctx.curve_to(-0.15, -0.68, -0.2, -0.8, -0.16, -0.9)
        b.stroke(hx("#4ca52e"), 1.2)
    return dict(base=hx("#e8401e"), line=hx("#b0200e"), scales=False, pre=pre, pattern=pattern,
                face=face, post=post, blush=None, outline=hx("#4a0c04"))


def k31(b):  # 코코망고맛붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.set_source(lin_grad(0, -0.6, 0, 0.6, [(0, hx("#ffd23a")), (1, hx("#ff9a1a"))]))
        ctx.paint()
        for (x, y) in b.scatter(16, y0=-0.5, y1=0.0, minsep=0.12):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(b.rng.uniform(0, 3))
            ctx.rectangle(-0.04, -0.012, 0.08, 0.024)
            src(ctx, (1, 1, 1))
            ctx.fill()
            ctx.restore()

    def post(b):
        ctx = b.ctx
        for (x, y) in ((-0.3, -0.72), (-0.1, -0.78), (0.1, -0.7)):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(0.3 * x)
            rrect(ctx, -0.08, -0.08, 0.16, 0.16, 0.03)
            b.fs(hx("#ffb21a"), 0.8)
            ctx.restore()
        leaf(ctx, 0.2, -0.66, -0.6, 0.34, 0.1, hx("#3ea84a"), b.L * 0.8)
    return dict(base=hx("#ffc02a"), line=hx("#e0860e"), scales=False, pattern=pattern, post=post)


RAINBOW = [hx("#ff4a4a"), hx("#ff9a2a"), hx("#ffe03a"), hx("#5ad04a"), hx("#3aa8ff"), hx("#8a5aff")]


def k32(b):  # 무지개맛붕어빵
    def pattern(b):
        ctx = b.ctx
        n = len(RAINBOW)
        for i, c in enumerate(RAINBOW):
            ctx.rectangle(-1.2, -0.64 + i * 1.28 / n, 2.4, 1.28 / n + 0.01)
            src(ctx, c)
            ctx.fill()

    def post(b):
        ctx = b.ctx
        sparkle4(ctx, 0.55, -0.72, 0.14)
        b.fs((1, 1, 1), 0.7)
        sparkle4(ctx, -0.2, -0.8, 0.08)
        b.fs((1, 1, 0.8), 0.6)
    return dict(base=RAINBOW[0], line=(1, 1, 1, 0.5), scales=False, gill=False, pattern=pattern,
                post=post, face_bg=True)


def k33(b):  # 찐빵붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.move_to(-0.2, -0.5)
        ctx.curve_to(-0.05, -0.36, 0.15, -0.36, 0.3, -0.44)
        ctx.curve_to(0.15, -0.26, -0.05, -0.26, -0.2, -0.5)
        ctx.close_path()
        b.fs(hx("#8a2a36"), 0.6, stroke=hx("#b89090"))
        for (x, y) in ((-0.3, 0.1), (0.2, 0.2), (0.0, -0.05)):
            ctx.move_to(x - 0.06, y)
            ctx.curve_to(x - 0.02, y + 0.04, x + 0.02, y + 0.04, x + 0.06, y)
        b.stroke(hx("#e8d8c8"), 0.8)

    def post(b):
        steam(b, (-0.25, 0.05, 0.35), y0=-0.66, h=0.3, col=(1, 1, 1), a=0.95)
        ctx = b.ctx
        for x in (-0.25, 0.05, 0.35):
            ctx.move_to(x, -0.66)
            ctx.curve_to(x - 0.08, -0.75, x + 0.08, -0.84, x, -0.96)
        src(ctx, hx("#a8b0c0"))
        ctx.set_line_width(b.L * 0.5)
        ctx.stroke()
    return dict(base=hx("#fbf5ee"), line=hx("#e0d0c0"), scales=False, gill=False, pattern=pattern,
                post=post, shade=hx("#ece0d4"), hi=0.0)


def k34(b):  # 스테이크맛붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.move_to(-0.6, 0.3)
        ctx.curve_to(-0.3, 0.1, 0.1, 0.4, 0.4, 0.2)
        ctx.move_to(-0.5, -0.35)
        ctx.curve_to(-0.2, -0.2, 0.2, -0.4, 0.45, -0.2)
        b.stroke(hx("#e8b8a0"), 1.0)
        for i in range(5):
            x = -0.55 + i * 0.24
            ctx.save()
            ctx.translate(x, 0)
            ctx.rotate(0.6)
            rrect(ctx, -0.035, -0.6, 0.07, 1.2, 0.03)
            ctx.restore()
        src(ctx, hx("#3a1206"))
        ctx.fill()

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.3, -0.66)
        ctx.line_to(0.3, -0.82)
        b.stroke(OUT, 2.0)
        ctx.move_to(-0.3, -0.66)
        ctx.line_to(0.3, -0.82)
        b.stroke(hx("#4a7a2a"), 0.9)
        for t in (0.1, 0.3, 0.5, 0.7, 0.9):
            x = -0.3 + 0.6 * t
            y = -0.66 - 0.16 * t
            leaf(ctx, x, y, -2.0, 0.12, 0.03, hx("#5a9a3a"), b.L * 0.5, vein=False)
            leaf(ctx, x, y, -0.9, 0.12, 0.03, hx("#5a9a3a"), b.L * 0.5, vein=False)
    return dict(base=hx("#8e3d24"), line=hx("#5a2010"), scales=False, pattern=pattern, post=post,
                face_eye=hx("#140604"), blush=None, outline=hx("#2e0c04"))


def k35(b):  # 사이다맛붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(16, minsep=0.13):
            r = b.rng.uniform(0.025, 0.06)
            circle(ctx, x, y, r)
            fill_stroke(ctx, (1, 1, 1, 0.5), b.L * 0.5, hx("#5ab080"))
        shine(b, -0.3, -0.36, 0.3, 0.06, 0.8)

    def post(b):
        ctx = b.ctx
        for (x, y, r) in ((0.1, -0.74, 0.05), (0.25, -0.88, 0.035), (-0.05, -0.9, 0.03)):
            circle(ctx, x, y, r)
            fill_stroke(ctx, (1, 1, 1, 0.8), b.L * 0.6, hx("#3d8c5c"))
    return dict(base=(0.82, 1.0, 0.9, 0.7), line=hx("#8ad8b0"), scales=False, gill=False,
                pattern=pattern, post=post, outline=hx("#2a6e48"), hi=0.0)


def k36(b):  # 블루베리맛붕어빵
    def berry(b, x, y, r):
        b.dot(x, y, r, hx("#3a3a9a"), 0.8)
        star(b.ctx, x + r * 0.1, y - r * 0.1, r * 0.4, r * 0.18, 5)
        src(b.ctx, hx("#1e1e5a"))
        b.ctx.fill()
        b.dot(x - r * 0.45, y - r * 0.45, r * 0.2, (1, 1, 1, 0.7))

    def pattern(b):
        for (x, y) in b.scatter(7, minsep=0.26):
            berry(b, x, y, 0.08)

    def post(b):
        berry(b, -0.15, -0.72, 0.12)
        berry(b, 0.1, -0.78, 0.11)
        leaf(b.ctx, 0.2, -0.74, -0.5, 0.28, 0.09, hx("#4ca52e"), b.L * 0.8)
    return dict(base=hx("#6a6ad8"), line=hx("#4848aa"), scales=False, pattern=pattern, post=post,
                blush=hx("#ff8ad0"))


def k37(b):  # 메론맛붕어빵
    def pattern(b):
        ctx = b.ctx
        rng = b.rng
        for i in range(-6, 7):
            x = i * 0.17
            ctx.move_to(x - 0.5, -0.7)
            for k in range(7):
                ctx.line_to(x - 0.5 + (k + 1) * 0.14 + rng.uniform(-0.02, 0.02),
                            -0.7 + (k + 1) * 0.2 + rng.uniform(-0.02, 0.02))
            ctx.move_to(x + 0.5, -0.7)
            for k in range(7):
                ctx.line_to(x + 0.5 - (k + 1) * 0.14 + rng.uniform(-0.02, 0.02),
                            -0.7 + (k + 1) * 0.2 + rng.uniform(-0.02, 0.02))
        b.stroke(hx("#eaf4c8"), 0.8)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.3, -0.58)
        ctx.line_to(-0.3, -0.8)
        b.stroke(OUT, 2.4)
        ctx.move_to(-0.45, -0.82)
        ctx.line_to(-0.15, -0.82)
        b.stroke(OUT, 2.4)
        ctx.move_to(-0.3, -0.58)
        ctx.line_to(-0.3, -0.8)
        ctx.move_to(-0.45, -0.82)
        ctx.line_to(-0.15, -0.82)
        b.stroke(hx("#6a8a3a"), 1.1)
    return dict(base=hx("#a6d45e"), line=hx("#78a83a"), scales=False, pattern=pattern, post=post)


def k38(b):  # 술취한붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.set_source(rad_grad(-0.55, 0.0, 0.05, 0.6, [(0, hx("#ff5a5a", 0.75)), (1, hx("#ff5a5a", 0))]))
        ctx.paint()

    def face(b):
        ctx = b.ctx
        cx, cy = -0.64, -0.16
        a = 0.0
        r = 0.01
        ctx.move_to(cx, cy)
        while r < 0.11:
            a += 0.5
            r += 0.006
            ctx.line_to(cx + r * math.cos(a), cy + r * math.sin(a))
        b.stroke(OUT, 0.9)
        ctx.move_to(-0.93, 0.14)
        ctx.curve_to(-0.88, 0.08, -0.82, 0.2, -0.76, 0.12)
        b.stroke(OUT, 0.9)

    def post(b):
        ctx = b.ctx
        # a necktie tied around the head
        ctx.move_to(-0.9, -0.36)
        ctx.curve_to(-0.6, -0.52, -0.3, -0.52, -0.12, -0.42)
        ctx.line_to(-0.14, -0.3)
        ctx.curve_to(-0.3, -0.38, -0.6, -0.38, -0.92, -0.24)
        ctx.close_path()
        b.fs(hx("#3a6ad8"), 0.8)
        b.poly([(-0.14, -0.42), (0.16, -0.68), (0.24, -0.56), (-0.12, -0.32)])
        b.fs(hx("#3a6ad8"), 0.8)
        b.poly([(-0.14, -0.4), (0.1, -0.34), (0.14, -0.24), (-0.12, -0.32)])
        b.fs(hx("#2a50a8"), 0.8)
        for (x, y, r) in ((-1.02, -0.12, 0.05), (-1.06, -0.3, 0.035)):
            circle(ctx, x, y, r)
            fill_stroke(ctx, (1, 1, 1, 0.7), b.L * 0.5, hx("#8a6a6a"))
    return dict(base=hx("#f0a24a"), line=GOLD_D, pattern=pattern, face=face, post=post,
                blush=hx("#ff2a2a"))


def k39(b):  # 지옥붕어빵
    def pre(b):
        for (x, h, w) in ((-0.55, 0.5, 0.16), (-0.2, 0.62, 0.18), (0.15, 0.56, 0.16), (0.45, 0.42, 0.13)):
            flame(b, x, -0.3, h, w, m=0.8)

    def pattern(b):
        ctx = b.ctx
        ctx.set_source(lin_grad(0, -0.6, 0, 0.6, [(0, hx("#c81818")), (1, hx("#3a0606"))]))
        ctx.paint()

    def face(b):
        ctx = b.ctx
        b.poly([(-0.76, -0.22), (-0.52, -0.12), (-0.72, -0.08)])
        b.fs(hx("#ffd23a"), 0.6)
        ctx.move_to(-0.93, 0.12)
        ctx.curve_to(-0.86, 0.2, -0.8, 0.18, -0.74, 0.1)
        b.stroke(OUT, 0.9)
        b.poly([(-0.86, 0.15), (-0.83, 0.25), (-0.8, 0.15)])
        b.fs((1, 1, 1), 0.3)

    def post(b):
        ctx = b.ctx
        for (x, y, lean) in ((-0.68, -0.48, -0.15), (-0.32, -0.56, 0.08)):
            ctx.move_to(x - 0.08, y + 0.04)
            ctx.curve_to(x - 0.06, y - 0.16, x + lean, y - 0.26, x + lean, y - 0.3)
            ctx.curve_to(x + 0.06, y - 0.16, x + 0.1, y - 0.04, x + 0.08, y + 0.04)
            ctx.close_path()
            b.fs(hx("#1e1216"), 0.8)
        # a pointed devil tail
        ctx.move_to(0.9, 0.4)
        ctx.curve_to(1.02, 0.6, 0.9, 0.8, 1.02, 0.86)
        b.stroke(OUT, 2.2)
        ctx.move_to(0.9, 0.4)
        ctx.curve_to(1.02, 0.6, 0.9, 0.8, 1.02, 0.86)
        b.stroke(hx("#1e1216"), 1.0)
        b.poly([(0.96, 0.8), (1.1, 0.84), (1.0, 0.96)])
        b.fs(hx("#1e1216"), 0.7)
    return dict(base=hx("#b01818"), line=hx("#ff6a2a"), scales=False, pre=pre, pattern=pattern,
                face=face, post=post, blush=None, outline=hx("#1e0404"), gill_col=hx("#ff6a2a"))


def k40(b):  # 레몬맛붕어빵
    def pattern(b):
        for (x, y) in b.scatter(22, minsep=0.13):
            b.dot(x, y, 0.016, hx("#e8c400"))

    def post(b):
        ctx = b.ctx
        cx, cy, r = 0.15, 0.1, 0.22
        circle(ctx, cx, cy, r)
        b.fs(hx("#fff06a"), 0.9)
        circle(ctx, cx, cy, r * 0.78)
        b.fs(hx("#fffbd0"), 0)
        for i in range(8):
            a = i * math.pi / 4 + 0.2
            ctx.move_to(cx + 0.02 * math.cos(a), cy + 0.02 * math.sin(a))
            ctx.arc(cx, cy, r * 0.7, a, a + 0.6)
            ctx.close_path()
        src(ctx, hx("#ffe83a"))
        ctx.fill()
        stem_leaf(b, ang=-0.3)
    return dict(base=hx("#ffeb3b"), line=hx("#d8b800"), scales=False, pattern=pattern, post=post)


def k41(b):  # 고구마붕어빵
    def pattern(b):
        ctx = b.ctx
        for y in (-0.3, 0.3):
            ctx.move_to(-0.9, y)
            ctx.curve_to(-0.4, y + 0.08, 0.1, y - 0.05, 0.5, y + 0.04)
        b.stroke(hx("#6a2a5a"), 0.7)
        # broken open in the middle: golden flesh
        ctx.move_to(-0.05, -0.7)
        for i in range(8):
            ctx.line_to(-0.05 + (0.07 if i % 2 == 0 else -0.03), -0.7 + (i + 1) * 0.18)
        ctx.line_to(0.3, 0.8)
        for i in range(8):
            ctx.line_to(0.32 + (0.05 if i % 2 == 0 else -0.04), 0.8 - (i + 1) * 0.19)
        ctx.close_path()
        b.fs(hx("#ffc43a"), 0.9)

    def post(b):
        steam(b, (0.0, 0.24), y0=-0.7, h=0.26)
    return dict(base=hx("#8c3c78"), line=hx("#6a2a5a"), scales=False, gill=False, pattern=pattern,
                post=post, outline=hx("#2e0c26"), fin=hx("#7a3068"))


def k42(b):  # 팝붕어빵
    def pattern(b):
        ctx = b.ctx
        for j in range(-6, 7):
            for i in range(-12, 13):
                x = i * 0.1 + (0.05 if j % 2 else 0)
                y = j * 0.1
                r = 0.012 + 0.02 * max(0, (x + 1) / 2)
                circle(ctx, x, y, r)
        src(ctx, (1, 1, 1, 0.55))
        ctx.fill()

    def post(b):
        ctx = b.ctx
        star(ctx, 0.35, -0.72, 0.3, 0.17, 10, rot=0.1)
        b.fs(hx("#ffe23a"), 0.9)
        from lib import set_font
        ctx.save()
        ctx.translate(0.35, -0.72)
        ctx.rotate(-0.2)
        set_font(ctx, 0.17)
        ext = ctx.text_extents("POP")
        ctx.move_to(-ext.width / 2 - ext.x_bearing, ext.height / 2)
        ctx.text_path("POP")
        src(ctx, hx("#e8207a"))
        ctx.fill()
        ctx.restore()
    return dict(base=hx("#ff5aae"), line=hx("#d02a82"), scales=False, pattern=pattern, post=post,
                blush=hx("#ffe23a"))


def k43(b):  # 애플민트맛붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.set_source(rad_grad(0.1, -0.2, 0.05, 0.5, [(0, hx("#ff6a5a", 0.45)), (1, hx("#ff6a5a", 0))]))
        ctx.paint()
        for (x, y) in b.scatter(16, minsep=0.15):
            b.dot(x, y, 0.015, hx("#f8ffe0"))

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.3, -0.56)
        ctx.curve_to(-0.3, -0.7, -0.26, -0.8, -0.2, -0.86)
        b.stroke(OUT, 2.4)
        ctx.move_to(-0.3, -0.56)
        ctx.curve_to(-0.3, -0.7, -0.26, -0.8, -0.2, -0.86)
        b.stroke(hx("#7a4a22"), 1.0)
        for (a, col) in ((-2.5, hx("#2eae6a")), (-0.6, hx("#3ec87a")), (-1.55, hx("#24965a"))):
            ctx.save()
            ctx.translate(-0.26, -0.72)
            ctx.rotate(a)
            ctx.move_to(0, 0)
            ctx.curve_to(0.1, -0.14, 0.26, -0.12, 0.32, 0)
            ctx.curve_to(0.26, 0.12, 0.1, 0.14, 0, 0)
            ctx.close_path()
            fill_stroke(ctx, col, b.L * 0.8)
            for t in (0.1, 0.2):
                ctx.move_to(t + 0.06, 0)
                ctx.line_to(t + 0.1, -0.06)
                ctx.move_to(t + 0.06, 0)
                ctx.line_to(t + 0.1, 0.06)
            src(ctx, darker(col, 0.3))
            ctx.set_line_width(b.L * 0.4)
            ctx.stroke()
            ctx.restore()
    return dict(base=hx("#b8e46a"), line=hx("#86b83e"), scales=False, pattern=pattern, post=post)


def k44(b):  # 생일붕어빵
    def pattern(b):
        ctx = b.ctx
        drip_band(b, hx("#ff9ac4"), -0.12, [(-0.7, 0.16, 0.06), (-0.35, 0.22, 0.07), (0.0, 0.14, 0.05),
                                            (0.3, 0.2, 0.06), (0.6, 0.1, 0.04)], 0.8)
        cols = [hx("#3aa8ff"), hx("#ffe03a"), hx("#5ad04a"), (1, 1, 1), hx("#ff5a5a")]
        for i, (x, y) in enumerate(b.scatter(14, y0=-0.5, y1=-0.15, minsep=0.12)):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(b.rng.uniform(0, 3))
            rrect(ctx, -0.035, -0.012, 0.07, 0.024, 0.012)
            src(ctx, cols[i % len(cols)])
            ctx.fill()
            ctx.restore()

    def post(b):
        ctx = b.ctx
        rrect(ctx, -0.12, -0.92, 0.1, 0.36, 0.03)
        b.fs(hx("#7ac8ff"), 0.8)
        ctx.save()
        rrect(ctx, -0.12, -0.92, 0.1, 0.36, 0.03)
        ctx.clip()
        for i in range(4):
            b.poly([(-0.14, -0.86 + i * 0.1), (0.0, -0.92 + i * 0.1), (0.0, -0.88 + i * 0.1),
                    (-0.14, -0.82 + i * 0.1)])
            src(ctx, (1, 1, 1))
            ctx.fill()
        ctx.restore()
        rrect(ctx, -0.12, -0.92, 0.1, 0.36, 0.03)
        b.fs(None, 0.8)
        flame(b, -0.07, -0.9, 0.16, 0.06, m=0.6)
    return dict(base=hx("#f4c088"), line=GOLD_D, scales=False, pattern=pattern, post=post)


def k45(b):  # 슬라임붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(7, minsep=0.22):
            circle(ctx, x, y, b.rng.uniform(0.03, 0.06))
            src(ctx, (1, 1, 1, 0.45))
            ctx.fill()
        shine(b, -0.32, -0.36, 0.3, 0.07, 0.8)

    def post(b):
        ctx = b.ctx
        for (x, l, w) in ((-0.6, 0.3, 0.07), (-0.2, 0.22, 0.06), (0.2, 0.34, 0.07)):
            y = 0.5 if x < 0 else 0.42
            ctx.move_to(x - w, y - 0.06)
            ctx.line_to(x - w, y + l - w)
            ctx.arc_negative(x, y + l - w, w, math.pi, 0)
            ctx.line_to(x + w, y - 0.06)
            ctx.close_path()
            b.fs((0.38, 0.85, 0.66, 0.85), 0.8, stroke=hx("#1e6a4a"))
    return dict(base=(0.38, 0.85, 0.66, 0.82), line=hx("#2ea87a"), scales=False, gill=False,
                pattern=pattern, post=post, outline=hx("#1e6a4a"), hi=0.0)


def sakura(ctx, x, y, r, col, lw, stroke=OUT):
    for i in range(5):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.curve_to(r * 0.5, -r * 0.5, r * 1.1, -r * 0.3, r, 0)
        ctx.line_to(r * 0.85, r * 0.0)
        ctx.curve_to(r * 1.1, r * 0.3, r * 0.5, r * 0.5, 0, 0)
        ctx.close_path()
        ctx.restore()
    fill_stroke(ctx, col, lw, stroke)
    circle(ctx, x, y, r * 0.22)
    src(ctx, hx("#ffd23a"))
    ctx.fill()


def k46(b):  # 벚꽃맛붕어빵
    def pattern(b):
        for (x, y) in b.scatter(6, minsep=0.3):
            sakura(b.ctx, x, y, 0.1, hx("#ff8ab4"), b.L * 0.4, stroke=hx("#d0507a"))

    def post(b):
        sakura(b.ctx, -0.32, -0.66, 0.17, hx("#ffb6d0"), b.L * 0.8)
        sakura(b.ctx, 0.4, -0.74, 0.1, hx("#ffc8dc"), b.L * 0.6)
    return dict(base=hx("#ffd6e4"), line=hx("#f09ab8"), scales=False, pattern=pattern, post=post)


def k47(b):  # 독극물맛붕어빵
    def pattern(b):
        ctx = b.ctx
        cx, cy = 0.08, 0.0
        for s in (-1, 1):
            ctx.save()
            ctx.translate(cx, cy + 0.06)
            ctx.rotate(s * 0.7)
            rrect(ctx, -0.26, -0.035, 0.52, 0.07, 0.035)
            ctx.restore()
        src(ctx, (1, 1, 1))
        ctx.fill()
        ellipse(ctx, cx, cy - 0.06, 0.15, 0.14)
        b.fs((1, 1, 1), 0.4)
        for x in (-0.05, 0.05):
            b.dot(cx + x, cy - 0.08, 0.04, hx("#3a1a4a"))
        b.dot(cx, cy + 0.0, 0.015, hx("#3a1a4a"))

    def face(b):
        ctx = b.ctx
        ctx.move_to(-0.74, -0.16)
        ctx.curve_to(-0.7, -0.24, -0.58, -0.24, -0.54, -0.16)
        b.stroke(OUT, 1.2)
        ctx.move_to(-0.93, 0.14)
        ctx.curve_to(-0.88, 0.08, -0.82, 0.2, -0.76, 0.12)
        b.stroke(OUT, 0.9)
        blush(b, hx("#7aff5a"), 0.6)

    def post(b):
        ctx = b.ctx
        for (x, l) in ((-0.45, 0.28), (0.25, 0.22)):
            y = 0.52 if x < 0 else 0.4
            ctx.move_to(x - 0.05, y - 0.04)
            ctx.curve_to(x - 0.05, y + l * 0.6, x - 0.04, y + l, x, y + l)
            ctx.curve_to(x + 0.04, y + l, x + 0.05, y + l * 0.6, x + 0.05, y - 0.04)
            ctx.close_path()
            b.fs(hx("#6ae83a"), 0.7)
        for (x, y, r) in ((0.05, -0.72, 0.07), (0.25, -0.86, 0.05), (-0.12, -0.9, 0.04)):
            circle(ctx, x, y, r)
            b.fs(hx("#9aff6a"), 0.7)
    return dict(base=hx("#7a3fa8"), line=hx("#582a80"), scales=False, pattern=pattern, face=face,
                post=post, outline=hx("#22082e"))


def k48(b):  # 쿠키앤크림붕어빵
    def pattern(b):
        ctx = b.ctx
        for (x, y) in b.scatter(18, minsep=0.13):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(b.rng.uniform(0, 3))
            s = b.rng.uniform(0.03, 0.055)
            b.poly([(-s, -s * 0.6), (s * 0.8, -s), (s, s * 0.5), (-s * 0.3, s)])
            src(ctx, hx("#2e2622"))
            ctx.fill()
            ctx.restore()

    def post(b):
        ctx = b.ctx
        b.dot(0.2, -0.72, 0.16, hx("#2e2622"), 0.9)
        circle(ctx, 0.2, -0.72, 0.11)
        fill_stroke(ctx, None, b.L * 0.5, hx("#5a4a44"))
        for i in range(8):
            a = i * math.pi / 4
            b.dot(0.2 + 0.07 * math.cos(a), -0.72 + 0.07 * math.sin(a), 0.012, hx("#5a4a44"))
    return dict(base=hx("#f4ede2"), line=hx("#c8bca8"), scales=False, pattern=pattern, post=post)


def k49(b):  # 붕어빵토스트
    def pattern(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(-0.02, 0)
        ctx.scale(0.86, 0.8)
        body_path(ctx)
        ctx.restore()
        src(ctx, hx("#f8dca0"))
        ctx.fill()
        for i in range(-4, 5):
            ctx.move_to(i * 0.2 - 0.3, -0.5)
            ctx.line_to(i * 0.2 + 0.3, 0.5)
            ctx.move_to(i * 0.2 + 0.3, -0.5)
            ctx.line_to(i * 0.2 - 0.3, 0.5)
        b.stroke(hx("#e8b870", 0.8), 0.6)

    def post(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(0.0, -0.52)
        ctx.rotate(-0.08)
        ctx.move_to(-0.18, -0.08)
        ctx.line_to(0.18, -0.1)
        ctx.line_to(0.2, 0.06)
        ctx.curve_to(0.14, 0.12, 0.1, 0.22, 0.05, 0.08)
        ctx.line_to(-0.2, 0.08)
        ctx.close_path()
        fill_stroke(ctx, hx("#fff07a"), b.L * 0.8)
        ctx.restore()
    return dict(base=hx("#c8823a"), line=hx("#9a5a20"), scales=False, gill=False, pattern=pattern,
                post=post)


def k50(b):  # 야채붕어빵
    def pattern(b):
        ctx = b.ctx
        pts = b.scatter(12, minsep=0.2)
        for i, (x, y) in enumerate(pts):
            if i % 3 == 0:
                b.dot(x, y, 0.07, hx("#ff8a2a"), 0.5)
                b.dot(x, y, 0.03, hx("#ffb46a"))
            elif i % 3 == 1:
                b.dot(x, y, 0.045, hx("#4ab83a"), 0.5)
            else:
                ctx.rectangle(x - 0.03, y - 0.03, 0.06, 0.06)
                b.fs(hx("#ffe03a"), 0.4)

    def post(b):
        ctx = b.ctx
        ctx.move_to(-0.6, -0.52)
        for i in range(6):
            x = -0.6 + (i + 1) * 0.16
            ctx.curve_to(x - 0.12, -0.76, x - 0.02, -0.8, x, -0.56 + (0.04 if i % 2 else 0))
        ctx.curve_to(-0.1, -0.44, -0.4, -0.44, -0.6, -0.52)
        ctx.close_path()
        b.fs(hx("#7ad84a"), 0.8)
    return dict(base=hx("#a8cc62"), line=hx("#7a9e3a"), scales=False, pattern=pattern, post=post)


def k51(b):  # 우주향붕어빵
    def pattern(b):
        ctx = b.ctx
        ctx.save()
        ctx.translate(-0.1, 0.05)
        ctx.rotate(-0.3)
        ctx.scale(1, 0.45)
        circle(ctx, 0, 0, 0.5)
        ctx.restore()
        ctx.set_source(rad_grad(-0.1, 0.05, 0.0, 0.5, [(0, hx("#ffb8ff", 0.9)), (0.5, hx("#8a5aff", 0.5)),
                                                        (1, hx("#2a2260", 0))]))
        ctx.fill()
        for (x, y) in b.scatter(16, minsep=0.12):
            b.dot(x, y, b.rng.uniform(0.01, 0.025), (1, 1, 1))
        # a ringed planet
        b.dot(0.35, 0.25, 0.09, hx("#ff9a4a"), 0.5)
        ctx.save()
        ctx.translate(0.35, 0.25)
        ctx.rotate(-0.4)
        ellipse(ctx, 0, 0, 0.17, 0.04)
        ctx.restore()
        b.stroke(hx("#ffe0a0"), 0.7)

    def face(b):
        eye(b)
        sparkle4(b.ctx, -0.67, -0.19, 0.06)
        src(b.ctx, (1, 1, 1))
        b.ctx.fill()
        smile(b, col=hx("#c8c8ff"))

    def post(b):
        sparkle4(b.ctx, 0.45, -0.75, 0.14)
        b.fs(hx("#fff27a"), 0.7)
        sparkle4(b.ctx, -0.15, -0.85, 0.08)
        b.fs((1, 1, 1), 0.6)
    return dict(base=hx("#2a2470"), line=hx("#5a50b0"), scales=False, pattern=pattern, face=face,
                post=post, outline=hx("#0c0a24"), blush=hx("#ff6ad0"), gill_col=hx("#5a50b0"))


def k52(b):  # 육지붕어 (a land fish with legs)
    def pre(b):
        ctx = b.ctx
        for (x, ang) in ((-0.34, 0.35), (0.14, -0.3)):
            x1 = x + 0.3 * math.sin(ang)
            ctx.move_to(x, 0.4)
            ctx.line_to(x1, 0.86)
            b.stroke(OUT, 3.6)
            ctx.move_to(x, 0.4)
            ctx.line_to(x1, 0.86)
            b.stroke(hx("#f2c890"), 1.9)
            ctx.move_to(x1 + 0.12, 0.97)
            ctx.curve_to(x1 + 0.12, 0.8, x1 - 0.24, 0.78, x1 - 0.24, 0.97)
            ctx.close_path()
            b.fs(hx("#e8303a"), 0.9)
            ctx.move_to(x1 - 0.22, 0.96)
            ctx.line_to(x1 + 0.1, 0.96)
            b.stroke((1, 1, 1), 1.0)

    def face(b):
        ctx = b.ctx
        eye(b)
        ctx.move_to(-0.78, -0.34)
        ctx.line_to(-0.52, -0.3)
        b.stroke(OUT, 1.2)
        blush(b)
        smile(b)

    def post(b):
        ctx = b.ctx
        for (y, l) in ((-0.2, 0.12), (0.05, 0.16), (0.3, 0.1)):
            ctx.move_to(1.04, y)
            ctx.line_to(1.04 + l * 0.5, y)
        b.stroke(hx("#8a6a4a"), 0.9)
    return dict(base=hx("#c89a5c"), line=hx("#94683a"), pre=pre, face=face, post=post)


def k53(b):  # 떡볶이붕어빵
    def pattern(b):
        ctx = b.ctx
        # fat rice-cake sticks in glossy red sauce, a fish-cake triangle, sesame
        for (x, y, a) in ((-0.5, -0.18, 0.35), (-0.05, 0.2, -0.25), (0.25, -0.22, 0.5), (0.42, 0.18, -0.1)):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(a)
            rrect(ctx, -0.17, -0.075, 0.34, 0.15, 0.075)
            fill_stroke(ctx, hx("#fff4ea"), b.L * 0.7, hx("#8a1a0a"))
            ellipse(ctx, 0.17 - 0.035, 0, 0.035, 0.07)
            fill_stroke(ctx, hx("#f8e4d4"), b.L * 0.5, hx("#8a1a0a"))
            rrect(ctx, -0.14, -0.07, 0.24, 0.05, 0.025)
            src(ctx, hx("#ff6a4a"), 0.45)
            ctx.fill()
            ctx.restore()
        b.poly([(-0.22, -0.46), (0.02, -0.5), (-0.08, -0.3)])
        b.fs(hx("#f8d8a8"), 0.6, stroke=hx("#8a1a0a"))
        for (x, y) in b.scatter(14, minsep=0.12):
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(b.rng.uniform(0, 3))
            ellipse(ctx, 0, 0, 0.02, 0.011)
            ctx.restore()
            src(ctx, (1, 1, 1))
            ctx.fill()
        shine(b, -0.3, -0.42, 0.25, 0.04, 0.6)

    def post(b):
        ctx = b.ctx
        for (x, y) in ((0.1, -0.7), (0.3, -0.64)):
            circle(ctx, x, y, 0.06)
            fill_stroke(ctx, None, b.L * 2.6, OUT)
            circle(ctx, x, y, 0.06)
            fill_stroke(ctx, None, b.L * 1.2, hx("#5ad04a"))
    return dict(base=hx("#e03a22"), line=hx("#a81a0a"), scales=False, pattern=pattern, post=post,
                outline=hx("#4a0c04"), blush=None)


def k54(b):  # 프루트맛붕어빵
    def pattern(b):
        ctx = b.ctx
        # strawberry half
        ctx.move_to(-0.35, -0.42)
        ctx.curve_to(-0.1, -0.44, -0.06, -0.2, -0.22, -0.06)
        ctx.curve_to(-0.4, -0.2, -0.5, -0.38, -0.35, -0.42)
        ctx.close_path()
        b.fs(hx("#f03a5a"), 0.6)
        # kiwi slice
        b.dot(0.2, -0.2, 0.14, hx("#7ac43a"), 0.6)
        b.dot(0.2, -0.2, 0.05, hx("#f4f6c8"))
        for i in range(8):
            a = i * math.pi / 4
            b.dot(0.2 + 0.09 * math.cos(a), -0.2 + 0.09 * math.sin(a), 0.012, hx("#1e140c"))
        # orange slice
        b.dot(-0.15, 0.26, 0.14, hx("#ff9a2a"), 0.6)
        b.dot(-0.15, 0.26, 0.1, hx("#ffd27a"))
        # blueberries
        b.dot(0.3, 0.22, 0.06, hx("#3a3a9a"), 0.6)
        b.dot(0.42, 0.1, 0.05, hx("#3a3a9a"), 0.6)

    def post(b):
        ctx = b.ctx
        leaf(ctx, -0.34, -0.6, -1.2, 0.3, 0.1, hx("#4ca52e"), b.L * 0.8)
        b.dot(-0.15, -0.72, 0.1, hx("#e8303a"), 0.8)
        b.dot(-0.18, -0.75, 0.03, (1, 1, 1, 0.8))
    return dict(base=hx("#fff0d0"), line=hx("#e0c898"), scales=False, pattern=pattern, post=post)


OBANG = [hx("#1f5aa6"), hx("#d7282f"), hx("#f4c20d"), hx("#f5f2e8"), hx("#26221e")]


def k55(b):  # 오방색붕어빵
    def pattern(b):
        ctx = b.ctx
        w = 0.2
        for i in range(-8, 10):
            c = OBANG[i % 5]
            x = i * w
            b.poly([(x - 0.6, -0.8), (x - 0.6 + w, -0.8), (x + 0.2 + w, 0.8), (x + 0.2, 0.8)])
            src(ctx, c)
            ctx.fill()

    def post(b):
        ctx = b.ctx
        # a five-coloured tassel knot on the back
        for i, c in enumerate(OBANG):
            ctx.move_to(0.05, -0.62)
            ctx.line_to(-0.12 + i * 0.08, -0.92)
            b.stroke(OUT, 2.4)
        for i, c in enumerate(OBANG):
            ctx.move_to(0.05, -0.62)
            ctx.line_to(-0.12 + i * 0.08, -0.92)
            b.stroke(c if i != 3 else hx("#e8e0c8"), 1.0)
        b.dot(0.05, -0.62, 0.07, hx("#d7282f"), 0.8)
    return dict(base=OBANG[0], line=(0, 0, 0, 0), scales=False, gill=False, pattern=pattern,
                post=post, face_bg=True)


KINDS = [globals()["k%d" % i] for i in range(N_KINDS)]


def draw_bread(ctx, kind, cx, cy, s, lw, rot=0.0, glow=False):
    """Draws bread `kind` centred on (cx, cy) with half-width s units and outline width lw."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(rot)
    ctx.scale(s, s)
    b = B(ctx, kind, lw / s)
    look = KINDS[kind](b)
    base = look["base"]
    outline = look.get("outline", OUT)
    fin = look.get("fin", base)
    line = look.get("line", darker(base, 0.3))

    if look.get("pre"):
        look["pre"](b)
    # fins
    fins_path(ctx)
    fill_stroke(ctx, fin, b.L, outline)
    ctx.save()
    fins_path(ctx)
    ctx.clip()
    fin_rays(b, line if len(line) == 3 else darker(fin[:3], 0.3))
    ctx.restore()
    # body
    body_path(ctx)
    src(ctx, base)
    ctx.fill()
    b.clip_body()
    hi = look.get("hi", 0.38)
    shade = look.get("shade", darker(base[:3], 0.16))
    if look.get("pattern"):
        look["pattern"](b)
    if hi > 0:
        ellipse(ctx, -0.25, -0.58, 0.95, 0.3)
        src(ctx, (1, 1, 1), hi * (base[3] if len(base) == 4 else 1.0))
        ctx.fill()
    ellipse(ctx, -0.1, 0.78, 1.2, 0.34)
    src(ctx, shade, 0.55 * (base[3] if len(base) == 4 else 1.0))
    ctx.fill()
    if look.get("scales", True):
        scales(b, line, rows=look.get("scales_rows", (-0.30, -0.04, 0.22)))
    if look.get("gill", True):
        gill(b, look.get("gill_col", line))
    if look.get("tail", True):
        tail_rays(b, line)
    b.unclip()
    body_path(ctx)
    fill_stroke(ctx, None, b.L * 1.1, look.get("body_outline", outline))
    # face
    if look.get("face_bg"):
        ellipse(ctx, -0.66, -0.12, 0.2, 0.2)
        fill_stroke(ctx, (1, 1, 1, 0.9), b.L * 0.5, outline)
    face = look.get("face")
    if face:
        face(b)
    else:
        eye(b, col=look.get("face_eye", (0.12, 0.07, 0.05)))
        bl = look.get("blush", (1.0, 0.45, 0.5))
        if bl is not None:
            blush(b, bl)
        smile(b)
    if look.get("post"):
        look["post"](b)
    ctx.restore()


def sprites():
    def p(ctx, i):
        draw_bread(ctx, i, 32, 33, 27, 1.9)

    def big(ctx, i):
        draw_bread(ctx, i, 96, 82, 78, 4.4)

    # The thrown bread collides with the stall by its body only, not by its toppings.
    # The popup pictures are 192 x 160 at 1.5 pixels a unit, so that a 56-frame strip
    # stays within 16384 pixels, the texture width every target supports.
    return [
        Sprite("spr_p", N_KINDS, 64, 64, p, scale=2, mask=(5, 15, 59, 51)),
        Sprite("spr_bread_p", N_KINDS, 192, 160, big, scale=1.5),
        Sprite("spr_bread_up", N_KINDS, 192, 160, big, scale=1.5),
    ]
