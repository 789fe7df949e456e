"""The helicopter (hull and its two rotors apart, so they can spin) and the props the
levels are built from. Props stand with their origin at their feet, facing +Z."""

import math

from geometry import Mesh, Placement, bevel_box, box, cone, cylinder, extrude, sphere

# A material named after an engine material (Metal, Concrete, Foliage...) wears its texture.
OLIVE_METAL = (0.55, 0.6, 0.45, 1)



def helicopter():
    m = Mesh()
    hull = [(3.4, -0.35), (2.7, -0.95), (-1.5, -0.95), (-1.9, -0.3), (-1.9, 0.7), (-1.1, 1.0), (1.3, 1.0),
            (2.4, 0.55)]
    m.add(extrude(hull, 2.2), "Metal")
    m.add(extrude([(2.45, 0.55), (3.35, -0.3), (3.1, -0.45), (2.2, -0.45), (1.9, 0.55)], 2.26), "Glass")
    for x in (-1.13, 1.13):  # side windows
        m.add(box((0.02, 0.6, 1.0), (x, 0.25, 0.8)), "Glass")
    m.add(bevel_box((1.4, 0.5, 2.4), 0.15, (0, 1.2, -0.4)), "Metal")  # engine housing
    m.add(cylinder(0.12, 0.5, 6, (0, 1.6, 0)), "Dark")  # mast
    m.add(cone(0.5, 0.18, 5.2, 8, (0, 0.45, -4.3), axis=2), "Metal")  # tail boom
    m.add(extrude([(-6.4, 0.4), (-7.2, 0.4), (-7.6, 1.9), (-7.0, 1.9)], 0.12), "Metal")  # fin
    m.add(box((1.8, 0.06, 0.5), (0, 0.5, -6.2)), "Metal")  # stabiliser
    for x in (-1.0, 1.0):
        m.add(cylinder(0.06, 3.6, 6, (x, -1.55, 0.3), axis=2), "Dark")  # skids
        for z in (-0.8, 1.4):
            m.add(box((0.08, 0.65, 0.08), (x * 0.9, -1.25, z)), "Dark")
    m.add(cylinder(0.12, 0.8, 6, (0, -1.05, 3.0), axis=2), "Dark")  # nose gun
    colours = {"Metal": OLIVE_METAL, "Glass": (0.16, 0.22, 0.26, 1), "Dark": (0.1, 0.1, 0.1, 1)}
    return m, colours


def main_rotor():
    m = Mesh()
    m.add(cylinder(0.25, 0.2, 8), "Dark")
    for k in range(4):
        a = 90 * k
        m.add(bevel_box((5.4, 0.05, 0.36), 0.02, (2.85, 0, 0)), "Dark", Placement(rotation=(0, a, 2)))
    return m, {"Dark": (0.12, 0.12, 0.12, 1)}


def tail_rotor():
    """Turns about +X, the way the helicopter's controller spins it."""
    m = Mesh()
    m.add(cylinder(0.1, 0.14, 6, axis=0), "Dark")
    for a in (0, 180):
        m.add(bevel_box((0.04, 0.95, 0.16), 0.01, (0, 0.52, 0)), "Dark", Placement(rotation=(a, 0, 0)))
    return m, {"Dark": (0.14, 0.14, 0.14, 1)}


# --- props ------------------------------------------------------------------------------

def building():
    m = Mesh()
    m.add(box((8, 4, 6), (0, 2, 0)), "Concrete")
    m.add(box((8.3, 0.3, 6.3), (0, 4.15, 0)), "ConcreteDark")  # roof lip
    for x in (-4.05, 4.05):
        m.add(box((0.2, 0.5, 6.2), (x, 4.5, 0)), "ConcreteDark")
    for z in (-3.05, 3.05):
        m.add(box((8.3, 0.5, 0.2), (0, 4.5, z)), "ConcreteDark")
    m.add(box((1.2, 2.2, 0.1), (1.5, 1.1, 3.02)), "Dark")  # door
    for x in (-2.5, -0.5, 3.0):
        m.add(box((1.0, 0.9, 0.1), (x if x != 3.0 else -3.2, 2.3, 3.02)), "Dark")
    for z in (-1.5, 1.5):
        m.add(box((0.1, 0.9, 1.0), (4.02, 2.3, z)), "Dark")
        m.add(box((0.1, 0.9, 1.0), (-4.02, 2.3, z)), "Dark")
    return m, {"Concrete": (1, 1, 1, 1), "ConcreteDark": (1, 1, 1, 1), "Dark": (0.1, 0.1, 0.11, 1)}, (8, 4.6, 6)


