"""Writes a cairo surface as a PNG whose fully transparent pixels carry the colour of their
visible neighbours. Filtering a scaled or rotated sprite mixes in the colour of the transparent
pixels next to its edge; cairo's own writer leaves them black, which would give every sprite a
dark fringe. Doing this here spares the game a pass over every picture it loads."""
import struct
import zlib

import numpy as np


def _straight_rgba(surf):
    """The surface's pixels as straight (not premultiplied) RGBA, rounded as cairo's PNG writer
    rounds them."""
    h, w, stride = surf.get_height(), surf.get_width(), surf.get_stride()
    raw = np.frombuffer(bytes(surf.get_data()), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    # ARGB32 is native-endian: on little-endian machines the bytes are B, G, R, A.
    bgra = raw.reshape(h, w, 4).astype(np.uint32)
    a = bgra[:, :, 3]
    safe = np.where(a == 0, 1, a)
    rgba = np.zeros((h, w, 4), dtype=np.uint8)
    for out, src in ((0, 2), (1, 1), (2, 0)):
        rgba[:, :, out] = np.where(a == 0, 0, (bgra[:, :, src] * 255 + a // 2) // safe)
    rgba[:, :, 3] = a
    return rgba


def bleed(rgba):
    """Each pixel with alpha 0 takes the mean colour (rounded down) of its visible neighbours among
    the eight around it; alpha stays 0. Pixels without a visible neighbour keep their colour."""
    h, w, _ = rgba.shape
    visible = rgba[:, :, 3] != 0
    vis = np.pad(visible, 1).astype(np.uint32)
    col = np.pad(rgba[:, :, :3].astype(np.uint32) * visible[:, :, None], ((1, 1), (1, 1), (0, 0)))
    total = np.zeros((h, w, 3), dtype=np.uint32)
    count = np.zeros((h, w), dtype=np.uint32)
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            total += col[dy : dy + h, dx : dx + w]
            count += vis[dy : dy + h, dx : dx + w]
    fill = ~visible & (count > 0)
    out = rgba.copy()
    out[fill, :3] = (total[fill] // count[fill][:, None]).astype(np.uint8)
    return out


def _filtered_rows(rgba, block=64):
    """PNG scanlines, each with the filter (none, sub, up, average, Paeth) whose bytes, read as
    signed, sum smallest in magnitude: the usual heuristic, which compresses about as libpng does.
    Worked out a block of rows at a time, to keep the memory small for long strips."""
    h, w, _ = rgba.shape
    flat = rgba.reshape(h, w * 4).astype(np.int16)
    out = []
    for y0 in range(0, h, block):
        cur = flat[y0 : y0 + block]
        up = np.vstack([flat[y0 - 1 : y0] if y0 else np.zeros((1, w * 4), np.int16), cur[:-1]])
        left = np.hstack([np.zeros((len(cur), 4), np.int16), cur[:, :-4]])
        upleft = np.hstack([np.zeros((len(cur), 4), np.int16), up[:, :-4]])
        p = left + up - upleft
        pa, pb, pc = np.abs(p - left), np.abs(p - up), np.abs(p - upleft)
        paeth = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, upleft))
        candidates = np.stack([cur, cur - left, cur - up, cur - (left + up) // 2, cur - paeth]) & 0xFF
        signed = np.where(candidates > 127, 256 - candidates, candidates).sum(axis=2)
        best = signed.argmin(axis=0)
        rows = candidates[best, np.arange(len(cur))].astype(np.uint8)
        out.append(np.hstack([best.astype(np.uint8)[:, None], rows]).tobytes())
    return b"".join(out)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_bled_png(surf, path):
    rgba = bleed(_straight_rgba(surf))
    h, w, _ = rgba.shape
    header = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)  # 8-bit RGBA, not interlaced
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", header))
        f.write(_chunk(b"IDAT", zlib.compress(_filtered_rows(rgba), 9)))
        f.write(_chunk(b"IEND", b""))
