"""Each level's own ground: a base laid out from its site (levels.SITES), its mode's
theme and a seed of its own, so no two levels are the same place.

The player starts at the level's sniper position, behind sandbags some 40 m short of the
base's front line (the gate of the scene's DisableObjectLevel12 stands in its middle);
an assault position with cover lies half-way. Behind the front line the site's
buildings stand at the back and the sides, the yard between them holds the soldiers
(beyond their sight of the start, each in view of it), a few of them walking a patrol,
with the victims at the back. Tower and roof guards stand on top and do not leave it.
"""

import math
import random

from props import place_prop, prop_size
from scene_json import comp, instance, obj

SOLDIER = "templates/soldier.json"
VICTIM = "templates/victim.json"

# Materials by role for each theme (content/materials.json).
THEMES = {
    "desert": {"ground": "Sand", "building": "Brick", "roof": "ConcreteDark", "wall": "Concrete",
               "tower": "ConcreteDark", "cloth": "Camouflage", "metal": "Metal", "foliage": "Foliage",
               "rock": "ConcreteDark"},
    "green": {"ground": "Ground", "building": "Concrete", "roof": "ConcreteDark", "wall": "Brick",
              "tower": "ConcreteDark", "cloth": "Camouflage", "metal": "Metal", "foliage": "Foliage",
              "rock": "ConcreteDark"},
    "night": {"ground": "Ground", "building": "ConcreteDark", "roof": "Metal", "wall": "ConcreteDark",
              "tower": "Metal", "cloth": "Camouflage", "metal": "Metal", "foliage": "Foliage",
              "rock": "ConcreteDark"},
    "compound": {"ground": "Sand", "building": "Concrete", "roof": "ConcreteDark", "wall": "Brick",
                 "tower": "Concrete", "cloth": "Camouflage", "metal": "Metal", "foliage": "Foliage",
                 "rock": "ConcreteDark"},
    "snow": {"ground": "Snow", "building": "ConcreteDark", "roof": "Snow", "wall": "ConcreteDark",
             "tower": "Metal", "cloth": "Camouflage", "metal": "Metal", "foliage": "Foliage",
             "rock": "ConcreteDark"},
}

# Where the scene's shared objects stand (make_mission_scene.level_switches): the
# layouts keep their places free and the soldiers in view around them.
GATE = (-7.0, 7.0, 3.7, 4.3, 4.0)  # x0, x1, z0, z1, height
TARGET19 = (-16.0, 28.0)
SITE20 = (18.0, 30.0)
BREACH_ZONE = (0.0, 10.0)
DEPARTURE = (0.0, 20.0)
EYE = 1.6
CHEST = 1.3
MIN_RANGE = 41  # beyond a soldier's sight (40 m) of the start
TALL = 1.3      # props at least this tall stop a line of sight


class Footprints:
    """What stands on the level's ground, as boxes seen from above, for placing soldiers
    clear of walls and in view."""

    def __init__(self):
        self.boxes = []  # (x0, x1, z0, z1, height, name)

    def add(self, kind, position, yaw, size, name):
        w, h, d = size
        # The box a turned prop covers, seen from above.
        a = math.radians(yaw)
        w, d = abs(w * math.cos(a)) + abs(d * math.sin(a)), abs(w * math.sin(a)) + abs(d * math.cos(a))
        x, _, z = position
        self.boxes.append((x - w / 2, x + w / 2, z - d / 2, z + d / 2, h, name))

    def inside(self, x, z, margin=1.0):
        return any(x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin
                   for x0, x1, z0, z1, _, _ in self.boxes)

    def blocked(self, a, b, skip=None, height=TALL, margin=1.0):
        """Whether a tall box stands across the ground line from a to b (x, z), or within
        `margin` of it (a shot leaves the muzzle beside the eye)."""
        for x0, x1, z0, z1, h, name in self.boxes:
            box = (x0 - margin, x1 + margin, z0 - margin, z1 + margin)
            if h >= height and name != skip and _crosses(a, b, box):
                return True
        return False


