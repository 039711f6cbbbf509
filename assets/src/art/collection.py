"""The collection and the settings panel: the book and settings buttons, the 56 bread pictures of
the collection book, its invisible paging area, the skin and background picker buttons, the
arrows beside them, and the state of the music switch."""
import math

from lib import OUT, circle, darker, fill_stroke, hx, lighter, pressable, rrect, sparkle4, src, text
from sprite import Sprite
import bread
import ui

# ---- book and settings buttons ---------------------------------------------------------


def icon_palette(ctx, cx, cy):
    """A painter's board with blobs of the five backgrounds' colours."""
    ctx.move_to(cx + 30, cy - 4)
    ctx.curve_to(cx + 32, cy - 26, cx + 10, cy - 32, cx - 6, cy - 30)
    ctx.curve_to(cx - 30, cy - 26, cx - 36, cy + 4, cx - 26, cy + 20)
    ctx.curve_to(cx - 14, cy + 36, cx + 18, cy + 32, cx + 14, cy + 16)
    ctx.curve_to(cx + 12, cy + 6, cx + 28, cy + 12, cx + 30, cy - 4)
    ctx.close_path()
    fill_stroke(ctx, hx("#f2cf98"), 2.5)
    circle(ctx, cx + 2, cy + 18, 5)
    fill_stroke(ctx, hx("#fff6e2"), 2)
    for (dx, dy, col) in ((-16, -14, "#e8eef8"), (0, -20, "#3a4a8a"), (16, -12, "#ff9ab8"),
                          (-20, 4, "#4ac0e8"), (-10, 18, "#2a2450")):
        circle(ctx, cx + dx, cy + dy, 6)
        fill_stroke(ctx, hx(col), 1.8)


def icon_baker(ctx, cx, cy):
    """A little baker's face under a knit beanie, for the skin picker."""
    circle(ctx, cx, cy + 6, 22)
    fill_stroke(ctx, hx("#ffd9b8"), 2.5)
    ctx.move_to(cx - 24, cy + 2)
    ctx.curve_to(cx - 26, cy - 30, cx + 26, cy - 30, cx + 24, cy + 2)
    ctx.close_path()
    fill_stroke(ctx, hx("#e8404a"), 2.5)
    rrect(ctx, cx - 26, cy - 4, 52, 10, 5)
    fill_stroke(ctx, hx("#ff7a7a"), 2.2)
    circle(ctx, cx, cy - 28, 6)
    fill_stroke(ctx, hx("#fff6e2"), 2)
    for s in (-1, 1):
        circle(ctx, cx + s * 8, cy + 14, 2.6)
        src(ctx, OUT)
        ctx.fill()
        circle(ctx, cx + s * 14, cy + 20, 3.5)
        src(ctx, (1, 0.5, 0.55), 0.6)
        ctx.fill()
    ctx.arc(cx, cy + 19, 4, 0.2, math.pi - 0.2)
    src(ctx, OUT)
    ctx.set_line_width(2)
    ctx.stroke()
    # a second skin peeks from behind: a tiny crown
    ctx.move_to(cx + 14, cy - 22)
    for k, (dx, dy) in enumerate(((4, -14), (9, -6), (14, -16), (19, -6), (24, -14), (24, -2))):
        ctx.line_to(cx + 14 + dx - 4, cy - 22 + dy + 6)
    ctx.line_to(cx + 14, cy - 16)
    ctx.close_path()
    fill_stroke(ctx, hx("#ffd23a"), 1.8)


BK = [ui.option_button(hx("#3eb86a"), ui.icon_book, ["붕어빵", "도감"], 28),
      ui.option_button(hx("#ff6aa8"), icon_baker, ["스킨", "바꾸기"], 28),
      ui.option_button(hx("#2aa8d8"), icon_palette, ["배경", "바꾸기"], 28)]


def sound_button(ctx, i):
    """The music switch: a speaker, the label, and a slot where the game draws the switch's
    state (spr_st_sound) at the button's centre + (48, 24)."""
    face = hx("#8a6ad8")
    pressable(ctx, ui.OPTION_LEFT, 6, ui.OPTION_RIGHT - ui.OPTION_LEFT, 126, 26, face, lw=3.5, lip=9)
    circle(ctx, 60, 64, 40)
    fill_stroke(ctx, hx("#fff6e2"), 3)
    circle(ctx, 60, 64, 34)
    fill_stroke(ctx, None, 1.5, lighter(face, 0.2))
    ui.icon_sound(ctx, 56, 64)
    text(ctx, "배경음악", 166, 44, 27, fill=(1, 1, 1), outline=darker(face, 0.45), ow=27 * 0.16,
         max_w=100)
    rrect(ctx, 124, 75, 88, 36, 18)
    src(ctx, darker(face, 0.35), 0.55)
    ctx.fill()


ST = [ui.option_button(hx("#f4a020"), ui.icon_trophy, ["순위표"], 32),
      ui.option_button(hx("#3a8ae8"), ui.icon_chart, ["내 기록"], 32),
      sound_button]


