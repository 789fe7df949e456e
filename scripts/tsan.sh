#!/usr/bin/env bash
# ThreadSanitizer run (the tsan preset, gcc): the code that runs off the frame thread is
# the sound device's callback, which mixes the voices the frame thread hands over. SDL's
# dummy driver never calls back, so this uses its disk driver, which does, as a device
# would: the audio thread test, then the game itself in a virtual window for FRAMES
# frames (default 600) of the main menu, its music playing. Any report fails the run.
# Usage: scripts/tsan.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-600}"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$PWD/cmake/tsan.supp"
export SDL_AUDIODRIVER=disk LIBGL_ALWAYS_SOFTWARE=1
build/tsan/tests/platform/backend/audio_thread_tests
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# What the device's thread mixed goes to a file, so the run shows the callback ran.
export SDL_DISKAUDIOFILE="$scratch/sound.raw"
# The splash leads to the main menu, whose music plays on the device's thread.
xvfb-run -a -s '-screen 0 1280x720x24' build/tsan/app/game/commando --data-dir "$scratch/data" \
  --windowed 1280x720 --frames "$frames" --screenshot "$scratch/shot.png" >"$scratch/log" 2>&1 || {
  code=$?
  cat "$scratch/log"
  echo "tsan: the game ended with $code under ThreadSanitizer"
  exit 1
}
grep -q "ThreadSanitizer" "$scratch/log" && { cat "$scratch/log"; exit 1; }
mixed=$(stat -c %s "$scratch/sound.raw" 2>/dev/null || echo 0)
if [ "$mixed" -eq 0 ]; then
  cat "$scratch/log"
  echo "tsan: the sound device's thread never ran (no disk audio driver?)"
  exit 1
fi
echo "tsan: $frames frames of the game ($mixed bytes mixed on the sound thread) and the audio thread test, no data race"
