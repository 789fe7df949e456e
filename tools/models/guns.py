"""The garage's ten guns, the knife and the frag grenade. Origin at the grip (where the
right hand holds), muzzle along +Z. Each weapon is a "Body" node with its moving parts
("Slide": slide, bolt or pump; "Magazine") and an empty "Muzzle" node at the bore's end.
The main finish wears the catalogue's material (GunRifle, ...), so a garage skin paints it."""

import math

from geometry import Mesh, bevel_box, box, cone, cylinder, euler, extrude, sphere

DARK = (0.11, 0.11, 0.12, 1)
COLOURS = {"GunDark": DARK, "GunGrip": (0.16, 0.15, 0.14, 1), "Lens": (0.25, 0.45, 0.55, 1),
           "Blade": (0.72, 0.74, 0.76, 1), "Olive": (0.24, 0.30, 0.17, 1), "Brass": (0.75, 0.6, 0.3, 1)}


class Gun:
    def __init__(self, finish):
        self.finish = finish
        self.parts = {"Body": Mesh(), "Slide": Mesh(), "Magazine": Mesh()}
        self.muzzle = (0, 0, 0)
        self.slide_travel = 0.04
        self.kick = (0.03, 4.0)  # metres back, degrees up
        self.reload = 2.0
        self.mag_drop = (0, -0.25, 0.02)

    def add(self, part, polys, material=None):
        self.parts[part].add(polys, material or self.finish)

    def colours(self):
        out = dict(COLOURS)
        # A catalogue finish takes its colour (and skin) from the engine's material.
        out.setdefault(self.finish, (1, 1, 1, 1))
        return out


# --- shared pieces ----------------------------------------------------------------------

def barrel(g, z0, z1, r, y, part="Body", segs=8):
    g.add(part, cylinder(r, z1 - z0, segs, (0, y, (z0 + z1) / 2), axis=2), "GunDark")


def scope(g, z0, z1, y, r):
    mid = (z0 + z1) / 2
    body = (z1 - z0) * 0.6
    g.add("Body", cylinder(r, body, 10, (0, y, mid), axis=2), "GunDark")
    bell = (z1 - z0 - body) / 2
    g.add("Body", cone(r, r * 1.45, bell, 10, (0, y, z1 - bell / 2), axis=2), "GunDark")
    g.add("Body", cone(r * 1.3, r, bell, 10, (0, y, z0 + bell / 2), axis=2), "GunDark")
    g.add("Body", cylinder(r * 1.3, 0.004, 10, (0, y, z1 + 0.002), axis=2), "Lens")
    g.add("Body", cylinder(r * 0.9, r * 1.2, 6, (0, y + r, mid), axis=1), "GunDark")  # turret
    for z in (mid - body * 0.3, mid + body * 0.3):
        g.add("Body", box((0.02, y - 0.07, 0.025), (0, (y + 0.07) / 2, z)), "GunDark")  # rings


def pistol_grip(g, slant=0.03, depth=0.12, width=0.034):
    g.add("Body", extrude([(0.03, 0.0), (-0.035, 0.0), (-0.035 - slant, -depth), (0.02 - slant, -depth)],
                          width), "GunGrip")
    g.add("Body", extrude([(0.03, -0.005), (0.085, -0.005), (0.085, -0.045), (0.075, -0.045), (0.075, -0.015),
                           (0.03, -0.015)], 0.012), "GunDark")  # trigger guard


def box_mag(g, z, width, depth, curve=0.0, top=0.0, length=0.035):
    g.add("Magazine", extrude([(z - length / 2, top), (z + length / 2, top), (z + length / 2 + curve, top - depth),
                               (z - length / 2 + curve, top - depth)], width), "GunDark")


def stock(g, profile, width=0.04, material=None):
    g.add("Body", extrude(profile, width), material)


def bipod(g, z, y):
    for x in (-0.025, 0.025):
        g.add("Body", box((0.012, 0.012, 0.2), (x, y - 0.02, z - 0.1)), "GunDark")


def bolt(g, z, y):
    g.add("Slide", cylinder(0.012, 0.09, 6, (0.0, y, z), axis=2), "GunDark")
    g.add("Slide", cylinder(0.006, 0.06, 6, (0.045, y - 0.01, z - 0.03), axis=0), "GunDark")
    g.add("Slide", sphere(0.013, 6, 4, (0.08, y - 0.012, z - 0.03)), "GunDark")


