#!/usr/bin/env bash
# Builds Selvio and starts the window on FILE (the bundled sample survey by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-"$root/data/indagine.rec"}

SELVIO_TARGET=selvio bash "$root/scripts/build.sh" "$root/build"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "selvio: no display found; start it from a desktop session, or run headless with QT_QPA_PLATFORM=offscreen $0" >&2
  exit 1
fi
exec "$root/build/app/selvio" "$file"
