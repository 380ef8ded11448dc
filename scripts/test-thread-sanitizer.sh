#!/usr/bin/env bash
# Builds the core, the command line and their tests with clang and ThreadSanitizer
# (build-tsan/, without the window, whose Qt is not built for it) and runs those suites, which
# hold the runs on several threads. A report stops the process that made it and fails its test.
# scripts/test-sanitized.sh runs this beside its own pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=$(command -v clang++-14 || command -v clang++)
source "$root/scripts/build-folder.sh"

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
mapfile -t configure < <(configure_arguments "$root/build-tsan" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSELVIO_WERROR=ON -DSELVIO_BUILD_APP=OFF -DSELVIO_BUILD_TESTS=ON \
  -DSELVIO_SANITIZE=OFF -DSELVIO_SANITIZE_THREADS=ON -DSELVIO_BENCH_WINDOW=OFF -DSELVIO_FUZZ=OFF)
bash "$root/scripts/build.sh" "$root/build-tsan" "${configure[@]}"
cd "$root/build-tsan"
ctest --output-on-failure --parallel "$(nproc)" --timeout 900
