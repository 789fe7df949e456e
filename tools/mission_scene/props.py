"""Every prop of a level is placed through place_prop, so what a kind looks like is
decided here once: each kind is built from primitives (a collider and a mesh per part),
and trees, rocks and sandbags show the low-poly model of their kind (content/models) in
place of their primitive, on the same colliders.

    place_prop(kind, name, position, yaw=0, size=None, look=None)

It returns the objects to add (the prop, and at a building's entrance what door_hook
adds). `position` is the foot of the prop (its base on the ground), `yaw` its turn in degrees,
`size` [width, height, depth] in metres (each kind has its own default), `look` the
level's theme (materials by role, see layout.THEMES).
"""

import functools
import json
import math
import os

from scene_json import comp, obj

PROP_TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "templates", "props")
# Kinds drawn by their model: the model stands on the prop's foot, as wide as `width`
# says (the trunk's collider is narrower than the crown) and as tall as the prop.
MODELLED = {"tree": lambda w, h, d: (max(w, 0.4 * h), h, max(d, 0.4 * h)), "rock": lambda w, h, d: (w, h, d),
            "sandbags": lambda w, h, d: (w, h, d)}

KINDS = {
    # kind: default size, tag, the theme role that gives its material, whether it stops
    # a line of sight (tall) -- the layout keeps soldiers in view of these.
    "building": ([8, 4, 6], "Stone", "building"),
    "wall": ([10, 3, 0.5], "Stone", "wall"),
    "tower": ([3, 5, 3], "Stone", "tower"),
    "sandbags": ([3, 0.9, 0.8], "Dirt", "cloth"),
    "crate": ([1.2, 1.0, 1.2], "Wood", None),
    "barrel": ([0.7, 1.0, 0.7], "Metal", "metal"),
    "tree": ([1.6, 6, 1.6], "Wood", "foliage"),
    "rock": ([3, 1.6, 2.4], "Stone", "rock"),
    "vehicle": ([2.4, 1.6, 5], "Metal", "metal"),
    "fence": ([6, 1.0, 0.1], "Metal", "metal"),
    "tent": ([4, 2.2, 5], "Dirt", "cloth"),
    "tank": ([4, 4, 4], "Metal", "metal"),
}

CRATE_COLOUR = [0.55, 0.4, 0.22, 1]
DOORWAY_COLOUR = [0.12, 0.1, 0.08, 1]


@functools.cache
def model_box(kind):
    """The model's own size and middle, as its prop template's collider gives them: read
    once a kind, not once a prop."""
    with open(os.path.join(PROP_TEMPLATES, kind + ".json"), encoding="utf-8") as f:
        template = json.load(f)["object"]
    box = next(c for c in template["components"] if c["type"] == "BoxCollider")
    return box["size"], box.get("center", [0, 0, 0])


def _modelled(body, kind, size, scale):
    """The body's primitive mesh swapped for a child showing the kind's model."""
    w, h, d = size
    shown = MODELLED[kind](w, h, d)
    body["components"] = [c for c in body["components"] if c["type"] != "MeshRenderer"]
    size, middle = model_box(kind)
    child_scale = [a / (b * m) for a, b, m in zip(shown, scale, size)]
    # Its feet on the prop's foot, its middle over the prop's middle.
    position = [-child_scale[0] * middle[0], -h / 2 / scale[1], -child_scale[2] * middle[2]]
    body["children"] = [obj("Look", [comp("ModelRenderer", model="models/%s.glb" % kind)],
                            position=[round(v, 4) + 0.0 for v in position],
                            scale=[round(v, 4) for v in child_scale])]
    return body


def prop_size(kind, size=None):
    return list(size) if size else list(KINDS[kind][0])


def door_hook(name, position, yaw):
    """The door of a building's entrance: `position` is the middle of the doorway's foot
    on the front face, `yaw` the building's turn. Returns the objects to stand there
    beside the building (a door template with DoorOpen, content/templates/door.json,
    goes here once it exists); none today, so each entrance shows a dark doorway."""
    del name, position, yaw
    return []


