#!/usr/bin/env python3
"""The layer check on a small planted tree: clean it passes, and each planted fault
fails it with its own message.

    python3 tests/scripts/check_layers_test.py scripts/check_layers.py
"""

import os
import subprocess
import sys
import tempfile

CHECKER = os.path.abspath(sys.argv[1])

CLEAN = {
    "platform/core/CMakeLists.txt": "commando_library(platform_core SOURCES Engine.cpp)\n",
    "platform/core/Engine.h": "#pragma once\n#include <vector>\n",
    "platform/core/Engine.cpp": '#include "platform/core/Engine.h"\n',
    "platform/physics/CMakeLists.txt":
        "commando_library(platform_physics SOURCES World.cpp DEPS platform_core PkgConfig::BULLET)\n",
    "platform/physics/World.h": '#pragma once\n#include "platform/core/Engine.h"\n',
    "platform/physics/BulletMath.h": "#pragma once\n#include <LinearMath/btVector3.h>\n",
    "platform/physics/World.cpp": '#include "platform/physics/World.h"\n#include "platform/physics/BulletMath.h"\n',
    "platform/backend/sdl/CMakeLists.txt":
        "commando_library(platform_backend_sdl SOURCES Window.cpp DEPS platform_core)\n",
    "platform/backend/sdl/Window.h": '#pragma once\n#include "platform/core/Engine.h"\n',
    "platform/backend/sdl/Window.cpp": '#include "platform/backend/sdl/Window.h"\n',
    "kit/player/CMakeLists.txt": "commando_library(kit_player\n  SOURCES Player.cpp\n  DEPS platform_physics)\n",
    "kit/player/Player.h": '#pragma once\n#include "platform/physics/World.h"\n',
    "kit/player/Player.cpp": '#include "kit/player/Player.h"\n',
    "game/core/CMakeLists.txt": "commando_library(game_core SOURCES Run.cpp DEPS kit_player)\n",
    "game/core/Run.h": '#pragma once\n#include "kit/player/Player.h"\n',
    "game/core/Run.cpp": '#include "game/core/Run.h"\n',
    "app/game/CMakeLists.txt": "add_executable(commando main.cpp)\n"
                               "target_link_libraries(commando PRIVATE game_core platform_backend_sdl)\n",
    "app/game/main.cpp": '#include "game/core/Run.h"\n#include "platform/backend/sdl/Window.h"\n',
    "tests/kit/player/PlayerTest.cpp": '#include "kit/player/Player.h"\n',
    "tests/platform/backend/WindowTest.cpp": '#include "platform/backend/sdl/Window.h"\n',
}

# (what is planted, file -> text added or replacing, a line the checker must print)
PLANTED = [
    ("kit sees game", {"kit/player/Player.cpp": '+#include "game/core/Run.h"\n'},
     'kit/player/Player.cpp:2: includes "game/core/Run.h": kit may not see game'),
    ("platform sees kit", {"platform/core/Engine.cpp": '+#include "kit/player/Player.h"\n'},
     "platform may not see kit"),
    ("a kit test sees game", {"tests/kit/player/PlayerTest.cpp": '+#include "game/core/Run.h"\n'},
     'tests/kit/player/PlayerTest.cpp:2: includes "game/core/Run.h": kit may not see game'),
    ("game sees a backend", {"game/core/Run.cpp": '+#include "platform/backend/sdl/Window.h"\n'},
     "game/core/Run.cpp:2: includes \"platform/backend/sdl/Window.h\": backend headers are for app/ only"),
    ("Bullet reaches kit", {"platform/physics/World.h": '+#include "platform/physics/BulletMath.h"\n'},
     "kit/player/Player.h: reaches btBullet... headers, which stay inside platform/physics"),
    ("a link without use", {"game/core/CMakeLists.txt":
                            "=commando_library(game_core SOURCES Run.cpp DEPS kit_player platform_backend_sdl)\n"},
     "game/core/CMakeLists.txt: game_core links platform_backend_sdl but includes none of its headers"),
    ("a use without link", {"kit/player/CMakeLists.txt": "=commando_library(kit_player SOURCES Player.cpp)\n"},
     "kit/player/CMakeLists.txt: kit_player includes headers of platform_physics but does not link it"),
]


def write_tree(root, changes):
    for path, text in CLEAN.items():
        change = changes.get(path, "")
        if change.startswith("="):
            text = change[1:]
        elif change.startswith("+"):
            text += change[1:]
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, changes)
        done = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    failures = []
    code, out = run({})
    if code != 0:
        failures.append(f"the clean tree fails (exit {code}):\n{out}")
    for name, changes, wanted in PLANTED:
        code, out = run(changes)
        if code != 1 or wanted not in out:
            failures.append(f"{name}: wanted exit 1 and the line\n  {wanted}\ngot exit {code}:\n{out}")
    for failure in failures:
        print(failure)
    print(f"{len(PLANTED) + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
