"""Skeletons and their clips: joints at rest, poses as rotations about pivots, and the
sampling of a pose function into glTF animation channels."""

import math

from geometry import IDENTITY, add, cross, euler, mul, normalize, quat_mul, rotate, sub


def beam(polys, a, b, up=(0, 1, 0)):
    """Lays polygons built along +Z (from z = 0 to z = |b - a|) from point a to point b."""
    f = normalize(sub(b, a))
    r = cross(up, f)
    if sum(c * c for c in r) < 1e-9:
        r = cross((0, 0, 1), f)
    r = normalize(r)
    u = cross(f, r)
    return [[add(a, add(add(mul(r, p[0]), mul(u, p[1])), mul(f, p[2]))) for p in poly] for poly in polys]


def length(a, b):
    d = sub(b, a)
    return math.sqrt(d[0] ** 2 + d[1] ** 2 + d[2] ** 2)


class Skeleton:
    """Joints by name: a parent, a rest position in model space and a pivot the joint
    turns about (a shoulder, a hip) while its origin stays where the ragdoll body is."""

    def __init__(self):
        self.names, self.parent, self.rest, self.pivot = [], {}, {}, {}

    def joint(self, name, parent, rest, pivot=None):
        self.names.append(name)
        self.parent[name] = parent
        self.rest[name] = tuple(float(c) for c in rest)
        self.pivot[name] = tuple(float(c) for c in (pivot or rest))
        return len(self.names) - 1

    def index(self, name):
        return self.names.index(name)

    def local_rest(self, name):
        p = self.parent[name]
        return self.rest[name] if p is None else sub(self.rest[name], self.rest[p])

    def local(self, name, angles=(0, 0, 0), offset=(0, 0, 0)):
        """Translation and rotation of a joint in its parent turned by `angles` (Euler
        degrees) about its pivot, then moved by `offset`."""
        q = euler(angles) if any(angles) else IDENTITY
        p = self.parent[name]
        base = self.rest[p] if p is not None else (0.0, 0.0, 0.0)
        pivot = sub(self.pivot[name], base)
        arm = sub(self.local_rest(name), pivot)
        return add(add(pivot, rotate(q, arm)), offset), q

    def world(self, pose):
        """Each joint's (position, rotation) in model space for a pose {joint: (angles, offset)}."""
        out = {}
        for name in self.names:
            angles, offset = pose.get(name, ((0, 0, 0), (0, 0, 0)))
            t, q = self.local(name, angles, offset)
            parent = self.parent[name]
            if parent is not None:
                pt, pq = out[parent]
                t, q = add(pt, rotate(pq, t)), quat_mul(pq, q)
            out[name] = (t, q)
        return out

    def carry(self, pose, joint, point):
        """Where a rest-pose point carried by `joint` is in that pose."""
        t, q = self.world(pose)[joint]
        return add(t, rotate(q, sub(point, self.rest[joint])))

    def inverse_binds(self):
        # Rest joints are not turned, so each inverse bind is a move back to the origin.
        out = []
        for name in self.names:
            x, y, z = self.rest[name]
            out.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
        return out


def sample(skeleton, pose, seconds, fps=15):
    """Channels for a clip: `pose(t)` gives {joint: (angles, offset)} at time t; joints it
    leaves out keep their rest. Every joint gets keys, so clips never inherit each other."""
    frames = max(2, int(round(seconds * fps)) + 1)
    times = [seconds * i / (frames - 1) for i in range(frames)]
    tracks = {name: ([], []) for name in skeleton.names}
    for t in times:
        p = pose(t)
        for name in skeleton.names:
            angles, offset = p.get(name, ((0, 0, 0), (0, 0, 0)))
            tr, q = skeleton.local(name, angles, offset)
            tracks[name][0].append(tr)
            tracks[name][1].append(q)
    channels = []
    for i, name in enumerate(skeleton.names):
        trs, qs = tracks[name]
        for k in range(1, len(qs)):  # the short way round between keys
            if sum(a * b for a, b in zip(qs[k - 1], qs[k])) < 0:
                qs[k] = tuple(-c for c in qs[k])
        channels.append((i, "translation", times, trs))
        channels.append((i, "rotation", times, qs))
    return channels


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * (t / period + phase))


def ease(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def blend(a, b, k):
    return tuple(a[i] + (b[i] - a[i]) * k for i in range(len(a)))
