#!/usr/bin/env python3
"""Builds the game's low-poly models from parts (content/models/*.glb): the soldier, the
victim, the player's hands and the character-select flow's characters (skinned, with
their clips), every gun of content/guns.json,
the knife and the frag grenade, the helicopter and its rotors, the level props and the
spent case; and paints the gun icons from the gun models (content/sprites/icon_*.png) and
the HUD's Guns and Knife button faces (gunIcon, knifeIcon), catalogued in
content/sprites.json; and puts the models on the templates that show them (templates.py).

    python3 tools/models/make_models.py           # writes them
    python3 tools/models/make_models.py --check   # fails if a committed one differs

Every file is checked by the validator before it is written or compared. Deterministic:
no randomness, coordinates rounded before they are packed. Python's standard library only.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "shared"))

import characters  # noqa: E402
from characters_table import CHARACTERS, model_file  # noqa: E402
from committed import write_or_check  # noqa: E402
import glb  # noqa: E402
import hud_icons  # noqa: E402
import guns  # noqa: E402
import icons  # noqa: E402
import shell  # noqa: E402
import templates  # noqa: E402
import validate  # noqa: E402
import world  # noqa: E402

CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def load(name):
    with open(os.path.join(CONTENT, name), encoding="utf-8") as f:
        return json.load(f)


def single(mesh, colours, name):
    doc = glb.Document()
    doc.scene([doc.node(name, mesh=doc.mesh(name, mesh, colours))])
    return doc.glb()


def weapons():
    """(file stem, sprite name, Gun) for every gun of the catalogue, then knife and grenade."""
    out = []
    for entry in load("guns.json")["guns"]:
        stem = guns.file_name(entry["name"])
        out.append((stem, "icon_" + stem, guns.BUILDERS[entry["name"]](entry["GunMaterial"][0])))
    out.append(("knife", "icon_knife", guns.knife()))
    out.append(("frag_grenade", "icon_frag_grenade", guns.grenade()))
    return out


def models():
    """(file under content/, bytes, kind) of every model."""
    for stem, rig, kind in (("soldier", characters.soldier(), "person"), ("victim", characters.victim(), "person"),
                            ("hands", characters.hands(), "person")):
        doc = glb.Document()
        characters.build(doc, stem, rig)
        yield "models/%s.glb" % stem, doc.glb(), kind
    for c in CHARACTERS:
        doc = glb.Document()
        characters.build(doc, c["name"], characters.playable(c))
        yield model_file(c), doc.glb(), "person"
    for stem, _, g in weapons():
        doc = glb.Document()
        guns.build(doc, stem, g)
        yield "models/%s.glb" % stem, doc.glb(), "weapon"
    for stem, make in (("helicopter", world.helicopter), ("main_rotor", world.main_rotor),
                       ("tail_rotor", world.tail_rotor)):
        mesh, colours = make()
        yield "models/%s.glb" % stem, single(mesh, colours, stem), "prop"
    for stem, make in world.PROPS.items():
        mesh, colours, _ = make()
        yield "models/%s.glb" % stem, single(mesh, colours, stem), "prop"
    mesh, colours = shell.shell()
    yield "models/shell.glb", single(mesh, colours, "shell"), "prop"


def engine_colours():
    """Material name -> linear-ish 0..1 colour, for the icon painter."""
    out = {}
    for m in load("materials.json")["materials"]:
        h = m["color"].lstrip("#")
        out[m["name"]] = tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    return out


def picture(g, engine):
    """A weapon painted from its model: rows of RGBA, muzzle to the right."""
    colours = g.colours()

    def colour_of(material):
        tint = colours[material]
        base = engine.get(material, (1, 1, 1))
        return tuple(base[i] * tint[i] for i in range(3))
    tris = [t for mesh in guns.meshes(g) for t in mesh.triangles()]
    return icons.paint(tris, colour_of)


# The HUD's button faces: sprite name -> the weapon (file stem) shown on it.
HUD_FACES = {"gunIcon": "rifle", "knifeIcon": "knife"}


def gun_icons():
    """(file under content/, bytes, sprite name) of every weapon's icon, then the HUD's
    button faces made from two of them."""
    engine = engine_colours()
    pictures = {}
    for stem, sprite, g in weapons():
        pictures[stem] = picture(g, engine)
        yield "sprites/%s.png" % sprite, icons.png(pictures[stem]), sprite
    for sprite, stem in HUD_FACES.items():
        yield "sprites/%s.png" % sprite, hud_icons.face(pictures[stem]), sprite


def sprite_catalogue(names):
    """content/sprites.json with this tool's entries set in place and the others kept, so
    other tools' and hand-made entries survive; new icons go at the end."""
    entries = load("sprites.json")["sprites"]
    for e in entries:
        if e["name"] in names:
            e["file"] = names[e["name"]]
    known = {e["name"] for e in entries}
    entries += [{"name": n, "file": f} for n, f in names.items() if n not in known]
    lines = ",\n".join("    " + json.dumps(e) for e in entries)
    return ('{\n  "sprites": [\n' + lines + "\n  ]\n}\n").encode("utf-8")


def catalogued(names):
    """Whether content/sprites.json names every icon with its file, in whatever order."""
    entries = {e["name"]: e.get("file") for e in load("sprites.json")["sprites"]}
    return all(entries.get(n) == f for n, f in names.items())


def main():
    check = "--check" in sys.argv[1:]
    outputs, faults = [], []
    for name, data, kind in models():
        faults += validate.check(name, data, kind)
        outputs.append((name, data))
    if faults:
        sys.exit("\n".join(faults))
    sprites = {}
    for name, data, sprite in gun_icons():
        outputs.append((name, data))
        sprites[sprite] = name
    outputs += templates.outputs(CONTENT, lambda kind: world.PROPS[kind]()[0].bounds())
    stale = []
    if check and not catalogued(sprites):
        stale.append("content/sprites.json")
    elif not check:
        outputs.append(("sprites.json", sprite_catalogue(sprites)))
    write_or_check(CONTENT, outputs, check, "tools/models/make_models.py", stale)


if __name__ == "__main__":
    main()
