#!/usr/bin/env bash
# Draws the README's picture of the window on the sample file, without a display.
# Usage: scripts/window-picture.sh [FILE] [PICTURE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:-"$root/data/indagine.rec"}
picture=${2:-"$root/docs/selvio-window.png"}

SELVIO_TARGET=selvio-window-picture bash "$root/scripts/build.sh" "$root/build"
mkdir -p "$(dirname "$picture")"
QT_QPA_PLATFORM=offscreen "$root/build/desktop/selvio-window-picture" "$file" "$picture"
echo "$picture"