def draw_switch(ctx, i):
    """The switch's state on the sound button: 0 on (green, knob right), 1 off (grey, knob left)."""
    on = i == 0
    face = hx("#4cc04a") if on else hx("#a49cb4")
    rrect(ctx, 4, 3, 80, 30, 15)
    fill_stroke(ctx, face, 2.5)
    rrect(ctx, 8, 5, 72, 10, 5)
    src(ctx, (1, 1, 1), 0.3)
    ctx.fill()
    kx = 66 if on else 22
    circle(ctx, kx, 18, 12)
    fill_stroke(ctx, hx("#fffaf0"), 2.5)
    text(ctx, "켜짐" if on else "꺼짐", 36 if on else 54, 18, 15, fill=(1, 1, 1),
         outline=darker(face, 0.45), ow=2.4)


# ---- the collection book -----------------------------------------------------------------

BOOK_W, BOOK_H = 232, 200


def draw_book_page(ctx, i):
    # The same drawing as the popups' pictures, larger: the middle slot shows it at full size,
    # the neighbours at half size, and the kinds not developed as a black silhouette of it. A
    # white body under the see-through kinds (jelly, ghost, cider, slime) keeps their silhouette
    # solid black instead of a faint grey one that shows their insides.
    cx, cy, s = BOOK_W / 2, BOOK_H / 2 + 2, 94
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(s, s)
    bread.body_path(ctx)
    bread.fins_path(ctx)
    src(ctx, (1, 1, 1))
    ctx.fill()
    ctx.restore()
    bread.draw_bread(ctx, i, cx, cy, s, 5.2)


def draw_nothing(ctx, i):
    pass


# ---- pickers and arrows ----------------------------------------------------------------

PICK_W, PICK_H = 220, 84


def picker_button(face, icon, label):
    def draw(ctx, i):
        pressable(ctx, 6, 4, PICK_W - 12, PICK_H - 6, 28, face, lw=3.5, lip=8)
        circle(ctx, 44, 38, 25)
        fill_stroke(ctx, hx("#fff6e2"), 2.5)
        icon(ctx, 44, 38)
        text(ctx, label, 138, 38, 30, fill=(1, 1, 1), outline=darker(face, 0.5), ow=5, max_w=128)
    return draw


def icon_check(ctx, cx, cy):
    ctx.move_to(cx - 13, cy + 1)
    ctx.line_to(cx - 4, cy + 11)
    ctx.line_to(cx + 14, cy - 11)
    src(ctx, OUT)
    ctx.set_line_width(9)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    src(ctx, hx("#3ec85a"))
    ctx.set_line_width(4.5)
    ctx.stroke()


def icon_small_shirt(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy + 6)
    ctx.scale(0.55, 0.55)
    ui.icon_shirt(ctx, 0, 0)
    ctx.restore()


def icon_small_picture(ctx, cx, cy):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(0.58, 0.58)
    ui.icon_picture(ctx, 0, 0)
    ctx.restore()


draw_book_player = picker_button(hx("#ff6aa8"), icon_small_shirt, "스킨 적용")
draw_book_back = picker_button(hx("#2aa8d8"), icon_small_picture, "배경 적용")

ARROW = 88


def draw_arrow(ctx, i):
    """Frame 0 points right (next), frame 1 left (previous)."""
    c = ARROW / 2
    face = hx("#ffb03a")
    circle(ctx, c, c + 5, 38)
    fill_stroke(ctx, darker(face, 0.3), 3.5)
    circle(ctx, c, c, 38)
    fill_stroke(ctx, face, 3.5)
    ctx.save()
    circle(ctx, c, c, 38)
    ctx.clip()
    circle(ctx, c - 8, c - 22, 30)
    src(ctx, (1, 1, 1), 0.3)
    ctx.fill()
    ctx.restore()
    circle(ctx, c, c, 38)
    fill_stroke(ctx, None, 3.5)
    s = 1 if i == 0 else -1
    ctx.move_to(c - s * 10, c - 20)
    ctx.line_to(c + s * 14, c)
    ctx.line_to(c - s * 10, c + 20)
    src(ctx, OUT)
    ctx.set_line_width(17)
    ctx.set_line_cap(1)
    ctx.set_line_join(1)
    ctx.stroke_preserve()
    src(ctx, (1, 1, 1))
    ctx.set_line_width(10)
    ctx.stroke()
    sparkle4(ctx, c + 24, c - 26, 7)
    fill_stroke(ctx, hx("#fff6b0"), 1.5)


def sprites():
    # The book's pictures are 232 x 200 at 1.25 pixels a unit, so that the 56-frame strip stays
    # within 16384 pixels, the texture width every target supports. The book shows five of them at
    # a time: the game reads them from a file a page.
    return [
        Sprite("spr_bk_bread", 3, 240, 136, ui.frames_of(BK), scale=2),
        Sprite("spr_st_bread", 3, 240, 136, ui.frames_of(ST), scale=2),
        Sprite("spr_st_sound", 2, 88, 36, draw_switch, scale=2),
        Sprite("spr_book", bread.N_KINDS, BOOK_W, BOOK_H, draw_book_page, scale=1.25, frame_files=True),
        # Invisible: the book's press-safe area. Ten times the screen, so that it covers the whole
        # paging band (y 140 to 640, both included) from the book's first frame on, while it grows
        # in from nothing; presses beyond the band close the menu by the book's own rule.
        Sprite("spr_book_area", 1, 6000, 5200, draw_nothing, scale=0.02, mask="full"),
        Sprite("spr_book_player", 1, PICK_W, PICK_H, draw_book_player, scale=2),
        Sprite("spr_book_back", 1, PICK_W, PICK_H, draw_book_back, scale=2),
        Sprite("spr_next", 2, ARROW, ARROW, draw_arrow, scale=2),
    ]
