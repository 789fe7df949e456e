"""Checks a written .glb the way a strict loader would: accessor bounds and counts,
indices in range, skin weights summing to one, the joint, node and clip names the
game looks up. Returns the faults as readable lines (empty: the file is sound)."""

import math

import glb

REQUIRED_JOINTS = ("Hips", "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg")
PERSON_CLIPS = ("idle", "walk", "run", "aim", "fire", "reload", "hit", "death")
WEAPON_CLIPS = ("fire", "reload")


def check(name, blob, kind):
    """kind: "person", "weapon" or "prop"."""
    faults = []
    try:
        gltf, data = glb.read(blob)
    except (ValueError, UnicodeDecodeError) as e:
        return ["%s: %s" % (name, e)]
    if gltf.get("buffers", [{}])[0].get("byteLength") != len(data):
        faults.append("buffer length differs from the BIN chunk")
    nodes = gltf.get("nodes", [])
    cache = {}

    def read(index, what):
        if index is None or not 0 <= index < len(gltf.get("accessors", [])):
            faults.append("%s names accessor %s, which does not exist" % (what, index))
            return None
        if index not in cache:
            try:
                cache[index] = glb.values(gltf, data, index)
            except (ValueError, KeyError, IndexError) as e:
                faults.append("%s: %s" % (what, e))
                cache[index] = None
        return cache[index]

    for m, mesh in enumerate(gltf.get("meshes", [])):
        for p, prim in enumerate(mesh["primitives"]):
            where = "mesh %s primitive %d" % (mesh.get("name", m), p)
            attrs = prim["attributes"]
            counts = {k: gltf["accessors"][v]["count"] for k, v in attrs.items() if v < len(gltf["accessors"])}
            if len(set(counts.values())) > 1:
                faults.append("%s: attributes differ in count %s" % (where, counts))
            pos = read(attrs.get("POSITION"), where + " POSITION")
            if pos:
                acc = gltf["accessors"][attrs["POSITION"]]
                for i in range(3):
                    lo, hi = min(v[i] for v in pos), max(v[i] for v in pos)
                    if abs(acc.get("min", [math.nan] * 3)[i] - lo) > 1e-5 or abs(acc.get("max", [math.nan] * 3)[i] - hi) > 1e-5:
                        faults.append("%s: POSITION min/max do not bound the data" % where)
                        break
            normals = read(attrs.get("NORMAL"), where + " NORMAL") or []
            if any(abs(math.sqrt(sum(c * c for c in n)) - 1) > 1e-3 for n in normals):
                faults.append("%s: a normal is not of unit length" % where)
            idx = read(prim.get("indices"), where + " indices") or []
            if len(idx) % 3:
                faults.append("%s: index count is not a multiple of three" % where)
            if pos and any(i[0] >= len(pos) for i in idx):
                faults.append("%s: an index is past the last vertex" % where)
            if "material" in prim and prim["material"] >= len(gltf.get("materials", [])):
                faults.append("%s: material out of range" % where)
            if "JOINTS_0" in attrs:
                joints = read(attrs["JOINTS_0"], where + " JOINTS_0") or []
                weights = read(attrs.get("WEIGHTS_0"), where + " WEIGHTS_0") or []
                skinned = [n for n in nodes if n.get("mesh") == m and "skin" in n]
                count = len(gltf["skins"][skinned[0]["skin"]]["joints"]) if skinned else 0
                if not skinned:
                    faults.append("%s: has joints but no node gives it a skin" % where)
                if any(j >= count for js in joints for j in js):
                    faults.append("%s: a joint index is past the skin's joints" % where)
                if any(abs(sum(ws) - 1) > 1e-3 for ws in weights):
                    faults.append("%s: a vertex's weights do not sum to one" % where)

    def node_ok(index, what):
        if not isinstance(index, int) or not 0 <= index < len(nodes):
            faults.append("%s names node %s, which does not exist" % (what, index))
            return False
        return True

    for n, node in enumerate(nodes):
        for c in node.get("children", []):
            node_ok(c, "node %s" % node.get("name", n))
    for s, skin in enumerate(gltf.get("skins", [])):
        ibm = read(skin.get("inverseBindMatrices"), "skin %d inverse binds" % s)
        if ibm is not None and len(ibm) != len(skin["joints"]):
            faults.append("skin %d: %d inverse binds for %d joints" % (s, len(ibm), len(skin["joints"])))
        names = [nodes[j].get("name") for j in skin["joints"] if node_ok(j, "skin %d" % s)]
        missing = [j for j in REQUIRED_JOINTS if j not in names]
        if missing:
            faults.append("skin %d lacks joints %s" % (s, ", ".join(missing)))
    clips = {}
    for a, anim in enumerate(gltf.get("animations", [])):
        clips[anim.get("name")] = anim
        for c in anim["channels"]:
            where = "animation %s" % anim.get("name", a)
            node_ok(c["target"].get("node"), where)
            sampler = anim["samplers"][c["sampler"]]
            times = read(sampler["input"], where + " input") or []
            out = read(sampler["output"], where + " output") or []
            if len(times) != len(out):
                faults.append("%s: %d times for %d values" % (where, len(times), len(out)))
            if any(times[i][0] >= times[i + 1][0] for i in range(len(times) - 1)):
                faults.append("%s: key times do not increase" % where)
            if c["target"]["path"] == "rotation" and any(abs(sum(x * x for x in q) - 1) > 1e-3 for q in out):
                faults.append("%s: a rotation key is not a unit quaternion" % where)
    want = {"person": PERSON_CLIPS, "weapon": WEAPON_CLIPS}.get(kind, ())
    lacking = [c for c in want if c not in clips]
    if lacking:
        faults.append("no clip named %s" % ", ".join(lacking))
    if kind == "person" and not gltf.get("skins"):
        faults.append("a person without a skin")
    if kind == "weapon" and "Muzzle" not in [n.get("name") for n in nodes]:
        faults.append("no node named Muzzle")
    if len(gltf.get("scenes", [])) != 1:
        faults.append("expected one scene")
    return ["%s: %s" % (name, f) for f in faults]
