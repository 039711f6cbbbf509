"""The sprite description the generators fill in, and the rasteriser that turns one into a
PNG strip, its collision mask and its manifest entry."""
import math
import os

import cairo
import numpy as np

from bled_png import write_bled_png


class Sprite:
    """One sprite: `draw(ctx, frame)` paints frame `frame` in canvas units into the box
    (0, 0)-(width, height); the origin is where the entity's position falls.

    mask: "auto"  - a rectangle around every unit that any frame covers (alpha > 0.5)
          "full"  - the whole box
          "alpha" - the per-unit bits, written to masks/<name>.mask
          (l, t, r, b) - an explicit rectangle, inclusive-exclusive

    frame_files: the strip is also written as one file a frame (sprites/<name>/<n>.png, listed
    as the entry's "frame_files"), for a strip the game draws a few frames of at a time: it then
    reads and holds only those.
    """

    def __init__(self, name, frames, width, height, draw, scale=2, origin="center", mask="auto",
                 frame_files=False):
        self.name = name
        self.frames = frames
        self.width = width
        self.height = height
        self.draw = draw
        self.scale = scale
        if origin == "center":
            origin = (width / 2, height / 2)
        elif origin == "topleft":
            origin = (0, 0)
        self.xorigin, self.yorigin = (int(v) if float(v).is_integer() else v for v in origin)
        self.mask = mask
        self.frame_files = frame_files


def _frame_surface(sp, scale, frame):
    w = int(round(sp.width * scale))
    h = int(round(sp.height * scale))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.scale(scale, scale)
    ctx.rectangle(0, 0, sp.width, sp.height)
    ctx.clip()
    sp.draw(ctx, frame)
    surf.flush()
    return surf


def _alpha_bytes(surf):
    # ARGB32 is native-endian; on little-endian machines alpha is the fourth byte.
    data = bytes(surf.get_data())
    return data[3::4]


_HIGH = bytes(1 if i > 127 else 0 for i in range(256))


def render(sp, out_dir):
    """Writes sprites/<name>.png (and masks/<name>.mask) under out_dir; returns the manifest entry."""
    fw = int(round(sp.width * sp.scale))
    fh = int(round(sp.height * sp.scale))
    strip = cairo.ImageSurface(cairo.FORMAT_ARGB32, fw * sp.frames, fh)
    sctx = cairo.Context(strip)
    for i in range(sp.frames):
        fs = _frame_surface(sp, sp.scale, i)
        sctx.set_source_surface(fs, i * fw, 0)
        sctx.paint()
    strip.flush()
    png = os.path.join(out_dir, "sprites", sp.name + ".png")
    write_bled_png(strip, png)

    entry = {
        "name": sp.name, "file": "sprites/%s.png" % sp.name, "frames": sp.frames,
        "width": sp.width, "height": sp.height, "scale": sp.scale,
        "xorigin": sp.xorigin, "yorigin": sp.yorigin,
    }
    trims, opaque, pieces = _frame_bounds(sp, strip, fw, fh)
    if trims:
        entry["trim"] = trims
    if any(pieces):
        entry["pieces"] = pieces
    if opaque:
        entry["opaque"] = opaque
    if sp.mask == "alpha":
        entry["mask"] = {"kind": "alpha", "file": "masks/%s.mask" % sp.name}
        _write_alpha_mask(sp, os.path.join(out_dir, "masks", sp.name + ".mask"))
    elif sp.mask == "full":
        entry["mask"] = {"kind": "rect", "left": 0, "top": 0, "right": sp.width, "bottom": sp.height}
    elif sp.mask == "auto":
        entry["mask"] = _auto_rect(sp, strip, fw, fh)
    else:
        l, t, r, b = sp.mask
        entry["mask"] = {"kind": "rect", "left": l, "top": t, "right": r, "bottom": b}
    return entry


def _trim_step(sp):
    """The smallest whole number of units that is a whole number of pixels at the strip's scale
    (and at one pixel per unit, where the game may draw the strip smaller); 0 when no small one is."""
    for k in (1, 2, 4, 5, 8, 10):
        if float(k * sp.scale).is_integer():
            return k
    return 0


