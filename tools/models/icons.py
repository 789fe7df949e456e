"""Gun icons painted from the gun models: seen from the right, muzzle to the right, tilted
so the top shows; flat shading by one light, a light outline so a dark gun reads on a
dark button, transparent background. Drawn at twice the size and averaged down."""

import math
import struct
import zlib

from geometry import dot, normalize

WIDTH, HEIGHT = 256, 128
SS = 2  # supersampling
OUTLINE = (236, 232, 222)
LIGHT = normalize((0.55, 0.75, 0.35))


def _view(p, tilt):
    # Turn about the bore so the top leans toward the viewer (who looks along -X).
    c, s = math.cos(tilt), math.sin(tilt)
    x, y, z = p
    return (x * c + y * s, -x * s + y * c, z)


def paint(triangles, colour_of, tilt=math.radians(22), pad=10):
    """triangles: (material, (a, b, c), normal); colour_of(material) -> (r, g, b) 0..1."""
    tris = [(m, [_view(p, tilt) for p in pts], _view(n, tilt)) for m, pts, n in triangles]
    pts = [p for _, ps, _ in tris for p in ps]
    lo_u, hi_u = min(p[2] for p in pts), max(p[2] for p in pts)
    lo_v, hi_v = min(p[1] for p in pts), max(p[1] for p in pts)
    w, h = WIDTH * SS, HEIGHT * SS
    scale = min((w - 2 * pad * SS) / (hi_u - lo_u), (h - 2 * pad * SS) / (hi_v - lo_v))
    ou = (w - (hi_u - lo_u) * scale) / 2 - lo_u * scale
    ov = (h - (hi_v - lo_v) * scale) / 2 + hi_v * scale
    depth = [[-1e9] * w for _ in range(h)]
    rgb = [[None] * w for _ in range(h)]
    for material, ps, n in tris:
        shade = 0.42 + 0.62 * max(0.0, dot(n, LIGHT))
        base = colour_of(material)
        col = tuple(min(255, int(round(255 * c * shade))) for c in base)
        sc = [(p[2] * scale + ou, ov - p[1] * scale, p[0]) for p in ps]
        area = (sc[1][0] - sc[0][0]) * (sc[2][1] - sc[0][1]) - (sc[1][1] - sc[0][1]) * (sc[2][0] - sc[0][0])
        if abs(area) < 1e-9:
            continue
        x0 = max(0, int(math.floor(min(s[0] for s in sc))))
        x1 = min(w - 1, int(math.ceil(max(s[0] for s in sc))))
        y0 = max(0, int(math.floor(min(s[1] for s in sc))))
        y1 = min(h - 1, int(math.ceil(max(s[1] for s in sc))))
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = sc
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row_d, row_c = depth[y], rgb[y]
            for x in range(x0, x1 + 1):
                px = x + 0.5
                w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area
                w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                d = w0 * az + w1 * bz + w2 * cz
                if d > row_d[x]:
                    row_d[x] = d
                    row_c[x] = col
    return _finish(rgb, w, h)


def _finish(rgb, w, h):
    masks = [sum(1 << x for x in range(w) if row[x] is not None) for row in rgb]
    r = 2 * SS
    grown = []
    for m in masks:
        g = m
        for k in range(1, r + 1):
            g |= (m << k) | (m >> k)
        grown.append(g & ((1 << w) - 1))
    outline = [0] * h
    for y in range(h):
        g = 0
        for k in range(-r, r + 1):
            if 0 <= y + k < h:
                g |= grown[y + k]
        outline[y] = g
    out = []
    for y in range(0, h, SS):
        row = []
        for x in range(0, w, SS):
            acc = [0, 0, 0, 0]
            for dy in range(SS):
                for dx in range(SS):
                    c = rgb[y + dy][x + dx]
                    if c is None and (outline[y + dy] >> (x + dx)) & 1:
                        c = OUTLINE
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            n = acc[3]
            row.append((acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (SS * SS)) if n else (0, 0, 0, 0))
        out.append(row)
    return out


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
