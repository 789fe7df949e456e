"""The HUD's square button faces (Guns, Knife): a dark plate with a rim in the action
colour, and the weapon painted from its model laid across the middle at its own aspect."""

import icons

SIZE = 128
PLATE = (24, 28, 24, 190)
RIM = (230, 140, 31, 255)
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


def face(picture):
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
            p = PLATE if _inside(x, y, RIM_WIDTH) else RIM
            u, v = (x + 0.5 - x0) / k, (y + 0.5 - y0) / k
            if 0 <= u < pw and 0 <= v < ph:
                p = _over(picture[int(v)][int(u)], p)
            row.append(p)
        out.append(row)
    return icons.png(out)