class WalkableGround:
    """Where the player can walk from the start: half-metre cells over the level's
    ground, blocked where a prop stands that a body cannot step over."""

    CELL = 0.5
    X = (-52.0, 52.0)
    Z = (-40.0, 70.0)
    GIRTH = 0.35
    STEP = 0.45

    def __init__(self, feet, start):
        self.nx = int((self.X[1] - self.X[0]) / self.CELL)
        self.nz = int((self.Z[1] - self.Z[0]) / self.CELL)
        blocked = bytearray(self.nx * self.nz)
        for x0, x1, z0, z1, h, _ in feet.boxes:
            if h < self.STEP:
                continue
            for iz in range(self._iz(z0 - self.GIRTH), self._iz(z1 + self.GIRTH) + 1):
                row = iz * self.nx
                for ix in range(self._ix(x0 - self.GIRTH), self._ix(x1 + self.GIRTH) + 1):
                    blocked[row + ix] = 1
        self.reached = bytearray(self.nx * self.nz)
        first = self._at(start[0], start[1])
        todo = [first] if not blocked[first] else []
        for c in todo:
            self.reached[c] = 1
        while todo:
            c = todo.pop()
            x, z = c % self.nx, c // self.nx
            for n, ok in ((c + 1, x + 1 < self.nx), (c - 1, x > 0), (c + self.nx, z + 1 < self.nz), (c - self.nx, z > 0)):
                if ok and not blocked[n] and not self.reached[n]:
                    self.reached[n] = 1
                    todo.append(n)

    def _ix(self, x):
        return min(max(int((x - self.X[0]) / self.CELL), 0), self.nx - 1)

    def _iz(self, z):
        return min(max(int((z - self.Z[0]) / self.CELL), 0), self.nz - 1)

    def _at(self, x, z):
        return self._iz(z) * self.nx + self._ix(x)

    def reaches(self, x, z):
        return self.reached[self._at(x, z)] == 1


def _crosses(a, b, box):
    # Liang-Barsky: does the segment a-b pass through the rectangle?
    x0, x1, z0, z1 = box
    t0, t1 = 0.0, 1.0
    dx, dz = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dz, a[1] - z0), (dz, z1 - a[1])):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


class Layout:
    """One level's props and soldiers as they are placed."""

    def __init__(self, path, theme, rng, gate_closed):
        self.path = path
        self.look = THEMES[theme]
        self.rng = rng
        self.props = []
        self.feet = Footprints()
        self.counts = {}
        if gate_closed:
            x0, x1, z0, z1, h = GATE
            self.feet.boxes.append((x0, x1, z0, z1, h, "Gate"))

    def prop(self, kind, position, yaw=0, size=None):
        size = prop_size(kind, size)
        self.counts[kind] = self.counts.get(kind, 0) + 1
        name = "%s%d" % (kind.capitalize(), self.counts[kind])
        self.props += place_prop(kind, name, [round(v, 2) for v in position], yaw, size, self.look)
        self.feet.add(kind, position, yaw, size, name)
        return name

    def try_prop(self, kind, x, z, yaw=0, size=None, keep_clear=()):
        """A prop unless it would stand on something already placed or a kept place."""
        w, _, d = prop_size(kind, size)
        r = max(w, d) / 2
        if self.feet.inside(x, z, margin=r + 0.5):
            return None
        if any(math.hypot(x - cx, z - cz) < r + cr for cx, cz, cr in keep_clear):
            return None
        return self.prop(kind, [x, 0, z], yaw, size)


def _jitter(rng, v, amount):
    return v + rng.uniform(-amount, amount)


# --- the sites: what stands in each kind of base --------------------------------------

def _perimeter(lay, kind="wall"):
    """Side and back walls, and the front line either side of the gate."""
    if kind == "wall":
        for x in (-44, 44):
            lay.prop("wall", [x, 0, 34], 90, [60, 3, 0.5])
        for x in (-22, 22):
            lay.prop("wall", [x, 0, 63], 0, [44, 3, 0.5])
    elif kind == "trees":
        for i in range(18):
            a = math.radians(-80 + 160 * i / 17)
            lay.try_prop("tree", 48 * math.sin(a) + lay.rng.uniform(-2, 2), 22 + 42 * math.cos(a) * 0.9)
    # The front line leaves a way in at each side of the gate, with sandbags in it.
    for side in (-1, 1):
        lay.prop("fence", [side * 11, 0, 4], 0, [8, 1.0, 0.1])
        lay.prop("fence", [side * 35, 0, 4], 0, [16, 1.0, 0.1])
        lay.prop("sandbags", [side * 21, 0, 5.2], 0)


def _back_row(lay, kind, count, size, z=(46, 56), x=(-34, 34)):
    placed = 0
    for _ in range(count * 8):
        if placed == count:
            break
        yaw = lay.rng.choice((0, 90)) if size[0] != size[2] else 0
        if lay.try_prop(kind, lay.rng.uniform(*x), lay.rng.uniform(*z), yaw, size, KEEP) is not None:
            placed += 1


