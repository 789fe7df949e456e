"""The HUD's square faces: a dark plate with a rim, and a picture painted from a model
laid across the middle at its own aspect. The Guns and Knife buttons (the weapon, rim in
the action colour), the gunship count (the helicopter) and the objective panel's target
(the terrorists' leader from the chest up, rim in red)."""

import icons

SIZE = 128
PLATE = (24, 28, 24, 190)
RIM = (230, 140, 31, 255)
TARGET_RIM = (200, 40, 30, 255)
RIM_WIDTH = 5
CORNER = 18


def _inside(x, y, inset):
    """Whether pixel (x, y) is within the rounded square shrunk by `inset`."""
    lo, hi = inset + CORNER, SIZE - 1 - inset - CORNER
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return dx * dx + dy * dy <= CORNER * CORNER


def _over(top, under):
    a = top[3] / 255
    out = [round(top[i] * a + under[i] * under[3] / 255 * (1 - a)) for i in range(3)]
    alpha = top[3] + under[3] * (1 - a)
    if alpha <= 0:
        return (0, 0, 0, 0)
    return tuple(min(255, round(c * 255 / alpha)) for c in out) + (round(alpha),)


def face(picture, rim=RIM):
    """picture: rows of RGBA from icons.paint, cut to what it shows and scaled to fit the plate."""
    rows = [y for y, row in enumerate(picture) if any(p[3] for p in row)]
    cols = [x for x in range(len(picture[0])) if any(row[x][3] for row in picture)]
    picture = [row[cols[0]:cols[-1] + 1] for row in picture[rows[0]:rows[-1] + 1]]
    ph, pw = len(picture), len(picture[0])
    room = SIZE - 2 * (RIM_WIDTH + 7)
    k = min(room / pw, room / ph)
    w, h = pw * k, ph * k
    x0, y0 = (SIZE - w) / 2, (SIZE - h) / 2
    out = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if not _inside(x, y, 0):
                row.append((0, 0, 0, 0))
                continue
            p = PLATE if _inside(x, y, RIM_WIDTH) else rim
            u, v = (x + 0.5 - x0) / k, (y + 0.5 - y0) / k
            if 0 <= u < pw and 0 <= v < ph:
                p = _over(picture[int(v)][int(u)], p)
            row.append(p)
        out.append(row)
    return icons.png(out)


def facing_viewer(triangles):
    """A character's triangles turned so that his front (+Z) faces the painter's eye."""
    def turn(p):
        return (p[2], p[1], -p[0])
    return [(m, tuple(turn(q) for q in pts), turn(n)) for m, pts, n in triangles]


def bust(triangles, cut=1.2):
    """What lies above the chest, cut level: the head and shoulders of a standing character."""
    out = []
    for m, pts, n in triangles:
        kept = []
        for a, b in zip(pts, pts[1:] + pts[:1]):
            if a[1] >= cut:
                kept.append(a)
            if (a[1] >= cut) != (b[1] >= cut):
                k = (cut - a[1]) / (b[1] - a[1])
                kept.append(tuple(a[i] + (b[i] - a[i]) * k for i in range(3)))
        out += [(m, (kept[0], kept[i], kept[i + 1]), n) for i in range(1, len(kept) - 1)]
    return out
