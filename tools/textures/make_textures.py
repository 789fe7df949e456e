#!/usr/bin/env python3
"""Writes the world's surface textures (content/textures/*.png) from noise and patterns:
ground, sand, concrete, brick, metal, camouflage cloth, foliage, water and snow; and the
marks laid on surfaces (bullet marks); and the
interface pictures the HUD names (content/sprites/*.png: hit marker, lock, scope, damage arrow).

    python3 tools/textures/make_textures.py           # writes them
    python3 tools/textures/make_textures.py --check   # fails if a committed one differs

Deterministic: the noise is a hash of the lattice point and a fixed seed, so every run
writes the same bytes. Each picture tiles (the noise wraps at the picture's edge), since
the renderer repeats it across walls and ground. Python's standard library only.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shared"))
from committed import write_or_check  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")
SIZE = 128


def hash01(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(u, v, period, seed):
    """Smooth noise at (u, v) in cells, wrapping every `period` cells."""
    x0, y0 = int(math.floor(u)), int(math.floor(v))
    fx, fy = u - x0, v - y0
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

    def at(x, y):
        return hash01(x % period, y % period, seed)
    top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx
    bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx
    return top + (bottom - top) * sy


def fbm(x, y, base, octaves, seed, stretch=1.0):
    """Octaves of noise over a pixel; base cells across the picture at the first."""
    total, amp, norm, cells = 0.0, 1.0, 0.0, base
    for o in range(octaves):
        total += amp * value_noise(x * cells / SIZE, y * cells * stretch / SIZE, cells, seed + o)
        norm += amp
        amp *= 0.5
        cells *= 2
    return total / norm


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    return tuple(c[i] * k for i in range(3))


def ground(x, y):
    n = fbm(x, y, 4, 5, 11)
    grass = mix((92, 104, 60), (120, 128, 72), fbm(x, y, 16, 2, 12))
    dirt = (118, 98, 70)
    c = mix(grass, dirt, (n - 0.45) * 4)
    return shade(c, 0.85 + 0.3 * hash01(x, y, 13))


def sand(x, y):
    ripple = 0.5 + 0.5 * math.sin((y + 10 * fbm(x, y, 4, 2, 21)) * 2 * math.pi * 8 / SIZE)
    c = mix((206, 178, 128), (226, 204, 158), 0.6 * ripple + 0.4 * fbm(x, y, 8, 3, 22))
    return shade(c, 0.92 + 0.12 * hash01(x, y, 23))


def concrete(x, y):
    c = mix((128, 126, 120), (168, 166, 158), fbm(x, y, 8, 4, 31))
    if fbm(x, y, 16, 2, 32) > 0.72:
        c = shade(c, 0.85)
    if x % 64 == 0 or y % 64 == 0:
        c = shade(c, 0.7)
    return shade(c, 0.94 + 0.1 * hash01(x, y, 33))


def brick(x, y):
    bw, bh = 32, 16
    row = y // bh
    bx = (x + (bw // 2 if row % 2 else 0)) % SIZE
    col = bx // bw
    if y % bh < 2 or bx % bw < 2:
        return shade((170, 160, 146), 0.9 + 0.15 * hash01(x, y, 41))
    tint = hash01(col, row, 42)
    c = mix((142, 70, 50), (176, 98, 68), tint)
    return shade(c, 0.85 + 0.25 * fbm(x, y, 16, 3, 43))


def metal(x, y):
    brushed = fbm(x, y, 4, 4, 51, stretch=8.0)
    c = mix((92, 100, 104), (128, 136, 140), brushed)
    if x % 64 < 2 or y % 64 < 2:
        c = shade(c, 0.65)
    for cx, cy in ((8, 8), (56, 8), (8, 56), (56, 56)):
        if (x % 64 - cx) ** 2 + (y % 64 - cy) ** 2 <= 4:
            c = mix(c, (170, 176, 180), 0.8)
    return shade(c, 0.95 + 0.08 * hash01(x, y, 52))


def camouflage(x, y):
    colours = [(112, 124, 78), (78, 92, 56), (118, 96, 64), (44, 46, 36)]
    a, b = fbm(x, y, 4, 3, 61), fbm(x, y, 4, 3, 62)
    i = 0 if a < 0.45 else 1 if a < 0.6 else 2
    if b > 0.62:
        i = 3
    weave = 0.92 + 0.08 * ((x + y) % 2)
    return shade(colours[i], weave)


def foliage(x, y):
    c = mix((34, 62, 28), (62, 98, 44), fbm(x, y, 8, 3, 71))
    leaf = fbm(x, y, 32, 1, 72)
    if leaf > 0.7:
        c = mix(c, (104, 136, 64), (leaf - 0.7) * 4)
    elif leaf < 0.25:
        c = shade(c, 0.6)
    return c


def water(x, y):
    n = fbm(x, y, 4, 3, 81)
    caustic = 1 - abs(math.sin((fbm(x, y, 8, 2, 82) + n) * math.pi * 3))
    c = mix((44, 86, 120), (64, 116, 150), n)
    return mix(c, (150, 190, 210), caustic ** 6 * 0.7)


def snow(x, y):
    c = mix((168, 178, 196), (218, 224, 236), fbm(x, y, 4, 4, 91))
    if hash01(x, y, 92) > 0.985:
        c = (255, 255, 255)
    return c


TEXTURES = {"ground": ground, "sand": sand, "concrete": concrete, "brick": brick, "metal": metal,
            "camouflage": camouflage, "foliage": foliage, "water": water, "snow": snow}


# --- interface pictures: white shapes on transparency, tinted by their images ----------

def coverage(d):
    """Opacity of a shape edge `d` pixels inside it (negative outside): one pixel soft."""
    return max(0.0, min(1.0, d + 0.5))


def hitmarker(x, y, w, h):
    # Four short diagonal strokes around an open centre.
    u, v = x + 0.5 - w / 2, y + 0.5 - h / 2
    along = abs(u + v) / math.sqrt(2) if u * v > 0 else abs(u - v) / math.sqrt(2)
    across = abs(u - v) / math.sqrt(2) if u * v > 0 else abs(u + v) / math.sqrt(2)
    a = coverage(min(3.5 - across, along - 10, 30 - along))
    return (255, 255, 255, int(round(255 * a)))


def lock(x, y, w, h):
    # A padlock: a rounded body and a shackle above it.
    u, v = x + 0.5 - w / 2, y + 0.5
    body = min(18 - abs(u), min(v - 28, 58 - v))
    r = math.hypot(u, v - 28)
    shackle = min(5 - abs(r - 12), 28 - v) if v < 28 else -1
    hole = 4 - math.hypot(u, v - 40)
    a = max(coverage(body), coverage(shackle))
    a = a * (1 - coverage(hole))
    return (255, 255, 255, int(round(255 * a)))


def scope(x, y, w, h, body=(0, 0, 0)):
    # Dark around a round lens (round at 16:9), a thin reticle and a dark lens edge.
    u, v = x + 0.5 - w / 2, y + 0.5 - h / 2
    r = math.hypot(u, v)
    lens = h * 0.46
    outside = coverage(r - lens)
    rim = coverage(3 - abs(r - lens + 3)) * 0.8
    reticle = coverage(0.6 - min(abs(u), abs(v))) * (1 if r < lens else 0) * 0.9
    a = max(outside, rim, reticle)
    return body + (int(round(255 * a)),)


def scope_snow(x, y, w, h):
    # The winter scope's body is painted white-grey.
    return scope(x, y, w, h, (196, 202, 210))


def damage_arrow(x, y, w, h):
    # A wedge pointing up, its back cut in a curve: the HUD turns it towards who shot.
    # Red of its own, since the HUD tints it white as it fades.
    u, v = x + 0.5 - w / 2, y + 0.5
    tip, back = 4.0, h - 6.0
    half = (v - tip) / (back - tip) * (w / 2 - 4)  # the wedge's half-width at this height
    notch = back - 14 * (1 - (u / (w / 2)) ** 2)  # the curved back, deepest in the middle
    a = coverage(min(half - abs(u), v - tip, notch - v))
    return (214, 44, 32, int(round(255 * a)))


SPRITES = {"hitmarker": (hitmarker, 64, 64), "lockIcon": (lock, 64, 64), "scope": (scope, 320, 180),
           "scope_snow": (scope_snow, 320, 180), "damageArrow": (damage_arrow, 96, 64)}


def bullet_mark(x, y, w, h):
    # A soft dark round mark: a black hole, a scorched ring with a ragged edge, clear beyond.
    u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
    r = math.hypot(u, v)
    ragged = r + (fbm(x, y, 6, 3, 71) - 0.5) * 0.35
    hole = coverage((0.18 - r) * w / 2)
    ring = max(0.0, min(1.0, (0.85 - ragged) / 0.6)) ** 1.5
    a = max(hole, ring * 0.8)
    k = 14 + 30 * (1 - hole) * fbm(x, y, 8, 2, 73)
    return (k, k * 0.95, k * 0.9, int(round(255 * a)))


# Marks laid on surfaces, with their mesh's own texture coordinates.
DECALS = {"bullet_mark": (bullet_mark, 64, 64)}


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    colour = 6 if len(pixels[0][0]) == 4 else 2
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def pictures():
    """(file under content/, PNG bytes) of every picture the tool makes."""
    for name, make in TEXTURES.items():
        pixels = [[tuple(max(0, min(255, int(round(v)))) for v in make(x, y)) for x in range(SIZE)]
                  for y in range(SIZE)]
        yield "textures/%s.png" % name, png(pixels)
    for name, (make, w, h) in SPRITES.items():
        yield "sprites/%s.png" % name, png([[make(x, y, w, h) for x in range(w)] for y in range(h)])
    for name, (make, w, h) in DECALS.items():
        yield "textures/%s.png" % name, png([[tuple(max(0, min(255, int(round(c)))) for c in make(x, y, w, h))
                                              for x in range(w)] for y in range(h)])


def main():
    write_or_check(CONTENT, pictures(), "--check" in sys.argv[1:], "tools/textures/make_textures.py")


if __name__ == "__main__":
    main()
