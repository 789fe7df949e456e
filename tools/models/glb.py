"""Binary glTF 2.0 writing, and the reader the validator checks every written file with."""

import json
import math
import struct

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
SIZES = {FLOAT: 4, UBYTE: 1, USHORT: 2, UINT: 4, 5120: 1, 5122: 2}
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMAT = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I", 5120: "b", 5122: "h"}
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Document:
    """One scene of nodes, meshes, a skin and animations, gathered into one buffer."""

    def __init__(self, generator="commando model tool"):
        self.gltf = {"asset": {"version": "2.0", "generator": generator}, "scene": 0, "scenes": [],
                     "nodes": [], "meshes": [], "materials": [], "accessors": [], "bufferViews": [],
                     "buffers": []}
        self.data = bytearray()
        self._materials = {}

    # --- buffers ---
    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False):
        width = COMPONENTS[kind]
        flat = [c for v in values for c in (v if isinstance(v, (tuple, list)) else (v,))]
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<%d%s" % (len(flat), FORMAT[component]), *flat)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.gltf["bufferViews"].append(view)
        acc = {"bufferView": len(self.gltf["bufferViews"]) - 1, "componentType": component,
               "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [min(flat[i::width]) for i in range(width)]
            acc["max"] = [max(flat[i::width]) for i in range(width)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    # --- content ---
    def material(self, name, rgba):
        if name not in self._materials:
            self.gltf["materials"].append({"name": name, "pbrMetallicRoughness": {
                "baseColorFactor": [round(c, 4) for c in rgba], "metallicFactor": 0.0, "roughnessFactor": 1.0}})
            self._materials[name] = len(self.gltf["materials"]) - 1
        return self._materials[name]

    def mesh(self, name, mesh, colours):
        """`colours` maps each material name of the mesh to its base colour."""
        prims = []
        for material, g in mesh.groups.items():
            verts = g["verts"]
            attrs = {"POSITION": self.accessor([v[0] for v in verts], "VEC3", target=ARRAY_BUFFER, bounds=True),
                     "NORMAL": self.accessor([v[1] for v in verts], "VEC3", target=ARRAY_BUFFER),
                     "TEXCOORD_0": self.accessor([v[2] for v in verts], "VEC2", target=ARRAY_BUFFER)}
            if verts and verts[0][3]:
                joints, weights = [], []
                for v in verts:
                    pairs = list(v[3]) + [(0, 0.0)] * (4 - len(v[3]))
                    joints.append(tuple(j for j, _ in pairs))
                    weights.append(tuple(w for _, w in pairs))
                attrs["JOINTS_0"] = self.accessor(joints, "VEC4", USHORT, ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = self.accessor(weights, "VEC4", target=ARRAY_BUFFER)
            index_kind = USHORT if len(verts) < 65536 else UINT
            prims.append({"attributes": attrs,
                          "indices": self.accessor(g["indices"], "SCALAR", index_kind, ELEMENT_ARRAY_BUFFER),
                          "material": self.material(material, colours[material]), "mode": 4})
        self.gltf["meshes"].append({"name": name, "primitives": prims})
        return len(self.gltf["meshes"]) - 1

    def node(self, name, translation=None, rotation=None, mesh=None, skin=None, children=None):
        n = {"name": name}
        if translation and any(translation):
            n["translation"] = [round(c, 5) for c in translation]
        if rotation and tuple(rotation) != (0, 0, 0, 1):
            n["rotation"] = [round(c, 6) for c in rotation]
        if mesh is not None:
            n["mesh"] = mesh
        if skin is not None:
            n["skin"] = skin
        if children:
            n["children"] = list(children)
        self.gltf["nodes"].append(n)
        return len(self.gltf["nodes"]) - 1

    def add_children(self, parent, children):
        self.gltf["nodes"][parent].setdefault("children", []).extend(children)

    def skin(self, joints, inverse_binds, skeleton):
        self.gltf.setdefault("skins", []).append({
            "joints": list(joints), "skeleton": skeleton,
            "inverseBindMatrices": self.accessor([tuple(m) for m in inverse_binds], "MAT4")})
        return len(self.gltf["skins"]) - 1

    def animation(self, name, channels):
        """channels: (node, "translation" | "rotation", times, values)."""
        anim = {"name": name, "channels": [], "samplers": []}
        inputs = {}
        for node, path, times, values in channels:
            key = tuple(times)
            if key not in inputs:
                inputs[key] = self.accessor([round(t, 4) for t in times], "SCALAR", bounds=True)
            out = self.accessor([tuple(round(c, 5) for c in v) for v in values], "VEC4" if path == "rotation"
                                else "VEC3")
            anim["samplers"].append({"input": inputs[key], "output": out, "interpolation": "LINEAR"})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1, "target": {"node": node, "path": path}})
        self.gltf.setdefault("animations", []).append(anim)

    def scene(self, roots):
        self.gltf["scenes"] = [{"nodes": list(roots)}]

    def glb(self):
        while len(self.data) % 4:
            self.data.append(0)
        self.gltf["buffers"] = [{"byteLength": len(self.data)}]
        gltf = {k: v for k, v in self.gltf.items() if v != []}
        text = json.dumps(gltf, separators=(",", ":")).encode("utf-8")
        text += b" " * (-len(text) % 4)
        body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(self.data), 0x004E4942)
        body += bytes(self.data)
        return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


