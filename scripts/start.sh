#!/usr/bin/env bash
# Builds Selvio and starts the window on FILE, or on a copy of the bundled sample survey (and
# its matrix file) in the build folder: the window rewrites the matrix file beside the file
# it opens, and the sample in data/ stays as committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

# The display is checked before the build, so that a dead one is told in a line, not after it.
platform=${QT_QPA_PLATFORM:-}
if [ -z "$platform" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ -z "${DISPLAY:-}" ]; then
    echo "selvio: no display (DISPLAY is not set); start it from a desktop session, or run headless with QT_QPA_PLATFORM=offscreen $0" >&2
    exit 1
  fi
  bash "$root/scripts/install-deps.sh"  # xdpyinfo comes with x11-utils
  if ! xdpyinfo >/dev/null 2>&1; then
    echo "selvio: the display $DISPLAY does not answer; start it (for example Xvfb $DISPLAY &), or run headless with QT_QPA_PLATFORM=offscreen $0" >&2
    exit 1
  fi
fi

# A new build/ gets the options of the test command's normal build, which then builds on in
# it; a build/ configured otherwise is built as it is.
source "$root/scripts/build-folder.sh"
options=()
[ -f "$build/CMakeCache.txt" ] || options=("${normal_build_options[@]}")
SELVIO_TARGET=selvio bash "$root/scripts/build.sh" "$build" "${options[@]}"

if [ $# -ge 1 ]; then
  file=$1
else
  mkdir -p "$build/sample"
  # A newer sample replaces the copy (data, matrix, check file); the matrix the window saved in
  # the copy stays otherwise.
  cp -u "$root/data/indagine.rec" "$root/data/indagine.mtr" "$root/data/indagine.chk" "$build/sample/"
  file="$build/sample/indagine.rec"
fi
exec "$build/app/selvio" "$file"