def _sides(lay, kind, count, size):
    placed = 0
    for _ in range(count * 8):
        if placed == count:
            break
        side = lay.rng.choice((-1, 1))
        if lay.try_prop(kind, side * lay.rng.uniform(30, 39), lay.rng.uniform(12, 44), 90, size, KEEP) is not None:
            placed += 1


def _scatter(lay, kind, count, size=None, x=(-30, 30), z=(8, 44)):
    for _ in range(count):
        lay.try_prop(kind, lay.rng.uniform(*x), lay.rng.uniform(*z), lay.rng.uniform(0, 360), size, KEEP)


def _vary(rng, size, amount=0.2):
    return [round(v * rng.uniform(1 - amount, 1 + amount), 1) for v in size]


def site_gate(lay):
    _perimeter(lay)
    lay.prop("tower", [-10.5, 0, 6.5], 0)
    lay.prop("tower", [10.5, 0, 6.5], 0)
    _back_row(lay, "building", 3, _vary(lay.rng, [10, 4, 6]))
    _scatter(lay, "crate", 5)
    _scatter(lay, "sandbags", 3)


def site_camp(lay):
    _perimeter(lay, "trees")
    _back_row(lay, "tent", 4, [4, 2.2, 5])
    _sides(lay, "tent", 4, [4, 2.2, 5])
    _scatter(lay, "crate", 6)
    _scatter(lay, "barrel", 4)


def site_fuel(lay):
    _perimeter(lay)
    for i in range(4):
        lay.try_prop("tank", -24 + 16 * i + lay.rng.uniform(-2, 2), lay.rng.uniform(48, 54), 0, [6, 5, 6], KEEP)
    _sides(lay, "building", 2, [10, 4, 6])
    _scatter(lay, "barrel", 10)
    _scatter(lay, "vehicle", 2, [2.4, 1.6, 6])


def site_warehouse(lay):
    _perimeter(lay)
    _back_row(lay, "building", 2, [18, 6, 9])
    _sides(lay, "vehicle", 3, [2.6, 1.8, 7])
    _scatter(lay, "crate", 10)


def site_towers(lay):
    _perimeter(lay)
    for x, z in ((-36, 12), (36, 12), (-36, 50), (36, 50)):
        lay.prop("tower", [x, 0, z], 0, [3, 6, 3])
    _back_row(lay, "building", 2, [10, 4, 6])
    _scatter(lay, "sandbags", 4)


def site_village(lay):
    _perimeter(lay, "trees")
    _back_row(lay, "building", 4, _vary(lay.rng, [7, 4, 7]), z=(40, 58))
    _sides(lay, "building", 2, [7, 4, 7])
    _scatter(lay, "tree", 6)
    _scatter(lay, "crate", 3)


def site_bridge(lay):
    _perimeter(lay, "trees")
    # A dry river bed across the yard, crossed by a low bridge.
    for x in range(-40, 41, 8):
        lay.try_prop("rock", x + lay.rng.uniform(-2, 2), 30 + lay.rng.uniform(-3, 3), lay.rng.uniform(0, 360),
                     _vary(lay.rng, [3, 1.2, 2.4]), KEEP)
    lay.prop("wall", [8, 0, 30], 90, [16, 0.8, 4])
    _back_row(lay, "building", 2, [8, 4, 6])
    _scatter(lay, "sandbags", 4)


def site_helipad(lay):
    _perimeter(lay)
    lay.prop("wall", [-20, 0, 36], 0, [12, 0.15, 12])
    lay.prop("vehicle", [-20, 0.15, 36], 90, [3, 2, 9])
    _back_row(lay, "building", 1, [20, 7, 10])
    _sides(lay, "barrel", 4, None)
    _scatter(lay, "crate", 5)


def site_compound(lay):
    _perimeter(lay)
    lay.prop("building", [lay.rng.uniform(-6, 6), 0, 54], 0, [22, 7, 10])
    _sides(lay, "building", 2, _vary(lay.rng, [12, 4, 7]))
    _scatter(lay, "sandbags", 5)
    _scatter(lay, "crate", 4)


def site_roof(lay):
    site_compound(lay)