def receiver(g, z0, z1, y0, y1, width=0.05, bevel=0.008):
    g.add("Body", bevel_box((width, y1 - y0, z1 - z0), bevel, (0, (y0 + y1) / 2, (z0 + z1) / 2)))


# --- the catalogue ----------------------------------------------------------------------

def pistol(f):
    g = Gun(f)
    g.add("Slide", bevel_box((0.03, 0.032, 0.19), 0.005, (0, 0.03, 0.045)))
    g.add("Slide", box((0.031, 0.012, 0.03), (0, 0.03, -0.02)), "GunDark")  # serrations
    g.add("Body", bevel_box((0.028, 0.02, 0.16), 0.004, (0, 0.005, 0.05)), "GunDark")
    barrel(g, 0.13, 0.142, 0.008, 0.032)
    g.add("Body", box((0.006, 0.008, 0.006), (0, 0.05, 0.125)), "GunDark")
    pistol_grip(g, 0.025, 0.11, 0.032)
    g.add("Magazine", box((0.026, 0.02, 0.045), (0, -0.115, -0.02)), "GunDark")
    g.muzzle, g.slide_travel, g.kick, g.reload, g.mag_drop = (0, 0.032, 0.145), 0.035, (0.02, 9.0), 1.2, (0, -0.2, 0)
    return g


def rifle(f):
    g = Gun(f)
    receiver(g, -0.08, 0.2, -0.005, 0.07)
    g.add("Body", bevel_box((0.056, 0.06, 0.26), 0.012, (0, 0.035, 0.33)), "GunGrip")  # handguard
    barrel(g, 0.46, 0.6, 0.011, 0.04)
    g.add("Body", cone(0.016, 0.012, 0.04, 6, (0, 0.04, 0.6), axis=2), "GunDark")
    g.add("Body", extrude([(0.0, 0.07), (0.14, 0.07), (0.14, 0.115), (0.11, 0.115), (0.11, 0.085), (0.02, 0.085),
                           (0.02, 0.115), (0.0, 0.115)], 0.02), "GunDark")  # carry handle
    g.add("Body", box((0.01, 0.05, 0.012), (0, 0.09, 0.44)), "GunDark")  # front post
    pistol_grip(g)
    box_mag(g, 0.12, 0.03, 0.19, curve=0.05)
    stock(g, [(-0.08, 0.065), (-0.08, -0.01), (-0.36, -0.06), (-0.38, -0.06), (-0.38, 0.06), (-0.3, 0.065)])
    g.add("Slide", box((0.012, 0.014, 0.03), (0.03, 0.055, 0.03)), "GunDark")  # charging handle
    g.muzzle, g.kick, g.reload = (0, 0.04, 0.62), (0.025, 3.0), 2.0
    return g


def shotgun(f):
    g = Gun(f)
    receiver(g, -0.06, 0.18, -0.01, 0.065, 0.052)
    barrel(g, 0.18, 0.66, 0.014, 0.045)
    g.add("Body", cylinder(0.013, 0.44, 8, (0, 0.015, 0.4), axis=2), "GunDark")  # magazine tube
    g.add("Slide", bevel_box((0.05, 0.045, 0.16), 0.012, (0, 0.015, 0.36)), "GunGrip")  # pump
    stock(g, [(-0.06, 0.06), (-0.06, -0.01), (-0.03, -0.03), (-0.4, -0.09), (-0.4, 0.055), (-0.3, 0.06)], 0.045)
    g.add("Body", extrude([(0.03, -0.005), (0.09, -0.005), (0.09, -0.04), (0.03, -0.03)], 0.012), "GunDark")
    g.add("Magazine", cylinder(0.01, 0.06, 6, (0, -0.02, 0.08), axis=2), "Brass")  # the shell fed in
    g.add("Body", sphere(0.005, 4, 3, (0, 0.064, 0.64)), "Brass")  # bead sight
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.045, 0.67), 0.09, (0.05, 8.0), 0.5
    g.mag_drop = (0, -0.12, -0.05)
    return g


