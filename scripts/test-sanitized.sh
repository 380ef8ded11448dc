#!/usr/bin/env bash
# Builds Selvio with clang, AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
# and runs every test suite there and every fuzz target for SELVIO_FUZZ_SECONDS (30) on its
# seeds, meanwhile building the core, the command line and their tests with ThreadSanitizer
# (build-tsan/, without the window, whose Qt is not built for it) and running those suites,
# which hold the runs on several threads (scripts/test-thread-sanitizer.sh). Any sanitizer
# report stops the process that made it and fails its test. Each build holds what its pass runs (the programs the tests start included),
# and a folder configured with other options is configured afresh (scripts/build-folder.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-sanitize"
cxx=$(command -v clang++-14 || command -v clang++)
source "$root/scripts/test-phase.sh"
source "$root/scripts/build-folder.sh"

# Reports stop the program; leaks are looked for at every exit. The suppressions cover
# leaks inside the system's Qt and fontconfig only; each entry says why.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

# The build lists the tests by running them, so the options above are set before it.
mapfile -t configure < <(configure_arguments "$build" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVIO_WERROR=ON -DSELVIO_BUILD_APP=ON -DSELVIO_BUILD_TESTS=ON \
  -DSELVIO_SANITIZE=ON -DSELVIO_SANITIZE_THREADS=OFF -DSELVIO_BENCH_WINDOW=OFF \
  -DSELVIO_FUZZ=ON -DSELVIO_FUZZ_SECONDS="${SELVIO_FUZZ_SECONDS:-30}")
test_phase "sanitizer build (clang, ASan and UBSan) in $build"
bash "$root/scripts/build.sh" "$build" "${configure[@]}"
# The thread sanitizer's pass builds and runs beside the tests below: those leave cores idle
# while the longest of them, each suite whole in one process, still run. Its own process
# group, so that a failure here stops all of it; its report follows the tests'. Its processor
# time counts in the phase during which it ends.
tsan_log="$build/thread-sanitizer-pass.log"
setsid bash "$root/scripts/test-thread-sanitizer.sh" >"$tsan_log" 2>&1 &
thread_pass=$!
trap 'kill -- -"$thread_pass" 2>/dev/null || true' EXIT

# The fuzz runs last a fixed time each, at most one per core, among the tests: the suites
# whole start first, the fuzz runs next, the single tests fill the cores left.
cd "$build"
test_phase "tests under ASan and UBSan, and each fuzz target for ${SELVIO_FUZZ_SECONDS:-30} s, beside the thread sanitizer's pass"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

test_phase "thread sanitizer: build of the core and the command line, and their tests (its report)"
thread_status=0
wait "$thread_pass" || thread_status=$?
trap - EXIT
cat "$tsan_log"
end_phase
exit "$thread_status"