def site_forest(lay):
    _perimeter(lay, "trees")
    _scatter(lay, "tree", 18, None, x=(-40, 40), z=(6, 58))
    _back_row(lay, "tent", 2, [4, 2.2, 5])
    _scatter(lay, "rock", 5, [3, 1.6, 2.4])


def site_lake(lay):
    _perimeter(lay, "trees")
    lake = obj("LakeShore", [comp("MeshRenderer", mesh="Plane", material="Water")], position=[24, 0.03, 50],
               scale=[2.2, 1, 1.2])
    lay.props.append(lake)
    lay.feet.boxes.append((13, 35, 44, 56, 0.2, "LakeShore"))
    _back_row(lay, "building", 2, [9, 4, 7], x=(-34, 8))
    _scatter(lay, "rock", 6, [3, 1.6, 2.4])
    _scatter(lay, "tree", 5)


def site_mountain(lay):
    # Airstrike bases lie in the hills: big rocks around huts and a helipad.
    for x in range(-44, 45, 11):
        lay.try_prop("rock", x + lay.rng.uniform(-3, 3), 60 + lay.rng.uniform(-3, 3), 0,
                     _vary(lay.rng, [9, 6, 7]), KEEP)
    for side in (-1, 1):
        for z in (16, 32, 48):
            lay.try_prop("rock", side * (44 + lay.rng.uniform(-2, 2)), z, 0, _vary(lay.rng, [7, 5, 9]), KEEP)
    _back_row(lay, "building", 2, _vary(lay.rng, [8, 4, 6]), z=(44, 52))
    _sides(lay, "tent", 2, [4, 2.2, 5])
    _scatter(lay, "sandbags", 4)
    _scatter(lay, "barrel", 5)


SITES = {name[5:]: fn for name, fn in globals().items() if name.startswith("site_")}

# Places every layout leaves free (x, z, radius): the shared level objects and zones.
KEEP = [(TARGET19[0], TARGET19[1], 4), (SITE20[0], SITE20[1], 9), (BREACH_ZONE[0], BREACH_ZONE[1], 6),
        (DEPARTURE[0], DEPARTURE[1], 4), (0, -10, 6)]


# --- soldiers and the player's positions ---------------------------------------------

def _in_view(lay, spawn, x, z, skip=None):
    return not lay.feet.blocked((spawn[0], spawn[2]), (x, z), skip=skip)


def _ground_spot(lay, spawn, taken, z_range, tries=400):
    for _ in range(tries):
        x = lay.rng.uniform(-30, 30)
        z = lay.rng.uniform(*z_range)
        if math.hypot(x - spawn[0], z - spawn[2]) < MIN_RANGE or lay.feet.inside(x, z, 1.2):
            continue
        if any(math.hypot(x - tx, z - tz) < 3.5 for tx, tz in taken):
            continue
        if any(math.hypot(x - cx, z - cz) < cr for cx, cz, cr in KEEP[2:]):
            continue
        if _in_view(lay, spawn, x, z) and lay.walk.reaches(x, z):
            return x, z
    raise SystemExit("layout: no free place in view for a soldier in %s" % lay.path)


def _facing(spawn, x, z):
    return round(math.degrees(math.atan2(spawn[0] - x, spawn[2] - z)) % 360, 1)


STAY = {"path": "", "type": "EnemyAI", "fields": {"walkSpeed": 0, "runSpeed": 0}}


