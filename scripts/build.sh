#!/usr/bin/env bash
# Installs what is missing, configures and builds Selvio.
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake arguments...]
# SELVIO_TARGET=name builds one target instead of all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true

bash "$root/scripts/install-deps.sh"

generator=()
command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ] && generator=(-G Ninja)
cmake -S "$root" -B "$build" "${generator[@]}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" ${SELVIO_TARGET:+--target "$SELVIO_TARGET"}