def wall():
    m = Mesh()
    m.add(box((4, 2.4, 0.4), (0, 1.2, 0)), "Concrete")
    m.add(bevel_box((4.1, 0.15, 0.5), 0.04, (0, 2.47, 0)), "ConcreteDark")
    return m, {"Concrete": (1, 1, 1, 1), "ConcreteDark": (1, 1, 1, 1)}, (4, 2.55, 0.4)


def tower():
    m = Mesh()
    for x in (-1.1, 1.1):
        for z in (-1.1, 1.1):
            m.add(box((0.2, 5.0, 0.2), (x, 2.5, z)), "Wood")
            m.add(box((0.14, 2.4, 0.14), (x, 6.2, z)), "Wood")
    for y in (1.5, 3.5):
        m.add(box((2.4, 0.12, 0.12), (0, y, 1.1)), "Wood")
        m.add(box((2.4, 0.12, 0.12), (0, y, -1.1)), "Wood")
    m.add(box((2.8, 0.2, 2.8), (0, 5.1, 0)), "Wood")  # floor
    for side in ((0, 1.35), (0, -1.35)):
        m.add(box((2.8, 1.0, 0.1), (side[0], 5.7, side[1])), "Wood")
    for x in (-1.35, 1.35):
        m.add(box((0.1, 1.0, 2.8), (x, 5.7, 0)), "Wood")
    m.add(cone(2.1, 0.01, 1.0, 4, (0, 7.9, 0)), "Metal")  # roof
    return m, {"Wood": (0.46, 0.34, 0.22, 1), "Metal": OLIVE_METAL}, (3.25, 8.4, 3.25)


def _sack():
    """One sack lying along X: an octagonal bar, its long edges cut, its ends flat. A
    level holds hundreds of rows, so each sack is 28 triangles, not a bevelled box's 60."""
    d, h, c = 0.15, 0.1, 0.06
    return extrude([(-d + c, -h), (d - c, -h), (d, -h + c), (d, h - c), (d - c, h), (-d + c, h), (-d, h - c),
                    (-d, -h + c)], 0.42)


def sandbags():
    m = Mesh()
    for row in range(3):
        n = 5 if row % 2 == 0 else 4
        for i in range(n):
            x = (i - (n - 1) / 2) * 0.42
            m.add(_sack(), "Sackcloth", Placement((x, 0.1 + row * 0.19, 0), (0, 4 * math.sin(i * 2.1 + row), 0)))
    for i in range(5):  # the back row
        m.add(_sack(), "Sackcloth", Placement(((i - 2) * 0.42, 0.1, -0.3)))
    return m, {"Sackcloth": (0.66, 0.58, 0.42, 1)}, (2.1, 0.58, 0.65)


def crate():
    m = Mesh()
    m.add(box((0.96, 0.96, 0.96), (0, 0.5, 0)), "Planks")
    for s in (-1, 1):  # the frame's edges
        for t in (-1, 1):
            m.add(box((1, 0.08, 0.08), (0, 0.5 + 0.46 * s, 0.46 * t)), "Frame")
            m.add(box((0.08, 1, 0.08), (0.46 * s, 0.5, 0.46 * t)), "Frame")
            m.add(box((0.08, 0.08, 1), (0.46 * s, 0.5 + 0.46 * t, 0)), "Frame")
    return m, {"Planks": (0.58, 0.42, 0.24, 1), "Frame": (0.44, 0.3, 0.16, 1)}, (1, 1, 1)


def explosive_barrel():
    m = Mesh()
    m.add(cylinder(0.29, 0.9, 12, (0, 0.45, 0)), "Paint")
    for y in (0.2, 0.7):
        m.add(cylinder(0.3, 0.04, 12, (0, y, 0)), "Paint")
    m.add(cylinder(0.295, 0.12, 12, (0, 0.45, 0)), "Hazard")
    m.add(cylinder(0.3, 0.03, 12, (0, 0.885, 0)), "Rim")
    m.add(cylinder(0.04, 0.03, 6, (0.15, 0.9, 0)), "Rim")  # bung
    return m, {"Paint": (0.7, 0.12, 0.08, 1), "Hazard": (0.92, 0.72, 0.1, 1), "Rim": (0.3, 0.3, 0.3, 1)}, (0.6, 0.9, 0.6)


