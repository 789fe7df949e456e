#!/usr/bin/env bash
# SIGKILLs the game's writes to its preference store KILLS times (default 1,000) at
# random moments and reports lost acknowledged writes and unreadable stores; exits 0
# only when both are 0. Usage: scripts/kill-loop.sh [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/default/app/sim/commando-sim ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target commando-sim
fi
exec build/default/app/sim/commando-sim --seed "${2:-$RANDOM}" kill-loop --kills "${1:-1000}"