def _frame_bounds(sp, strip, fw, fh):
    """Each frame's trim rectangle (l, t, r, b) in units, inclusive-exclusive: every unit with a
    pixel of alpha above 0, grown by one unit on each side and rounded out to whole steps, so that
    a linear filter sampling inside it reads the same pixels as over the whole frame and one
    sampling outside it reads only transparent ones. Drawing the rectangle alone then gives the
    same picture as drawing the whole frame. An empty list when no frame loses anything; a frame
    with no visible pixel keeps an empty rectangle. Also the frames with no transparent pixel, and
    for each frame the pieces (side by side, not overlapping) that hold what the rectangle holds
    in much less area, or none where the rectangle alone does as well."""
    step = _trim_step(sp)
    h, stride = strip.get_height(), strip.get_stride()
    alpha = np.frombuffer(bytes(strip.get_data()), dtype=np.uint8).reshape(h, stride)[:, 3:fw * sp.frames * 4:4]
    whole_px = float(sp.width * sp.scale).is_integer() and float(sp.height * sp.scale).is_integer()
    trims, opaque, pieces, any_cut = [], [], [], False
    for i in range(sp.frames):
        a = alpha[:, i * fw:(i + 1) * fw]
        if a.min() == 255:
            opaque.append(i)
        full = [0, 0, sp.width, sp.height]
        pieces.append([])
        if not step or not whole_px:
            trims.append(full)
            continue
        units = _kept_units(a, sp, step)
        rows, cols = np.flatnonzero(units.any(axis=1)), np.flatnonzero(units.any(axis=0))
        if not len(cols):
            trims.append([0, 0, 0, 0])
            any_cut = True
            continue
        t = [int(cols[0]) * step, int(rows[0]) * step, min(sp.width, (int(cols[-1]) + 1) * step),
             min(sp.height, (int(rows[-1]) + 1) * step)]
        any_cut |= t != full
        trims.append(t)
        split = _split(units, step, sp)
        if len(split) > 1:
            pieces[-1] = split
    return (trims if any_cut else []), opaque, pieces


