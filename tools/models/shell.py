"""The spent case a gun throws out when it fires: a brass cylinder with a bottle neck and
a darker rim at its base, its middle at the origin, mouth along +Z. Drawn at true size."""

from geometry import Mesh, cone, cylinder

BRASS = (0.86, 0.66, 0.3, 1)
RIM = (0.55, 0.4, 0.18, 1)


def shell():
    m = Mesh()
    m.add(cylinder(0.0055, 0.03, 8, (0, 0, -0.004), axis=2), "Case")
    m.add(cone(0.0055, 0.004, 0.008, 8, (0, 0, 0.015), axis=2), "Case")  # shoulder and neck
    m.add(cylinder(0.006, 0.003, 8, (0, 0, -0.0195), axis=2), "Rim")
    return m, {"Case": BRASS, "Rim": RIM}
