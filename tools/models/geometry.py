"""Low-poly parts (boxes, bevelled boxes, cylinders, cones, spheres, extrusions) and the
mesh they are gathered into. Coordinates are the engine's: metres, +X right, +Y up, +Z
forward. Every face is flat-shaded (its own normal) and mapped by box projection, so UVs
are metres along the face and the engine's tiling textures keep their size on a model."""

import math

# --- small vector and rotation helpers ---------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else mul(a, 1.0 / n)


def quat_axis(deg, axis):
    x, y, z = normalize(axis)
    h = math.radians(deg) * 0.5
    s = math.sin(h)
    return (x * s, y * s, z * s, math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def euler(d):
    """The engine's Euler order: Z, then X, then Y (degrees)."""
    return quat_mul(quat_mul(quat_axis(d[1], (0, 1, 0)), quat_axis(d[0], (1, 0, 0))), quat_axis(d[2], (0, 0, 1)))


def rotate(q, v):
    u = q[:3]
    t = mul(cross(u, v), 2.0)
    return add(add(v, mul(t, q[3])), cross(u, t))


IDENTITY = (0.0, 0.0, 0.0, 1.0)


class Placement:
    """Scale, then rotate, then move: how a part sits in its model."""

    def __init__(self, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1)):
        self.position = tuple(float(c) for c in position)
        self.rotation = euler(rotation) if len(rotation) == 3 else tuple(rotation)
        self.scale = tuple(float(c) for c in scale)

    def point(self, p):
        return add(rotate(self.rotation, (p[0] * self.scale[0], p[1] * self.scale[1], p[2] * self.scale[2])),
                   self.position)


# --- primitives: lists of convex or simple polygons ------------------------------------


def _outward(polys, centre):
    """Turns each polygon of a convex solid so its normal points away from `centre`."""
    out = []
    for poly in polys:
        n = cross(sub(poly[1], poly[0]), sub(poly[2], poly[0]))
        mid = mul(sum_points(poly), 1.0 / len(poly))
        out.append(poly if dot(n, sub(mid, centre)) >= 0 else list(reversed(poly)))
    return out


def sum_points(points):
    s = (0.0, 0.0, 0.0)
    for p in points:
        s = add(s, p)
    return s


def box(size, centre=(0, 0, 0)):
    return bevel_box(size, 0, centre)


