"""The spent case a gun throws out when it fires: a brass cylinder with a bottle neck and
a darker rim at its base, its middle at the origin, mouth along +Z. Drawn at true size.
And the bullet the slow-motion camera follows, nose along +Z."""

from geometry import Mesh, cone, cylinder

BRASS = (0.86, 0.66, 0.3, 1)
RIM = (0.55, 0.4, 0.18, 1)
COPPER = (0.72, 0.42, 0.22, 1)
LEAD = (0.32, 0.3, 0.3, 1)


def shell():
    m = Mesh()
    m.add(cylinder(0.0055, 0.03, 8, (0, 0, -0.004), axis=2), "Case")
    m.add(cone(0.0055, 0.004, 0.008, 8, (0, 0, 0.015), axis=2), "Case")  # shoulder and neck
    m.add(cylinder(0.006, 0.003, 8, (0, 0, -0.0195), axis=2), "Rim")
    return m, {"Case": BRASS, "Rim": RIM}


def bullet():
    """Four times true size: the camera rides half a metre behind it, and at true size
    it would be a speck."""
    m = Mesh()
    m.add(cylinder(0.015, 0.07, 12, (0, 0, -0.02), axis=2), "Jacket")
    m.add(cone(0.015, 0.006, 0.04, 12, (0, 0, 0.035), axis=2), "Jacket")  # the ogive
    m.add(cone(0.006, 0, 0.008, 12, (0, 0, 0.059), axis=2), "Tip")
    m.add(cone(0.0125, 0.015, 0.006, 12, (0, 0, -0.058), axis=2), "Tip")  # boat tail
    return m, {"Jacket": COPPER, "Tip": LEAD}