def tree():
    m = Mesh()
    m.add(cone(0.2, 0.12, 2.0, 6, (0, 1.0, 0)), "Bark")
    for y, r, h in ((2.2, 1.5, 2.0), (3.3, 1.15, 1.7), (4.3, 0.75, 1.4)):
        m.add(cone(r, 0.0, h, 8, (0, y, 0)), "Foliage")
    return m, {"Bark": (0.36, 0.26, 0.18, 1), "Foliage": (1, 1, 1, 1)}, (3, 5, 3)


def rock():
    m = Mesh()

    def lump(p):
        h = math.sin(p[0] * 12.9898 + p[1] * 78.233 + p[2] * 37.719) * 43758.5453
        k = 0.8 + 0.35 * (h - math.floor(h))
        return (p[0] * k, max(0.0, p[1] * k), p[2] * k)
    polys = [[lump(p) for p in poly] for poly in sphere(0.7, 7, 5, (0, 0.35, 0), squash=(1.1, 0.9, 0.95))]
    m.add(polys, "Stone")
    return m, {"Stone": (0.52, 0.5, 0.46, 1)}, (1.6, 1.0, 1.4)


def vehicle():
    m = Mesh()
    body = [(2.2, 0.5), (2.2, 1.05), (1.2, 1.15), (0.6, 1.9), (-0.4, 1.9), (-0.5, 1.2), (-2.2, 1.2), (-2.2, 0.5)]
    m.add(extrude(body, 1.9), "Metal")
    m.add(extrude([(0.55, 1.8), (1.1, 1.2), (0.9, 1.2), (0.4, 1.8)], 1.7), "Glass")  # windscreen
    for x in (-0.96, 0.96):
        m.add(box((0.02, 0.45, 0.7), (x, 1.55, 0.05)), "Glass")
        for z in (-1.4, 1.35):
            m.add(cylinder(0.42, 0.3, 10, (x, 0.42, z), axis=0), "Tyre")
            m.add(cylinder(0.2, 0.32, 6, (x, 0.42, z), axis=0), "Dark")
    m.add(box((2.0, 0.12, 0.2), (0, 0.65, 2.25)), "Dark")  # bumper
    m.add(box((1.95, 0.4, 0.1), (0, 1.4, -2.15)), "Metal")  # tailgate lip
    for x in (-0.7, 0.7):
        m.add(box((0.25, 0.14, 0.05), (x, 0.9, 2.21)), "Lamp")
    return m, {"Metal": OLIVE_METAL, "Glass": (0.16, 0.22, 0.26, 1), "Tyre": (0.08, 0.08, 0.08, 1),
               "Dark": (0.2, 0.2, 0.2, 1), "Lamp": (0.9, 0.85, 0.6, 1)}, (1.9, 1.9, 4.45)


def fence():
    m = Mesh()
    for x in (-1.5, 0.0, 1.5):
        m.add(cylinder(0.05, 2.0, 6, (x, 1.0, 0)), "Metal")
    for y in (0.3, 1.0, 1.7):
        m.add(box((3.0, 0.04, 0.03), (0, y, 0)), "Metal")
    for i in range(10):  # wire diamonds
        x = -1.35 + 0.3 * i
        for a in (12, -12):
            m.add(box((0.015, 1.42, 0.015)), "Wire", Placement((x, 1.0, 0), (0, 0, a)))
    m.add(box((3.0, 0.03, 0.03), (0, 2.05, 0.12)), "Wire")  # barbed top
    return m, {"Metal": (1, 1, 1, 1), "Wire": (0.55, 0.57, 0.58, 1)}, (3.1, 2.1, 0.3)


def tent():
    m = Mesh()
    m.add(extrude([(-1.5, 0.0), (1.5, 0.0), (0.0, 2.2)], 4.0, axis=2), "Canvas")
    m.add(extrude([(-0.5, 0.0), (0.5, 0.0), (0.0, 1.3)], 0.02, axis=2, centre=2.01), "Dark")  # doorway
    for z in (-2.05, 2.05):
        m.add(cylinder(0.04, 2.3, 6, (0, 1.15, z)), "Pole")
    m.add(cylinder(0.03, 4.2, 6, (0, 2.22, 0), axis=2), "Pole")
    return m, {"Canvas": (0.42, 0.46, 0.3, 1), "Dark": (0.1, 0.1, 0.08, 1), "Pole": (0.3, 0.24, 0.16, 1)}, (3, 2.3, 4.2)


PROPS = {"building": building, "wall": wall, "tower": tower, "sandbags": sandbags, "crate": crate,
         "explosive_barrel": explosive_barrel, "tree": tree, "rock": rock, "vehicle": vehicle, "fence": fence,
         "tent": tent}
