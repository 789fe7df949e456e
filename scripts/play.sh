#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays it in a window. Without a
# display it plays the shipped demo headless instead, so there is always something to see.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target commando commando-sim
data_dir="${COMMANDO_DATA_DIR:-}"
data_args=()
[ -n "$data_dir" ] && data_args=(--data-dir "$data_dir")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The game starts at the splash (build index 0); COMMANDO_SCENE or --scene picks another.
  scene_args=()
  [ -n "${COMMANDO_SCENE:-}" ] && scene_args=(--scene "$COMMANDO_SCENE")
  exec ./build/default/app/game/commando "${data_args[@]}" "${scene_args[@]}" "$@"
fi
echo "No display here: playing the headless demo instead (commando-sim)."
demo_dir="${data_dir:-$(mktemp -d)}"
exec ./build/default/app/sim/commando-sim --data-dir "$demo_dir" run content/demo/privacy_tour.scn
