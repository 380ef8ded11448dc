#!/usr/bin/env bash
# Installs what is missing, configures and builds Selvio.
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# SELVIO_TARGET="name..." builds those targets instead of all.
# The compiler runs through ccache when it is installed, with a cache of this checkout's own
# (scripts/compiler-cache.sh): rebuilds are quick, and a fresh clone starts from an empty cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true

bash "$root/scripts/install-deps.sh"
source "$root/scripts/compiler-cache.sh"

generator=()
# Ninja for a new folder, or one configured afresh (--fresh drops the old generator with the cache).
if command -v ninja >/dev/null 2>&1 && { [ ! -f "$build/CMakeCache.txt" ] || [[ " $* " == *" --fresh "* ]]; }; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" "-DCMAKE_CXX_COMPILER_LAUNCHER=$(compiler_launcher)" "$@" \
  >/dev/null
# shellcheck disable=SC2086  # SELVIO_TARGET is a list of names
cmake --build "$build" --parallel "$(nproc)" ${SELVIO_TARGET:+--target $SELVIO_TARGET}
