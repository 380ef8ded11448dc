#!/usr/bin/env bash
# Builds Selvio with warnings as errors and runs every test suite (the window tests headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-test"

bash "$root/scripts/build.sh" "$build" -DSELVIO_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
