#!/usr/bin/env python3
"""Checks the layers of the source tree and the link lists of its libraries.

    python3 scripts/check_layers.py [ROOT]

Fails (exit 1, one line per fault) when
  - a file includes from a layer it may not see: platform sees platform; kit sees kit
    and platform; game sees game, kit and platform; app sees everything. Tests and
    benchmarks see their own layer and below;
  - a file outside app/ (and the backends' own folder and tests) includes a backend
    header (platform/backend/...);
  - a third-party header that a platform piece wraps reaches, through our headers, a
    file outside that piece (Bullet outside platform/physics);
  - a library of app/, game/, kit/ or platform/ links a piece of ours that none of its
    files includes, or includes a piece it does not link.
"""

import os
import re
import sys

LAYERS = ["platform", "kit", "game", "app"]  # each sees itself and those before it
SOURCE_EXT = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# Benchmark folders by the layer whose code they measure.
BENCH_LAYERS = {
    "core": "platform", "physics": "platform", "prefs": "platform", "scenefile": "platform",
    "kit": "kit", "mission": "game", "render": "app", "autoplay": "app",
}

# Test fixtures that load the shipped content must register every module's types, so
# they see app/common whatever layer their tests are about.
CONTENT_FIXTURES = {
    "tests/kit/worldsupport/ArenaWorld.cpp",
    "tests/kit/arena/ArenaTest.cpp",
}

# Third-party headers kept behind one piece: (include prefixes, the piece's folder).
WRAPPED = [
    (("btBullet", "LinearMath/", "BulletCollision/", "BulletDynamics/", "BulletSoftBody/"), "platform/physics"),
    (("sndfile",), "platform/audio"),
    (("tiny_gltf",), "platform/model"),
]


def layer_of(path):
    """The layer whose rules a file follows, or None for files outside the code."""
    parts = path.split("/")
    if parts[0] in LAYERS:
        return parts[0]
    if parts[0] == "tests" and len(parts) > 2:
        if path in CONTENT_FIXTURES:
            return "app"
        if parts[1] in LAYERS:
            return parts[1]
        return "app"  # tests/content and the like play the whole game
    if parts[0] == "bench" and len(parts) > 2:
        if parts[1] not in BENCH_LAYERS:
            raise SystemExit(f"check_layers: {path}: bench/{parts[1]} is not in BENCH_LAYERS of {__file__}")
        return BENCH_LAYERS[parts[1]]
    return None


def sees(layer, target):
    return LAYERS.index(target) <= LAYERS.index(layer)


def source_files(root):
    for top in LAYERS + ["tests", "bench"]:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_EXT):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def read_includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = f.read()
    out = []
    for m in INCLUDE.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        out.append((line, m.group(1) == "<", m.group(2)))
    return out


def resolve(root, path, name):
    """The file of ours an include names: from the root, or beside the includer."""
    for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")):
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check_includes(root, files, includes):
    faults = []
    for path in files:
        layer = layer_of(path)
        for line, angled, name in includes[path]:
            if angled:
                continue
            top = name.split("/")[0]
            where = f"{path}:{line}: includes \"{name}\""
            if top in LAYERS and not sees(layer, top):
                faults.append(f"{where}: {layer} may not see {top}")
            if name.startswith("platform/backend/"):
                own = path.startswith("platform/backend/") or path.startswith("tests/platform/backend/")
                if layer != "app" and not own:
                    faults.append(f"{where}: backend headers are for app/ only")
    return faults


def check_wrapped(root, files, includes):
    """Follows our includes to find every file a wrapped library's headers reach."""
    reach = {}

    def reaches(path, prefixes, stack=()):
        key = (path, prefixes)
        if key in reach:
            return reach[key]
        reach[key] = False  # include cycles end here
        found = False
        for _, angled, name in includes.get(path, []):
            if angled and name.startswith(prefixes):
                found = True
            elif not angled:
                target = resolve(root, path, name)
                if target and target in includes and reaches(target, prefixes):
                    found = True
        reach[key] = found
        return found

    faults = []
    for prefixes, home in WRAPPED:
        for path in files:
            inside = path.startswith(home + "/") or path.startswith("tests/" + home + "/") or \
                path.startswith("bench/" + home.split("/")[-1] + "/")
            if not inside and reaches(path, prefixes):
                faults.append(f"{path}: reaches {prefixes[0]}... headers, which stay inside {home}")
    return faults


# --- link lists -------------------------------------------------------------------

CALL = re.compile(r"(\w+)\s*\(([^()]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "SOURCES", "DEPS"}


def words(args):
    args = re.sub(r"#[^\n]*", "", args)
    return args.split()


def read_targets(root):
    """Targets of the code's CMakeLists: name -> folder, links (ours or not)."""
    targets = {}
    for top in LAYERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            if "CMakeLists.txt" not in files:
                continue
            rel = os.path.relpath(folder, root).replace(os.sep, "/")
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                text = re.sub(r"#[^\n]*", "", f.read())
            for call, args in CALL.findall(text):
                w = words(args)
                if not w:
                    continue
                if call in ("commando_library", "add_library", "add_executable"):
                    deps = w[w.index("DEPS") + 1:] if call == "commando_library" and "DEPS" in w else []
                    targets[w[0]] = {"folder": rel, "links": set(deps), "line": call}
                elif call == "target_link_libraries" and w[0] in targets:
                    targets[w[0]]["links"].update(x for x in w[1:] if x not in KEYWORDS)
    return targets


def check_links(root, files, includes, targets):
    by_folder = {t["folder"]: name for name, t in targets.items()}
    folders = sorted(by_folder, key=len, reverse=True)

    def piece_of(path):
        for folder in folders:
            if path.startswith(folder + "/"):
                return by_folder[folder]
        return None

    used = {name: set() for name in targets}
    for path in files:
        owner = piece_of(path) if layer_of(path) and not path.startswith(("tests/", "bench/")) else None
        if not owner:
            continue
        for _, angled, name in includes[path]:
            if angled:
                continue
            target = resolve(root, path, name)
            piece = piece_of(target) if target else None
            if piece and piece != owner:
                used[owner].add(piece)
    faults = []
    for name in sorted(targets):
        links = {x for x in targets[name]["links"] if x in targets}
        where = f"{targets[name]['folder']}/CMakeLists.txt: {name}"
        for extra in sorted(links - used[name]):
            faults.append(f"{where} links {extra} but includes none of its headers")
        for missing in sorted(used[name] - links):
            faults.append(f"{where} includes headers of {missing} but does not link it")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = list(source_files(root))
    includes = {path: read_includes(root, path) for path in files}
    faults = check_includes(root, files, includes)
    faults += check_wrapped(root, files, includes)
    faults += check_links(root, files, includes, read_targets(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} faults (layers and link lists: docs/architecture.md)")
        return 1
    print(f"check_layers: {len(files)} files, layers and link lists as they should be")
    return 0


if __name__ == "__main__":
    sys.exit(main())
