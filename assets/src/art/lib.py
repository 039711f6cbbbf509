"""Shared drawing helpers for the game's art: colours, shapes, outlined text.

Everything is drawn with cairo in canvas units; the caller has already scaled the context
to the sprite's pixel density. The house look: flat warm fills, a soft highlight, and a dark
brown outline around every shape.
"""
import math

import cairo

OUT = (0.23, 0.13, 0.08)  # the dark brown outline used everywhere
CREAM = (1.0, 0.96, 0.86)
WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)

FONT_ROUND = "NanumSquareRound"
FONT_GOTHIC = "NanumGothic"


def hx(s, a=None):
    """'#rrggbb' to an (r, g, b) or (r, g, b, a) tuple of 0..1 floats."""
    s = s.lstrip("#")
    if len(s) == 3:
        s = "".join(ch * 2 for ch in s)
    c = tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    return c if a is None else c + (a,)


def mix(c1, c2, t):
    n = min(len(c1), len(c2))
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(n))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def src(ctx, c, a=None):
    if a is not None:
        ctx.set_source_rgba(c[0], c[1], c[2], a)
    elif len(c) == 4:
        ctx.set_source_rgba(*c)
    else:
        ctx.set_source_rgb(*c)


def fill_stroke(ctx, fill, lw=2.0, stroke=OUT, preserve=False):
    """Fills the current path and outlines it (round joins, the outline on top)."""
    if fill is not None:
        src(ctx, fill)
        ctx.fill_preserve()
    if stroke is not None and lw > 0:
        src(ctx, stroke)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke_preserve()
    if not preserve:
        ctx.new_path()


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-6), max(ry, 1e-6))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def star(ctx, cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / n
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def sparkle4(ctx, cx, cy, r, thin=0.28):
    """A four-pointed twinkle with concave sides."""
    k = r * thin
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + k * 0.3, cy - k, cx + k, cy - k * 0.3, cx + r, cy)
    ctx.curve_to(cx + k, cy + k * 0.3, cx + k * 0.3, cy + k, cx, cy + r)
    ctx.curve_to(cx - k * 0.3, cy + k, cx - k, cy + k * 0.3, cx - r, cy)
    ctx.curve_to(cx - k, cy - k * 0.3, cx - k * 0.3, cy - k, cx, cy - r)
    ctx.close_path()


def heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def leaf(ctx, x, y, ang, length, width, fill, lw, stroke=OUT, vein=True):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -width, length * 0.75, -width, length, 0)
    ctx.curve_to(length * 0.75, width, length * 0.3, width, 0, 0)
    ctx.close_path()
    fill_stroke(ctx, fill, lw, stroke)
    if vein:
        ctx.move_to(length * 0.1, 0)
        ctx.line_to(length * 0.8, 0)
        src(ctx, darker(fill, 0.3))
        ctx.set_line_width(lw * 0.6)
        ctx.stroke()
    ctx.restore()


def lin_grad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        if len(c) == 4:
            g.add_color_stop_rgba(off, *c)
        else:
            g.add_color_stop_rgb(off, *c)
    return g


def rad_grad(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for off, c in stops:
        if len(c) == 4:
            g.add_color_stop_rgba(off, *c)
        else:
            g.add_color_stop_rgb(off, *c)
    return g


def set_font(ctx, size, family=FONT_ROUND, bold=True):
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def text_size(ctx, s, size, family=FONT_ROUND):
    set_font(ctx, size, family)
    ext = ctx.text_extents(s)
    return ext.x_advance, ext.height


def text(ctx, s, cx, cy, size, fill=WHITE, outline=OUT, ow=None, family=FONT_ROUND,
         align="center", max_w=None, shadow=None):
    """Draws one line of text with its visual centre at (cx, cy); an optional outline is
    stroked under the fill so that the letters keep their shape."""
    set_font(ctx, size, family)
    ext = ctx.text_extents(s)
    if max_w is not None and ext.x_advance > max_w:
        size = size * max_w / ext.x_advance
        set_font(ctx, size, family)
        ext = ctx.text_extents(s)
    fe = ctx.font_extents()
    if align == "center":
        x = cx - ext.x_advance / 2 - ext.x_bearing * 0
    elif align == "left":
        x = cx
    else:
        x = cx - ext.x_advance
    # vertical centre on the cap height of Hangul, which fills the em box evenly
    y = cy + (fe[0] - fe[1]) / 2 * 0.92
    if ow is None:
        ow = size * 0.16
    if shadow is not None:
        ctx.move_to(x + shadow[0], y + shadow[1])
        ctx.text_path(s)
        if outline is not None:
            src(ctx, shadow[2])
            ctx.set_line_width(ow * 2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        src(ctx, shadow[2])
        ctx.fill()
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline is not None and ow > 0:
        src(ctx, outline)
        ctx.set_line_width(ow * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    src(ctx, fill)
    ctx.fill()
    return size


def gloss(ctx, x, y, w, h, r, a=0.35):
    """A soft white highlight over the upper part of a rounded panel."""
    ctx.save()
    rrect(ctx, x + 4, y + 3, w - 8, h * 0.42, r * 0.8)
    ctx.set_source(lin_grad(0, y, 0, y + h * 0.45, [(0, (1, 1, 1, a)), (1, (1, 1, 1, 0.04))]))
    ctx.fill()
    ctx.restore()


def pressable(ctx, x, y, w, h, r, face, lw=3.0, lip=7.0, hi=True):
    """A button body: darker lip under a rounded face, outlined, with a gloss on top."""
    rrect(ctx, x, y + lip, w, h - lip, r)
    fill_stroke(ctx, darker(face, 0.28), lw)
    rrect(ctx, x, y, w, h - lip, r)
    fill_stroke(ctx, face, lw)
    if hi:
        gloss(ctx, x, y, w, h - lip, r)
    # restate the outline over the gloss so that the edge stays crisp
    rrect(ctx, x, y, w, h - lip, r)
    fill_stroke(ctx, None, lw)


def wavy_path(ctx, x0, x1, y, amp, n, first=True):
    """Appends a wavy line (n bumps) from x0 to x1 around y."""
    step = (x1 - x0) / n
    if first:
        ctx.line_to(x0, y)
    for i in range(n):
        xa = x0 + i * step
        ctx.curve_to(xa + step * 0.25, y - amp, xa + step * 0.75, y - amp, xa + step, y)


def union_outline(ctx, path_fn, fill, lw=2.5, stroke=OUT):
    """Fills several overlapping shapes as one, with a single outline around their union:
    the outline is stroked twice as wide first and the fill then covers its inner half."""
    path_fn()
    src(ctx, stroke)
    ctx.set_line_width(lw * 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    path_fn()
    src(ctx, fill)
    ctx.fill()
