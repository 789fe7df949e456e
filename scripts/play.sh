#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and plays the shipped demo headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target commando-sim
data_dir="${COMMANDO_DEMO_DATA:-$(mktemp -d)}"
./build/default/app/sim/commando-sim --data-dir "$data_dir" run content/demo/privacy_tour.scn
