#!/usr/bin/env bash
# Plays the game at random for EVENTS events (default 1,000,000) from SEED, checking
# after each what must always hold. Usage: scripts/monkey.sh [EVENTS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/default/app/sim/commando-sim ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target commando-sim
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
build/default/app/sim/commando-sim --data-dir "$data" --seed "${2:-$RANDOM}" monkey --events "${1:-1000000}"