def carbine(f):
    g = Gun(f)
    receiver(g, -0.07, 0.18, -0.005, 0.065)
    g.add("Body", bevel_box((0.054, 0.058, 0.18), 0.01, (0, 0.033, 0.27)), "GunGrip")
    barrel(g, 0.36, 0.5, 0.01, 0.038)
    g.add("Body", box((0.024, 0.008, 0.2), (0, 0.07, 0.08)), "GunDark")  # rail
    g.add("Body", bevel_box((0.04, 0.04, 0.06), 0.008, (0, 0.095, 0.04)), "GunDark")  # red dot
    g.add("Body", box((0.034, 0.028, 0.004), (0, 0.097, 0.071)), "Lens")
    pistol_grip(g)
    box_mag(g, 0.11, 0.028, 0.17, curve=0.02)
    for y in (0.045, -0.005):  # skeleton stock
        g.add("Body", box((0.02, 0.018, 0.26), (0, y, -0.2)), "GunDark")
    g.add("Body", bevel_box((0.04, 0.09, 0.03), 0.006, (0, 0.02, -0.33)), "GunGrip")
    g.add("Slide", box((0.012, 0.014, 0.03), (0.03, 0.05, 0.02)), "GunDark")
    g.muzzle, g.kick, g.reload = (0, 0.038, 0.51), (0.02, 2.5), 1.8
    return g


def machine_gun(f):
    g = Gun(f)
    receiver(g, -0.1, 0.26, -0.01, 0.09, 0.07, 0.01)
    barrel(g, 0.26, 0.74, 0.015, 0.045, segs=8)
    g.add("Body", cylinder(0.024, 0.3, 8, (0, 0.045, 0.4), axis=2), "GunDark")  # cooling jacket
    for z in (0.3, 0.36, 0.42, 0.48):
        g.add("Body", cylinder(0.027, 0.012, 8, (0, 0.045, z), axis=2), "GunGrip")
    g.add("Body", extrude([(0.05, 0.09), (0.2, 0.09), (0.2, 0.14), (0.17, 0.14), (0.17, 0.11), (0.08, 0.11),
                           (0.08, 0.14), (0.05, 0.14)], 0.015), "GunDark")
    pistol_grip(g, 0.03, 0.13, 0.036)
    g.add("Magazine", bevel_box((0.11, 0.11, 0.13), 0.02, (-0.02, -0.06, 0.16)), "Olive")  # ammunition box
    bipod(g, 0.72, 0.02)
    stock(g, [(-0.1, 0.085), (-0.1, -0.01), (-0.42, -0.05), (-0.44, -0.05), (-0.44, 0.07), (-0.34, 0.085)], 0.05)
    g.add("Slide", box((0.02, 0.02, 0.04), (0.045, 0.06, 0.05)), "GunDark")
    g.muzzle, g.kick, g.reload, g.mag_drop = (0, 0.045, 0.76), (0.02, 2.0), 3.0, (0.05, -0.28, 0)
    return g


def sniper(f):
    g = Gun(f)
    receiver(g, -0.06, 0.2, 0.0, 0.06, 0.048)
    barrel(g, 0.2, 0.8, 0.011, 0.035)
    stock(g, [(0.2, 0.0), (0.5, 0.005), (0.5, 0.035), (0.2, 0.03), (-0.06, 0.03), (-0.06, 0.0)], 0.05)
    scope(g, -0.02, 0.24, 0.12, 0.02)
    pistol_grip(g, 0.04, 0.11)
    stock(g, [(-0.06, 0.06), (-0.06, -0.02), (-0.42, -0.07), (-0.44, -0.07), (-0.44, 0.05), (-0.34, 0.07),
              (-0.2, 0.09), (-0.12, 0.09)], 0.044)
    box_mag(g, 0.1, 0.03, 0.07)
    bolt(g, 0.0, 0.07)
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.035, 0.81), 0.07, (0.05, 7.0), 2.5
    return g


def marksman(f):
    g = Gun(f)
    receiver(g, -0.08, 0.2, -0.005, 0.07)
    g.add("Body", bevel_box((0.056, 0.055, 0.34), 0.012, (0, 0.035, 0.37)), "GunGrip")
    barrel(g, 0.54, 0.86, 0.011, 0.04)
    g.add("Body", box((0.03, 0.02, 0.05), (0, 0.04, 0.86)), "GunDark")  # flash hider
    scope(g, -0.04, 0.2, 0.13, 0.019)
    pistol_grip(g)
    box_mag(g, 0.12, 0.03, 0.12, curve=0.015)
    # Thumbhole stock: the hole makes the profile read at a distance.
    stock(g, [(-0.08, 0.07), (-0.08, -0.01), (-0.16, -0.02), (-0.16, 0.025), (-0.24, 0.025), (-0.24, -0.04),
              (-0.44, -0.06), (-0.44, 0.07)])
    bipod(g, 0.5, 0.005)
    g.add("Slide", box((0.012, 0.014, 0.03), (0.03, 0.055, 0.03)), "GunDark")
    g.muzzle, g.kick, g.reload = (0, 0.04, 0.885), (0.04, 5.0), 2.5
    return g


