#!/usr/bin/env python3
"""The model validator passes what the tool writes and names each planted fault."""

import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "models"))

import glb  # noqa: E402
import validate  # noqa: E402


def load(name):
    with open(os.path.join(ROOT, "content", "models", name), "rb") as f:
        return glb.read(f.read())


def pack(gltf, data):
    text = json.dumps(gltf).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
    return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def prim_accessor(gltf, attr):
    return gltf["accessors"][gltf["meshes"][0]["primitives"][0]["attributes"][attr]]


def overwrite(data, gltf, accessor, value, fmt):
    view = gltf["bufferViews"][accessor["bufferView"]]
    data = bytearray(data)
    struct.pack_into(fmt, data, view.get("byteOffset", 0), *value)
    return bytes(data)


def main():
    failures = []
    for name, kind in (("soldier.glb", "person"), ("rifle.glb", "weapon"), ("crate.glb", "prop")):
        gltf, data = load(name)
        faults = validate.check(name, pack(gltf, data), kind)
        if faults:
            failures.append("a written file refused: %s" % faults)

    def planted(description, name, kind, change, expect):
        gltf, data = load(name)
        gltf, data = change(json.loads(json.dumps(gltf)), data)
        faults = validate.check(name, pack(gltf, data) if gltf is not None else data, kind)
        if not any(expect in f for f in faults):
            failures.append("%s: expected a fault naming %r, got %s" % (description, expect, faults))

    def index_past_end(g, d):
        acc = g["accessors"][g["meshes"][0]["primitives"][0]["indices"]]
        return g, overwrite(d, g, acc, (60000,), "<H")

    def weights_off(g, d):
        return g, overwrite(d, g, prim_accessor(g, "WEIGHTS_0"), (0.5, 0.2, 0.0, 0.0), "<4f")

    def joint_renamed(g, d):
        for n in g["nodes"]:
            if n["name"] == "LeftLeg":
                n["name"] = "LeftLeg.001"
        return g, d

    def count_too_big(g, d):
        prim_accessor(g, "NORMAL")["count"] += 100000
        return g, d

    def bounds_wrong(g, d):
        prim_accessor(g, "POSITION")["max"][1] -= 0.5
        return g, d

    def no_muzzle(g, d):
        for n in g["nodes"]:
            if n["name"] == "Muzzle":
                n["name"] = "Tip"
        return g, d

    def clip_missing(g, d):
        g["animations"] = [a for a in g["animations"] if a["name"] != "reload"]
        return g, d

    def truncated(g, d):
        return None, pack(g, d)[:-40]

    for case in (("index past the last vertex", "crate.glb", "prop", index_past_end, "past the last vertex"),
                 ("weights not summing to one", "soldier.glb", "person", weights_off, "weights do not sum"),
                 ("a joint renamed", "soldier.glb", "person", joint_renamed, "lacks joints LeftLeg"),
                 ("accessor past its view", "crate.glb", "prop", count_too_big, "runs past"),
                 ("bounds that do not bound", "crate.glb", "prop", bounds_wrong, "min/max"),
                 ("a gun without a muzzle", "rifle.glb", "weapon", no_muzzle, "Muzzle"),
                 ("a clip missing", "rifle.glb", "weapon", clip_missing, "reload"),
                 ("a cut-off file", "crate.glb", "prop", truncated, "header length")):
        planted(*case)
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
