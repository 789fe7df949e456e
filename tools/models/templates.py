"""Puts the models on the templates that show them: the level props (content/templates/
props/<kind>.json, a model and a box of its size), and the model renderers of the
soldier, the victim, the helicopter, the crate, the barrel and the grenade. Those six
templates are otherwise hand-kept: this pass only swaps their primitive meshes for
models (and gives the soldier the footstep table the player has) and leaves every other
field as it finds it, so running it twice changes nothing."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "mission_scene"))

from footsteps import footsteps  # noqa: E402
from scene_json import comp, dumps, obj  # noqa: E402

import characters  # noqa: E402

# Kind -> (object name, surface tag). Sizes come from the models themselves.
PROPS = {"building": ("Building", "Stone"), "wall": ("Wall", "Stone"), "tower": ("Tower", "Wood"),
         "sandbags": ("Sandbags", "Dirt"), "tree": ("Tree", "Wood"), "rock": ("Rock", "Stone"),
         "vehicle": ("Vehicle", "Metal"), "fence": ("Fence", "Metal"), "tent": ("Tent", "Dirt")}
# The soldier's rifle: the rifle model a little under full size, in the aiming right hand.
SOLDIER_RIFLE_SCALE = 0.85


def model(name, **fields):
    return comp("ModelRenderer", model="models/%s.glb" % name, **fields)


def prop(kind, bounds):
    name, tag = PROPS[kind]
    lo, hi = bounds
    size = [round(hi[i] - lo[i], 3) for i in range(3)]
    centre = [round((hi[i] + lo[i]) / 2, 3) for i in range(3)]
    return {"object": obj(name, [model(kind), comp("BoxCollider", size=size, center=centre)], tag=tag, layer=0)}


def _strip(o, kind="MeshRenderer"):
    o["components"] = [c for c in o.get("components", []) if c["type"] != kind]


def _set_model(o, component):
    """The object's model renderer, added once and updated in place after."""
    _strip(o)
    for i, c in enumerate(o.setdefault("components", [])):
        if c["type"] == "ModelRenderer":
            o["components"][i] = dict(c, **component)
            return
    o["components"].append(component)


def _child(o, name):
    return next(c for c in o.get("children", []) if c.get("name") == name)


def aiming_hand():
    """Where the soldier's right hand is at the end of its aim clip."""
    pose, seconds = characters.body_clips()["aim"]
    return characters.body_skeleton().carry(pose(seconds), "RightArm", characters.RIGHT_HAND)


def _set_component(o, component):
    """Replaces the object's component of that type in its place, keeping fields the
    new one leaves out."""
    for i, c in enumerate(o["components"]):
        if c["type"] == component["type"]:
            o["components"][i] = dict(c, **component)
            return
    o["components"].append(component)


def soldier(t):
    root = t["object"]
    _set_model(root, model("soldier", clip="aim"))
    _set_component(root, footsteps())
    for c in root.get("children", []):
        if c["name"] in characters.JOINTS:
            _strip(c)
    rifle = _child(root, "Rifle")
    hand = aiming_hand()
    rifle["position"] = [round(v, 3) for v in hand]
    rifle["scale"] = [SOLDIER_RIFLE_SCALE] * 3
    _set_model(rifle, model("rifle"))
    flash = _child(rifle, "MuzzleFlash")
    flash["position"] = [0, 0.04, 0.64]
    flash["scale"] = [round(v / SOLDIER_RIFLE_SCALE, 3) for v in (0.15, 0.16, 0.21)]
    return t


def victim(t):
    o = t["object"]
    keep = [v for v in o.get("overrides", []) if v.get("type") != "MeshRenderer" and v.get("type") != "ModelRenderer"]
    o["overrides"] = keep + [{"path": "", "type": "ModelRenderer", "fields": {"model": "models/victim.glb"}}]
    return t


def helicopter(t):
    root = t["object"]
    hull = _child(root, "Hull")
    body = _child(hull, "Body")
    body.pop("scale", None)
    _set_model(body, model("helicopter"))
    # The helicopter's controller spins both rotors about their hubs.
    kids = [c for c in hull["children"] if c["name"] != "Tail"]
    for name, position, spinning in (("Rotor", [0, 1.85, 0], "main_rotor"),
                                     ("TailRotor", [0.16, 1.3, -7.1], "tail_rotor")):
        rotor = _child(hull, name)
        rotor.pop("scale", None)
        rotor["position"] = position
        _set_model(rotor, model(spinning))
    hull["children"] = kids
    wreck = _child(root, "Wreck")
    _set_model(wreck, model("helicopter", color=[0.16, 0.15, 0.14, 1]))
    return t


def _mesh_model(name, *dropped):
    """A template whose child "Mesh" wears the model `name`, dropping the primitive's
    placement fields the model makes needless."""
    def wire(t):
        mesh = _child(t["object"], "Mesh")
        for field in dropped:
            mesh.pop(field, None)
        _set_model(mesh, model(name))
        return t
    return wire


crate = _mesh_model("crate", "position")
explosive_barrel = _mesh_model("explosive_barrel", "position", "scale")
frag_grenade = _mesh_model("frag_grenade", "scale")


WIRED = {"soldier.json": soldier, "victim.json": victim, "helicopter.json": helicopter, "crate.json": crate,
         "explosive_barrel.json": explosive_barrel, "frag_grenade.json": frag_grenade}


def outputs(content, bounds_of):
    """(file under content/, bytes) of every template this pass writes."""
    for kind in PROPS:
        yield "templates/props/%s.json" % kind, (dumps(prop(kind, bounds_of(kind))) + "\n").encode("utf-8")
    for name, wire in WIRED.items():
        with open(os.path.join(content, "templates", name), encoding="utf-8") as f:
            t = json.load(f)
        yield "templates/" + name, (dumps(wire(t)) + "\n").encode("utf-8")