def read(blob):
    """(gltf JSON, binary chunk) of a .glb; ValueError names what is wrong."""
    if len(blob) < 20:
        raise ValueError("shorter than a glb header")
    magic, version, length = struct.unpack_from("<III", blob, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError("not a binary glTF 2.0 file")
    if length != len(blob):
        raise ValueError("header length %d, file holds %d bytes" % (length, len(blob)))
    jlen, jtype = struct.unpack_from("<II", blob, 12)
    if jtype != 0x4E4F534A:
        raise ValueError("first chunk is not JSON")
    gltf = json.loads(blob[20:20 + jlen].decode("utf-8"))
    bin_chunk = b""
    at = 20 + jlen
    if at < len(blob):
        blen, btype = struct.unpack_from("<II", blob, at)
        if btype != 0x004E4942:
            raise ValueError("second chunk is not BIN")
        bin_chunk = blob[at + 8:at + 8 + blen]
    return gltf, bin_chunk


def values(gltf, data, index):
    """An accessor's elements as tuples, after checking it lies inside its view and buffer."""
    acc = gltf["accessors"][index]
    view = gltf["bufferViews"][acc["bufferView"]]
    width = COMPONENTS[acc["type"]]
    size = SIZES[acc["componentType"]]
    stride = view.get("byteStride", width * size)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    end = start + stride * (acc["count"] - 1) + width * size if acc["count"] else start
    if view.get("byteOffset", 0) + view["byteLength"] > len(data):
        raise ValueError("bufferView %d runs past the buffer" % acc["bufferView"])
    if end > view.get("byteOffset", 0) + view["byteLength"]:
        raise ValueError("accessor %d runs past its bufferView" % index)
    if start % size:
        raise ValueError("accessor %d is not aligned" % index)
    fmt = "<%d%s" % (width, FORMAT[acc["componentType"]])
    return [struct.unpack_from(fmt, data, start + i * stride) for i in range(acc["count"])]


def summary(path):
    """(bounds min, bounds max, {node name: translation}) of a written .glb, for the
    scene generators that place a model by its size or a named node."""
    with open(path, "rb") as f:
        gltf, _ = read(f.read())
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            acc = gltf["accessors"][prim["attributes"]["POSITION"]]
            lo = [min(lo[i], acc["min"][i]) for i in range(3)]
            hi = [max(hi[i], acc["max"][i]) for i in range(3)]
    nodes = {n.get("name"): tuple(n.get("translation", (0, 0, 0))) for n in gltf.get("nodes", [])}
    return tuple(lo), tuple(hi), nodes
