#!/usr/bin/env bash
# Builds Selvio with warnings as errors and runs every test suite (the window tests headless),
# then builds it again with clang and the address and undefined-behaviour sanitizers and runs
# every suite there too, with each fuzz target for 30 seconds, and the core and command-line
# suites once more with the thread sanitizer (scripts/test-sanitized.sh).
# SELVIO_SKIP_SANITIZERS=1 leaves out the sanitizer builds, for a slow machine; CI never sets it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-test"
source "$root/scripts/test-phase.sh"

test_phase "build (warnings as errors) in $build"
bash "$root/scripts/build.sh" "$build" -DSELVIO_WERROR=ON
test_phase "tests: core, command line, window (offscreen) and its journeys (X under xvfb-run)"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

if [ "${SELVIO_SKIP_SANITIZERS:-0}" = 1 ]; then
  echo "SELVIO_SKIP_SANITIZERS=1: the sanitizer build and the fuzz runs are skipped" >&2
else
  bash "$root/scripts/test-sanitized.sh"
fi
skipped_on_purpose
