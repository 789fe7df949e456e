#!/usr/bin/env bash
# Records the regression replays of tests/replays/ again from their scripts, after a
# change to the game that is meant to change how those levels play. Needs a default
# build (cmake --build --preset default).
set -euo pipefail
cd "$(dirname "$0")/.."
sim=build/default/app/sim/commando-sim
dir=tests/replays
"$sim" --seed 1 record "$dir/activity_won.scn" --mode Activity --level 3 --out "$dir/activity_won.rec"
"$sim" --seed 2 record "$dir/activity_lost.scn" --mode Activity --level 2 --out "$dir/activity_lost.rec"
"$sim" --seed 3 record "$dir/day_skirmish.scn" --mode Day --level 2 --out "$dir/day_skirmish.rec"
for replay in "$dir"/*.rec; do "$sim" replay "$replay"; done
