#!/usr/bin/env bash
# Builds the libFuzzer programs (the fuzz preset: clang, ASan + UBSan) and runs each on
# its seed corpus for SECONDS (default 10). New inputs go to build/fuzz/corpus/NAME, and
# a crash to build/fuzz/findings/: copy such a file into tests/fuzz/corpus/NAME with
# the fix. Usage: scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(scenefile_fuzz settings_fuzz scenario_fuzz contentlists_fuzz timeline_fuzz prefs_fuzz model_fuzz)
mkdir -p build/fuzz/findings
# The programs write each input to a scratch file: memory is far quicker than a disk.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=0
for name in "${names[@]}"; do
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  log="build/fuzz/$name.log"
  if ASAN_OPTIONS=detect_leaks=0 "build/fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -m1 stat::number_of_executed_units "$log" | awk '{print $2}') executions, no finding"
  else
    echo "$name: FOUND A PROBLEM (see $log and build/fuzz/findings/)"
    grep -m5 -E "ERROR|runtime error|==[0-9]+==" "$log" || tail -20 "$log"
    failed=1
  fi
done
exit $failed