def _kept_units(a, sp, step):
    """Per block of step x step units: whether it holds a unit within one unit of a visible pixel."""
    s = sp.scale
    uh, uw = sp.height, sp.width
    seen = np.zeros((uh, uw), dtype=bool)
    ys, xs = np.nonzero(a)
    # A pixel covers the units from its left edge's to its right edge's (two at a scale that is no
    # whole number).
    for y in (np.floor(ys / s), np.ceil((ys + 1) / s) - 1):
        for x in (np.floor(xs / s), np.ceil((xs + 1) / s) - 1):
            seen[np.minimum(y, uh - 1).astype(int), np.minimum(x, uw - 1).astype(int)] = True
    grown = seen.copy()
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            shifted = np.zeros_like(seen)
            shifted[max(dy, 0):uh + min(dy, 0), max(dx, 0):uw + min(dx, 0)] = \
                seen[max(-dy, 0):uh + min(-dy, 0), max(-dx, 0):uw + min(-dx, 0)]
            grown |= shifted
    bh, bw = -(-uh // step), -(-uw // step)
    padded = np.zeros((bh * step, bw * step), dtype=bool)
    padded[:uh, :uw] = grown
    return padded.reshape(bh, step, bw, step).any(axis=(1, 3))


# A piece costs the renderer about this many units of area of its own (a draw call): a frame is
# cut where that pays, into no more than a few pieces, and only when they save a tenth of the
# rectangle's area at least.
_PIECE_COST = 2000
_MAX_PIECES = 8


def _runs(cols):
    """The runs of kept blocks in a row of blocks, as (first, end) pairs."""
    edges = np.flatnonzero(np.diff(np.concatenate(([0], cols.astype(np.int8), [0]))))
    return list(zip(edges[::2].tolist(), edges[1::2].tolist()))


def _split(units, step, sp):
    """Bands of block rows, each cut into the runs of blocks kept in any of its rows: rectangles
    side by side that never overlap. Rows start in bands of their own (empty rows in none), and
    the two neighbouring bands whose joining costs least are joined while that pays or while
    there are too many pieces. The rectangles in units, cut to the frame."""
    bands = []  # [first row, end row, kept columns]
    for y in range(units.shape[0]):
        row = units[y]
        if not row.any():
            continue
        if bands and bands[-1][1] == y and np.array_equal(bands[-1][2], row):
            bands[-1][1] = y + 1
        else:
            bands.append([y, y + 1, row.copy()])

    def cost(band):
        return (band[1] - band[0]) * int(band[2].sum()) * step * step + _PIECE_COST * len(_runs(band[2]))

    def pieces():
        return sum(len(_runs(b[2])) for b in bands)

    while len(bands) > 1:
        joined = [[bands[i][0], bands[i + 1][1], bands[i][2] | bands[i + 1][2]] for i in range(len(bands) - 1)]
        extra = [cost(j) - cost(bands[i]) - cost(bands[i + 1]) for i, j in enumerate(joined)]
        i = int(np.argmin(extra))
        if extra[i] >= 0 and pieces() <= _MAX_PIECES:
            break
        bands[i:i + 2] = [joined[i]]
    out = [[x0 * step, b[0] * step, min(sp.width, x1 * step), min(sp.height, b[1] * step)]
           for b in bands for x0, x1 in _runs(b[2])]

    def area(r):
        return (r[2] - r[0]) * (r[3] - r[1])

    rows, cols = np.flatnonzero(units.any(axis=1)), np.flatnonzero(units.any(axis=0))
    whole = [int(cols[0]) * step, int(rows[0]) * step, min(sp.width, (int(cols[-1]) + 1) * step),
             min(sp.height, (int(rows[-1]) + 1) * step)]
    if len(out) < 2 or area(whole) - sum(area(r) for r in out) < area(whole) / 10:
        return []
    return out


def _auto_rect(sp, strip, fw, fh):
    alpha = _alpha_bytes(strip).translate(_HIGH)
    stride = fw * sp.frames
    left, right, top, bottom = fw, -1, fh, -1
    for y in range(fh):
        row = alpha[y * stride:(y + 1) * stride]
        if 1 not in row:
            continue
        top = min(top, y)
        bottom = max(bottom, y)
        for i in range(sp.frames):
            seg = row[i * fw:(i + 1) * fw]
            a = seg.find(1)
            if a < 0:
                continue
            left = min(left, a)
            right = max(right, seg.rfind(1))
    if right < 0:
        return {"kind": "rect", "left": 0, "top": 0, "right": 0, "bottom": 0}
    s = sp.scale
    return {"kind": "rect",
            "left": int(math.floor(left / s)), "top": int(math.floor(top / s)),
            "right": min(sp.width, int(math.ceil((right + 1) / s))),
            "bottom": min(sp.height, int(math.ceil((bottom + 1) / s)))}


def _write_alpha_mask(sp, path):
    """One bit per canvas unit, MSB first, rows padded to whole bytes; set where any frame,
    drawn at one pixel per unit, has alpha above one half."""
    w, h = sp.width, sp.height
    union = None
    for i in range(sp.frames):
        fs = _frame_surface(sp, 1, i)
        stride = fs.get_stride() // 4
        a = _alpha_bytes(fs).translate(_HIGH)
        if stride != w:
            a = b"".join(a[y * stride:y * stride + w] for y in range(h))
        if union is None:
            union = bytearray(a)
        else:
            union = bytearray(x | y for x, y in zip(union, a))
    out = bytearray()
    row_bytes = (w + 7) // 8
    for y in range(h):
        bits = "".join("1" if v else "0" for v in union[y * w:(y + 1) * w])
        bits += "0" * (row_bytes * 8 - w)
        out += int(bits, 2).to_bytes(row_bytes, "big")
    with open(path, "wb") as f:
        f.write(bytes(out))