def longshot(f):
    g = Gun(f)
    # Bullpup: the magazine sits behind the grip, the barrel starts far back.
    receiver(g, -0.3, 0.22, -0.03, 0.07, 0.06, 0.015)
    g.add("Body", bevel_box((0.05, 0.05, 0.06), 0.01, (0, -0.01, -0.33)), "GunGrip")  # butt pad
    barrel(g, 0.22, 0.82, 0.012, 0.03)
    g.add("Body", cylinder(0.018, 0.08, 8, (0, 0.03, 0.82), axis=2), "GunDark")
    scope(g, -0.12, 0.2, 0.13, 0.023)
    pistol_grip(g)
    box_mag(g, -0.15, 0.03, 0.1, top=-0.03, length=0.05)
    bipod(g, 0.6, 0.01)
    bolt(g, -0.1, 0.07)
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.03, 0.86), 0.06, (0.05, 6.0), 2.5
    return g


def hunter(f):
    g = Gun(f)
    # One wooden piece from butt to fore-end, the classic sporting line.
    stock(g, [(0.6, 0.0), (0.6, 0.03), (0.2, 0.035), (-0.05, 0.04), (-0.1, 0.025), (-0.45, 0.065),
              (-0.47, 0.065), (-0.47, -0.08), (-0.44, -0.08), (-0.12, -0.03), (-0.06, -0.1), (-0.02, -0.1),
              (0.0, -0.02), (0.3, -0.015)], 0.046)
    receiver(g, -0.05, 0.2, 0.02, 0.065, 0.04)
    barrel(g, 0.2, 0.9, 0.01, 0.045)
    scope(g, -0.02, 0.27, 0.13, 0.021)
    box_mag(g, 0.1, 0.02, 0.03, top=-0.01, length=0.06)
    g.add("Body", extrude([(0.02, -0.015), (0.09, -0.015), (0.09, -0.05), (0.02, -0.05)], 0.01), "GunDark")
    bolt(g, 0.0, 0.06)
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.045, 0.91), 0.07, (0.06, 8.0), 2.5
    return g


def ranger(f):
    g = Gun(f)
    # The heavy one: a deep slab receiver and a muzzle brake the size of a fist.
    receiver(g, -0.1, 0.3, -0.02, 0.09, 0.07, 0.012)
    barrel(g, 0.3, 0.96, 0.016, 0.045)
    g.add("Body", bevel_box((0.07, 0.05, 0.1), 0.01, (0, 0.045, 0.99)), "GunDark")
    for z in (0.965, 0.995):
        g.add("Body", box((0.072, 0.03, 0.01), (0, 0.045, z)), "GunGrip")
    scope(g, -0.02, 0.3, 0.16, 0.026)
    pistol_grip(g, 0.035, 0.13, 0.04)
    stock(g, [(-0.1, 0.085), (-0.1, -0.02), (-0.46, -0.04), (-0.5, -0.09), (-0.52, -0.09), (-0.52, 0.08),
              (-0.3, 0.085)], 0.055)
    box_mag(g, 0.16, 0.04, 0.13, length=0.06, top=-0.02)
    bipod(g, 0.72, 0.02)
    bolt(g, 0.02, 0.08)
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.045, 1.04), 0.08, (0.08, 10.0), 2.5
    return g


def knife():
    g = Gun("Blade")
    g.add("Body", extrude([(0.02, -0.012), (0.2, -0.008), (0.24, 0.006), (0.2, 0.014), (0.02, 0.014)], 0.006))
    g.add("Body", box((0.02, 0.05, 0.012), (0, 0.0, 0.015)), "GunDark")  # guard
    g.add("Body", bevel_box((0.026, 0.03, 0.12), 0.008, (0, 0.0, -0.05)), "GunGrip")
    g.muzzle, g.kick, g.reload = (0, 0.003, 0.24), (-0.12, -20.0), 0.6
    return g