def _look(role, look):
    material = (look or {}).get(role) if role else None
    return {"material": material} if material else {"color": CRATE_COLOUR}


def _part(name, mesh, centre, scale, tag, looks, collider=True):
    components = []
    if collider:
        if mesh == "Capsule":
            components.append(comp("CapsuleCollider", radius=0.5, height=2))
        else:
            # A primitive cylinder is two units tall, like the capsule.
            components.append(comp("BoxCollider", size=[1, 2, 1]) if mesh == "Cylinder" else comp("BoxCollider"))
    components.append(comp("MeshRenderer", mesh=mesh, **looks))
    return obj(name, components, position=[round(v, 3) for v in centre], scale=[round(v, 3) for v in scale],
               tag=tag)


def _with_parts(body, size, parts):
    """The body as the prop's own object, its other parts hung off it in its scaled space
    (one object fewer per prop: the mission holds thousands)."""
    w, h, d = size
    for part in parts:
        px, py, pz = part["position"]
        part["position"] = [round(px / w, 3), round((py - h / 2) / h, 3), round(pz / d, 3)]
        part["scale"] = [round(a / b, 3) for a, b in zip(part["scale"], (w, h, d))]
    body["children"] = parts
    return body


def _front(x, y, z, d, yaw):
    a = math.radians(yaw)
    return [round(x - d / 2 * math.sin(a), 2), y, round(z - d / 2 * math.cos(a), 2)]


def place_prop(kind, name, position, yaw=0, size=None, look=None):
    """One prop standing at `position`, turned by `yaw`: the objects to add to the level
    (the prop, and for a building whatever its door hook adds)."""
    w, h, d = prop_size(kind, size)
    _, tag, role = KINDS[kind]
    looks = _look(role, look)
    x, y, z = position
    mesh = {"barrel": "Cylinder", "tank": "Cylinder", "rock": "Sphere", "tree": "Capsule"}.get(kind, "Cube")
    # Cylinders and capsules are two units tall, the others one.
    scale = [w, h / 2, d] if mesh in ("Cylinder", "Capsule") else [w, h, d]
    body = _part(name, mesh, [x, y + h / 2, z], scale, tag, looks)
    if yaw:
        body["rotation"] = [0, round(yaw, 1), 0]
    if mesh == "Sphere":
        # A rock's box collider is its core, so nothing stands in its round flanks.
        body["components"][0] = comp("BoxCollider", size=[0.7, 0.7, 0.7])
    if kind == "building":
        return [_with_parts(body, [w, h, d], [
            _part("Roof", "Cube", [0, h + 0.15, 0], [w + 0.6, 0.3, d + 0.6], tag, _look("roof", look), False),
            _part("Doorway", "Cube", [0, 1.1, -d / 2 - 0.02], [1.4, 2.2, 0.05], tag, {"color": DOORWAY_COLOUR},
                  False)]), *door_hook(name + "Door", _front(x, y, z, d, yaw), yaw)]
    if kind == "tower":
        # A guard stands on the top; its roof stands on posts above his head.
        return [_with_parts(body, [w, h, d], [
            _part("Roof", "Cube", [0, h + 2.4, 0], [w + 0.4, 0.25, d + 0.4], tag, _look("roof", look), False)] + [
            _part("Post%d" % i, "Cube", [px * (w / 2 - 0.1), h + 1.2, pz * (d / 2 - 0.1)], [0.15, 2.4, 0.15], tag,
                  looks, False) for i, (px, pz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)], start=1)])]
    if kind == "vehicle":
        return [_with_parts(body, [w, h, d], [
            _part("Cab", "Cube", [0, h + 0.5, d * 0.3], [w * 0.9, 1.0, d * 0.3], tag, looks, False)])]
    if kind in MODELLED:
        return [_modelled(body, kind, [w, h, d], scale)]
    return [body]