def soldiers(lay, spawn, enemies, victims, perched=0):
    """The level's soldiers: `perched` of the enemies on tower tops or roofs, the rest in
    the yard, a few walking patrols; the victims at the back."""
    kids, routes, taken = [], [], []
    lay.walk = WalkableGround(lay.feet, (spawn[0], spawn[2]))
    tops = [b for b in lay.feet.boxes if b[5].startswith(("Tower", "Building")) and b[4] >= 4]
    lay.rng.shuffle(tops)
    tops = [b for b in tops if _in_view(lay, spawn, (b[0] + b[1]) / 2, (b[2] + b[3]) / 2, skip=b[5])]
    for i in range(enemies):
        name = "Enemy%d" % (i + 1)
        if i < perched and tops:
            x0, x1, z0, z1, h, top = tops.pop()
            x, z = (x0 + x1) / 2, (z0 + z1) / 2
            if top.startswith("Building"):
                h += 0.3  # on the roof slab
            kids.append(instance(SOLDIER, name, [round(x, 2), h, round(z, 2)], [0, _facing(spawn, x, z), 0],
                                 overrides=[STAY]))
            continue
        x, z = _ground_spot(lay, spawn, taken, (8, 40))
        taken.append((x, z))
        overrides = []
        if i % 4 == 1:
            # Walks across the yard and back, in view of the start all the way.
            for _ in range(40):
                dx = lay.rng.choice((-1, 1)) * lay.rng.uniform(6, 10)
                bx, bz = x + dx, z + lay.rng.uniform(-2, 2)
                if abs(bx) < 32 and not lay.feet.inside(bx, bz, 1.2) and lay.walk.reaches(bx, bz) and \
                        not lay.feet.blocked((x, z), (bx, bz), height=0.5) and _in_view(lay, spawn, bx, bz) and \
                        math.hypot(bx - spawn[0], bz - spawn[2]) >= MIN_RANGE:
                    route = "Route%d" % (len(routes) + 1)
                    routes.append(obj(route, children=[obj("A", position=[round(x, 2), 0, round(z, 2)]),
                                                       obj("B", position=[round(bx, 2), 0, round(bz, 2)])]))
                    base = lay.path + "/Patrols/" + route
                    overrides = [{"path": "", "type": "EnemyAI",
                                  "fields": {"patrolPoints": [base + "/A", base + "/B"]}}]
                    break
        kids.append(instance(SOLDIER, name, [round(x, 2), 0, round(z, 2)], [0, _facing(spawn, x, z), 0],
                             overrides=overrides))
    for i in range(victims):
        x, z = _ground_spot(lay, spawn, taken, (34, 44))
        taken.append((x, z))
        kids.append(instance(VICTIM, "Target%d" % (i + 1), [round(x, 2), 0, round(z, 2)],
                             [0, _facing(spawn, x, z), 0]))
    return kids, routes


def player_positions(lay, spawn):
    """Cover at the sniper position (the spawn point) and at the assault position
    half-way to the front line, with a marker at each for whoever plays the level."""
    sx, _, sz = spawn
    lay.prop("sandbags", [sx, 0, sz + 2.8], 0, [3.2, 0.9, 0.8])
    lay.prop("sandbags", [sx - 2.2, 0, sz + 1.2], 60, [2, 0.9, 0.8])
    lay.prop("sandbags", [sx + 2.2, 0, sz + 1.2], -60, [2, 0.9, 0.8])
    for side in (-1, 1):
        lay.try_prop("rock", sx + side * lay.rng.uniform(7, 11), sz + lay.rng.uniform(-2, 4), lay.rng.uniform(0, 360),
                     _vary(lay.rng, [3, 1.6, 2.4]))
    ax = round(lay.rng.uniform(-14, 14), 2)
    az = round(lay.rng.uniform(-12, -6), 2)
    lay.prop("sandbags", [ax, 0, az + 1.5], 0)
    lay.prop("crate", [ax + 2.2, 0, az + 1.2], lay.rng.uniform(0, 360))
    return obj("Positions", children=[obj("Sniper", position=[sx, 0, sz]), obj("Assault", position=[ax, 0, az])])


def level_spawn(mode, n):
    rng = random.Random("spawn %s %d" % (mode, n))
    return [round(rng.uniform(-8, 8), 2), 0.05, round(rng.uniform(-34, -27), 2)]


def build(mode, n, path, site, theme, enemies, victims, gate_closed, perched=None, nuclear_site=False):
    """The level's ground: its props, soldiers, patrol routes and player positions, as
    the children of its "Ground" object; also the spawn point's place."""
    spawn = level_spawn(mode, n)
    lay = Layout(path, theme, random.Random("%s %d %s" % (mode, n, site)), gate_closed)
    positions = player_positions(lay, spawn)
    if nuclear_site:
        # EnableObjectLevel20's site stands here once the level table shows it.
        lay.feet.boxes.append((SITE20[0] - 3, SITE20[0] + 3, SITE20[1] - 3, SITE20[1] + 3, 2.0, "NuclearSite"))
    SITES[site](lay)
    if perched is None:
        perched = {"towers": min(4, enemies // 2), "roof": min(2, enemies // 3)}.get(site, 0)
    kids, routes = soldiers(lay, spawn, enemies, victims, perched)
    ground = obj("Floor", [comp("MeshRenderer", mesh="Plane", material=lay.look["ground"])],
                 position=[0, 0.01, 18], scale=[9.6, 1, 5.6])
    children = [ground, obj("Props", children=lay.props), positions] + kids
    if routes:
        children.append(obj("Patrols", children=routes))
    return children, spawn
