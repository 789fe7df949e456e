#!/bin/sh
# The window's frame at Mesa's software renderer with 2, 4 and all of its threads.
# Usage: bench/render/threads.sh BUILD_DIR [benchmark options...]
set -e
bench="$1/bench/render/render_bench"
shift
for threads in 2 4 all; do
  if [ "$threads" = all ]; then unset LP_NUM_THREADS; else export LP_NUM_THREADS=$threads; fi
  xvfb-run -a -s '-screen 0 1920x1080x24' env LIBGL_ALWAYS_SOFTWARE=1 "$bench" "$@"
done
