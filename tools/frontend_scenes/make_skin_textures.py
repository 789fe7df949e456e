#!/usr/bin/env python3
"""Writes the gun skins' camouflage textures (content/textures/skin_*.png) and the texture
catalogue (content/textures.json) that names each gun's skins after content/guns.json.

    python3 tools/frontend_scenes/make_skin_textures.py

Deterministic: blobs of a few colours from a seeded generator, tiled so the pattern wraps.
A gun's first skin is its plain finish and has no file. Python's standard library only.
"""

import json
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
SIZE = 64

# Skin suffix (after the gun's name) -> colours from background to top blob, and a seed.
PATTERNS = {
    "Desert": ([(222, 198, 150), (196, 160, 108), (160, 122, 80), (236, 222, 188)], 7),
    "Woodland": ([(120, 140, 84), (70, 96, 54), (112, 88, 56), (36, 40, 30)], 11),
}


def camo(colours, seed):
    rng = random.Random(seed)
    grid = [[0] * SIZE for _ in range(SIZE)]
    for layer in range(1, len(colours)):
        for _ in range(9):
            cx, cy, r = rng.randrange(SIZE), rng.randrange(SIZE), rng.uniform(5, 12)
            for y in range(SIZE):
                for x in range(SIZE):
                    dx = min(abs(x - cx), SIZE - abs(x - cx))
                    dy = min(abs(y - cy), SIZE - abs(y - cy)) * 1.6
                    if dx * dx + dy * dy < r * r:
                        grid[y][x] = layer
    return [[colours[i] for i in row] for row in grid]


def png(pixels):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.join(CONTENT, "textures")
    os.makedirs(folder, exist_ok=True)
    files = {}
    for suffix, (colours, seed) in PATTERNS.items():
        name = "textures/skin_%s.png" % suffix.lower()
        with open(os.path.join(CONTENT, name), "wb") as f:
            f.write(png(camo(colours, seed)))
        files[suffix] = name
    with open(os.path.join(CONTENT, "guns.json"), encoding="utf-8") as f:
        guns = json.load(f)["guns"]
    textures = []
    for gun in guns:
        prefix = gun["name"].replace(" ", "")
        for texture in gun["GunTexture"]:
            suffix = texture[len(prefix):]
            if suffix in files:
                textures.append({"name": texture, "file": files[suffix], "width": SIZE, "height": SIZE})
    with open(os.path.join(CONTENT, "textures.json"), "w", encoding="utf-8") as f:
        f.write("{\n  \"textures\": [\n" + ",\n".join("    " + json.dumps(t) for t in textures) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
