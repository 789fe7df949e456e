#!/bin/sh
# The art direction's screenshots, made by the game itself under a virtual display:
# a day level after a shot, a night level in the rain, a snow level and an airstrike
# level. Shrunk to half size into docs/art.
# Usage: scripts/art-shots.sh [BUILD_DIR]   (needs xvfb-run and ImageMagick's convert)
set -e
build="${1:-build/default}"
game="$build/app/game/commando"
out=docs/art
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shoot() {  # NAME MISSION REPLAY-LINES
  printf '%s\n' "$3" > "$tmp/$1.replay"
  xvfb-run -a -s '-screen 0 1280x720x24' "$game" --data-dir "$tmp/data-$1" --windowed 1280x720 \
    --mission "$2" --replay "$tmp/$1.replay" > "$tmp/$1.log" 2>&1
  convert "$tmp/$1.png" -resize 50% "$out/$1.png"
}

# An opening cutscene, where the level has one, is skipped; the objective panel closes
# with Enter; a little later the level is in play.
opening="20 click 1180 50
60 key Return"
shoot day Day:2 "$opening
120 press Left
121 release Left
122 shot $tmp/day.png
123 quit"
for level in night:Night:1 snow:StoryMode:1 airstrike:Airstrike:1; do
  name=${level%%:*}
  shoot "$name" "${level#*:}" "$opening
150 shot $tmp/$name.png
151 quit"
done