def bevel_box(size, bevel, centre=(0, 0, 0)):
    """A box whose edges are cut at 45 degrees by `bevel` metres (0: a plain box)."""
    h = [s * 0.5 for s in size]
    b = min(bevel, *(x * 0.49 for x in h))

    def corner(axis, s):
        return tuple(centre[i] + s[i] * (h[i] if i == axis else h[i] - b) for i in range(3))

    signs = [(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    polys = []
    for axis in range(3):
        for s in (-1, 1):
            polys.append(_ring([corner(axis, c) for c in signs if c[axis] == s], axis))
    if b > 0:
        for axis in range(3):  # the edge running along `axis`
            o = [i for i in range(3) if i != axis]
            for s0 in (-1, 1):
                for s1 in (-1, 1):
                    ends = []
                    for e in (-1, 1):
                        c = [0, 0, 0]
                        c[axis], c[o[0]], c[o[1]] = e, s0, s1
                        ends.append(tuple(c))
                    polys.append([corner(o[0], ends[0]), corner(o[0], ends[1]), corner(o[1], ends[1]),
                                  corner(o[1], ends[0])])
        for c in signs:
            polys.append([corner(0, c), corner(1, c), corner(2, c)])
    return _outward(polys, centre)


def _ring(points, axis):
    """Four corners of a face in order around it (they come in sign order)."""
    o = [i for i in range(3) if i != axis]
    c = mul(sum_points(points), 0.25)
    return sorted(points, key=lambda p: math.atan2(p[o[1]] - c[o[1]], p[o[0]] - c[o[0]]))


def cone(r0, r1, height, segments=8, centre=(0, 0, 0), axis=1, phase=0.5):
    """A frustum along `axis` from radius r0 at the low end to r1 at the high end
    (r1 = 0: a cone). A cylinder when they are equal."""
    o = [(1, 2), (2, 0), (0, 1)][axis]

    def at(r, t, y):
        p = [0.0, 0.0, 0.0]
        p[axis] = y
        p[o[0]] = r * math.cos(t)
        p[o[1]] = r * math.sin(t)
        return add(tuple(p), centre)

    angles = [2 * math.pi * (i + phase) / segments for i in range(segments)]
    lo, hi = -height * 0.5, height * 0.5
    polys = []
    for i in range(segments):
        a0, a1 = angles[i], angles[(i + 1) % segments]
        if r1 > 0:
            polys.append([at(r0, a0, lo), at(r0, a1, lo), at(r1, a1, hi), at(r1, a0, hi)])
        else:
            polys.append([at(r0, a0, lo), at(r0, a1, lo), at(0, 0, hi)])
    polys.append([at(r0, a, lo) for a in angles])
    if r1 > 0:
        polys.append([at(r1, a, hi) for a in angles])
    return _outward(polys, centre)


def cylinder(radius, height, segments=8, centre=(0, 0, 0), axis=1):
    return cone(radius, radius, height, segments, centre, axis)


def sphere(radius, segments=8, rings=5, centre=(0, 0, 0), squash=(1, 1, 1)):
    def at(i, j):
        phi = math.pi * j / rings
        t = 2 * math.pi * i / segments
        return add(centre, (radius * squash[0] * math.sin(phi) * math.cos(t), radius * squash[1] * math.cos(phi),
                            radius * squash[2] * math.sin(phi) * math.sin(t)))
    polys = []
    for j in range(rings):
        for i in range(segments):
            quad = [at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)]
            if j == 0:
                quad = [quad[0], quad[2], quad[3]]
            elif j == rings - 1:
                quad = quad[:3]
            polys.append(quad)
    return _outward(polys, centre)


def extrude(profile, width, axis=0, centre=0.0):
    """A side profile, points (a, b) in the plane across `axis`, pulled `width` along it.
    For axis 0 the profile is (z, y): a gun or a vehicle seen from its side."""
    o = [(2, 1), (0, 2), (0, 1)][axis]
    if _area(profile) < 0:
        profile = list(reversed(profile))

    def at(pt, x):
        p = [0.0, 0.0, 0.0]
        p[axis] = x
        p[o[0]], p[o[1]] = pt
        return tuple(p)

    lo, hi = centre - width * 0.5, centre + width * 0.5
    # The two caps face along -axis and +axis; which winding that is depends on the plane.
    sign = dot(cross(sub(at((1, 0), 0), at((0, 0), 0)), sub(at((0, 1), 0), at((0, 0), 0))), at((0, 0), 1))
    polys = []
    for tri in triangulate(profile):
        top = [at(p, hi) for p in tri]
        bottom = [at(p, lo) for p in reversed(tri)]
        polys += [top, bottom] if sign > 0 else [list(reversed(top)), list(reversed(bottom))]
    n = len(profile)
    for i in range(n):
        a, b = profile[i], profile[(i + 1) % n]
        side = [at(a, lo), at(b, lo), at(b, hi), at(a, hi)]
        polys.append(side if sign > 0 else list(reversed(side)))
    return polys


def _area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def triangulate(poly):
    """Ear clipping of a simple counter-clockwise polygon; the same triangles every run."""
    idx = list(range(len(poly)))
    tris = []

    def cross2(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            i0, i1, i2 = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if cross2(a, b, c) <= 1e-12:
                continue
            if any(cross2(a, b, poly[j]) > 0 and cross2(b, c, poly[j]) > 0 and cross2(c, a, poly[j]) > 0
                   for j in idx if j not in (i0, i1, i2)):
                continue
            tris.append((a, b, c))
            idx.pop(k)
            break
        else:
            raise ValueError("profile is not a simple polygon")
    tris.append(tuple(poly[i] for i in idx))
    return tris


# --- the mesh a model is gathered into --------------------------------------------------


def _q(x):
    # Rounded so that the last bits of the maths library cannot change a file.
    v = round(x, 5)
    return 0.0 if v == 0 else v


class Mesh:
    """Triangles gathered per material; each vertex carries up to four joint weights."""

    def __init__(self):
        self.groups = {}  # material name -> {"key": index, "verts": [...], "indices": [...]}

    def add(self, polys, material, place=None, skin=None):
        """`skin` is a joint index, or a function from a model-space point to
        [(joint, weight), ...]; None for an unskinned model."""
        place = place or Placement()
        g = self.groups.setdefault(material, {"keys": {}, "verts": [], "indices": []})
        for poly in polys:
            pts = [place.point(p) for p in poly]
            n = (0.0, 0.0, 0.0)
            for i in range(1, len(pts) - 1):
                n = add(n, cross(sub(pts[i], pts[0]), sub(pts[i + 1], pts[0])))
            if dot(n, n) < 1e-18:
                continue
            n = normalize(n)
            big = max(range(3), key=lambda i: abs(n[i]))
            uv_axes = [(2, 1), (0, 2), (0, 1)][big]
            ids = []
            for p in pts:
                if skin is None:
                    weights = ()
                elif callable(skin):
                    weights = tuple(skin(p))
                else:
                    weights = ((skin, 1.0),)
                vert = (tuple(_q(c) for c in p), tuple(_q(c) for c in n),
                        (_q(p[uv_axes[0]]), _q(-p[uv_axes[1]])), _normal_weights(weights))
                key = vert
                if key not in g["keys"]:
                    g["keys"][key] = len(g["verts"])
                    g["verts"].append(vert)
                ids.append(g["keys"][key])
            for i in range(1, len(ids) - 1):
                g["indices"] += [ids[0], ids[i], ids[i + 1]]
        return self

    def bounds(self):
        pts = [v[0] for g in self.groups.values() for v in g["verts"]]
        return (tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3)))

    def triangles(self):
        """(material, three positions, normal) for every triangle: what the icon painter draws."""
        for material, g in self.groups.items():
            v = g["verts"]
            for i in range(0, len(g["indices"]), 3):
                a, b, c = (v[j] for j in g["indices"][i:i + 3])
                yield material, (a[0], b[0], c[0]), a[1]


def _normal_weights(weights):
    """Four (joint, weight) pairs, heaviest first, summing to one."""
    merged = {}
    for j, w in weights:
        if w > 0:
            merged[j] = merged.get(j, 0.0) + w
    top = sorted(merged.items(), key=lambda jw: (-jw[1], jw[0]))[:4]
    if not top:
        return ()
    total = sum(w for _, w in top)
    q = [(j, round(w / total, 4)) for j, w in top]
    q[0] = (q[0][0], round(1.0 - sum(w for _, w in q[1:]), 4))
    return tuple(q)
