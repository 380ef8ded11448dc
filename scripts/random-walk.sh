#!/usr/bin/env bash
# Runs the random walk of user actions on the window (tests/app/RandomWalkTest.cpp) for many
# seeds and steps, beyond the fixed seeds of the test command. Each seed is a walk on a fresh
# window (offscreen); a failure prints its seed, its actions and the line that replays it.
# Usage: scripts/random-walk.sh [FIRST-LAST] [STEPS] [BUILD_DIR]
#   default seeds 1000-1099, 200 steps each (20 000 steps, under two minutes on 3 cores).
# SELVIO_WALK_LOG=1 prints every walk's actions too.
# Exit 0 when every walk passes, 1 when one fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-1000-1099}
steps=${2:-200}
build=${3:-"$root/build"}

SELVIO_TARGET="selvio-app-tests selvio-cli" bash "$root/scripts/build.sh" "$build" >/dev/null
first=${seeds%-*}
last=${seeds#*-}
jobs=$(nproc)
# The seeds in as many slices as there are cores, each slice one test program.
status=0
pids=()
for ((slice = 0; slice < jobs; ++slice)); do
  from=$((first + slice * (last - first + 1) / jobs))
  to=$((first + (slice + 1) * (last - first + 1) / jobs - 1))
  ((from <= to)) || continue
  SELVIO_WALK_SEEDS=$from-$to SELVIO_WALK_STEPS=$steps QT_QPA_PLATFORM=offscreen \
    "$build/tests/app/selvio-app-tests" --gtest_filter='Seeds/RandomWalkTest.*' --gtest_brief=1 \
    2> >(grep -v '^This plugin does not support' >&2) &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
echo "random walk: seeds $seeds, $steps steps each: $([ $status = 0 ] && echo passed || echo FAILED)"
exit $status