def grenade():
    g = Gun("Olive")
    g.add("Body", sphere(0.035, 8, 6, (0, 0.0, 0.0), squash=(1, 1.25, 1)))
    g.add("Body", cylinder(0.014, 0.02, 6, (0, 0.05, 0)), "GunDark")
    g.add("Body", box((0.01, 0.07, 0.012), (0.02, 0.03, 0)), "GunDark")  # spoon
    g.add("Slide", cylinder(0.012, 0.003, 8, (-0.022, 0.055, 0), axis=0), "Brass")  # the pin's ring
    g.muzzle, g.slide_travel, g.kick, g.reload = (0, 0.06, 0), 0.0, (-0.2, -30.0), 1.5
    return g


# Gun name in content/guns.json -> how it is built.
BUILDERS = {"Pistol": pistol, "Rifle": rifle, "Shotgun": shotgun, "Carbine": carbine, "Machine Gun": machine_gun,
            "Sniper": sniper, "Marksman": marksman, "Longshot": longshot, "Hunter": hunter, "Ranger": ranger}


def file_name(gun_name):
    return gun_name.lower().replace(" ", "_")


def clips(g):
    """Node clips: "fire" kicks the body back and up while the slide runs back and
    returns; "reload" drops the magazine out and back in, then works the slide."""
    n = 8
    fire_len = 0.16

    def frames(seconds, count):
        return [seconds * i / (count - 1) for i in range(count)]

    def pitch(deg):
        h = math.radians(deg) / 2
        return (math.sin(h), 0.0, 0.0, math.cos(h))

    def roll_pitch(roll, p):
        return euler((p, 0, roll))

    t = frames(fire_len, n)
    kick = [max(0.0, 1 - abs(x - 0.03) / (0.03 if x < 0.03 else fire_len - 0.03)) for x in t]
    back, climb = g.kick
    fire = {"Body": ([(0, 0, -back * k) for k in kick], [pitch(-climb * k) for k in kick]),
            "Slide": ([(0, 0, -g.slide_travel * k) for k in kick], None), "Magazine": ([(0, 0, 0)] * n, None)}
    rl = g.reload
    m = 16
    tr = frames(rl, m)

    def bump(x, a, b, c, d):  # 0 before a, rising to 1 by b, 1 until c, back to 0 by d
        if x <= a or x >= d:
            return 0.0
        if x < b:
            return (x - a) / (b - a)
        return 1.0 if x <= c else (d - x) / (d - c)
    out_in = [bump(x / rl, 0.15, 0.35, 0.55, 0.75) for x in tr]
    tilt = [bump(x / rl, 0.0, 0.15, 0.8, 0.95) for x in tr]
    rack = [bump(x / rl, 0.8, 0.86, 0.86, 0.94) for x in tr]
    reload = {"Body": ([(0, -0.02 * k, 0) for k in tilt], [roll_pitch(25 * k, -6 * k) for k in tilt]),
              "Slide": ([(0, 0, -g.slide_travel * k) for k in rack], None),
              "Magazine": ([tuple(c * k for c in g.mag_drop) for k in out_in], None)}
    return {"fire": (t, fire), "reload": (tr, reload)}


def build(doc, name, g):
    colours = g.colours()
    muzzle = doc.node("Muzzle", translation=g.muzzle)
    slide = doc.node("Slide", mesh=doc.mesh(name + " slide", g.parts["Slide"], colours)) \
        if g.parts["Slide"].groups else doc.node("Slide")
    mag = doc.node("Magazine", mesh=doc.mesh(name + " magazine", g.parts["Magazine"], colours)) \
        if g.parts["Magazine"].groups else doc.node("Magazine")
    body = doc.node("Body", mesh=doc.mesh(name, g.parts["Body"], colours), children=[slide, mag, muzzle])
    root = doc.node(name, children=[body])
    nodes = {"Body": body, "Slide": slide, "Magazine": mag}
    for clip, (times, tracks) in clips(g).items():
        channels = []
        for part, (moves, turns) in tracks.items():
            channels.append((nodes[part], "translation", times, moves))
            channels.append((nodes[part], "rotation", times, turns or [(0.0, 0.0, 0.0, 1.0)] * len(times)))
        doc.animation(clip, channels)
    doc.scene([root])


def meshes(g):
    """Every part's mesh at rest, for the icon painter."""
    return [g.parts[p] for p in ("Body", "Slide", "Magazine")]
