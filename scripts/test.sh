#!/usr/bin/env bash
# Builds Selvio with warnings as errors and runs every test suite (the window tests headless),
# then builds it again with clang and the address and undefined-behaviour sanitizers and runs
# every suite there too, with each fuzz target for 30 seconds, and the core and command-line
# suites once more with the thread sanitizer (scripts/test-sanitized.sh).
# SELVIO_SKIP_SANITIZERS=1 leaves out the sanitizer builds, for a slow machine; CI never sets it.
# The normal build goes on in build/, the folder of start.sh, when that is new or configured
# with the same options (scripts/build-folder.sh), and in build-test/ otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/test-phase.sh"
source "$root/scripts/build-folder.sh"

build="$root/build"
if [ -f "$build/CMakeCache.txt" ] && ! configured_with "$build" "${normal_build_options[@]}"; then
  build="$root/build-test"
fi
mapfile -t configure < <(configure_arguments "$build" "${normal_build_options[@]}")
test_phase "build (warnings as errors) in $build"
bash "$root/scripts/build.sh" "$build" "${configure[@]}"
test_phase "tests: core, command line, window (offscreen) and its journeys (X under xvfb-run)"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
end_phase

if [ "${SELVIO_SKIP_SANITIZERS:-0}" = 1 ]; then
  echo "SELVIO_SKIP_SANITIZERS=1: the sanitizer build and the fuzz runs are skipped" >&2
else
  bash "$root/scripts/test-sanitized.sh"
fi
skipped_on_purpose
