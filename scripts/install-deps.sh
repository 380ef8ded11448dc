#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Selvio need.
# Idempotent: does nothing when every package is already installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-charts-dev qt6-qpa-plugins libqt6opengl6-dev libgl-dev qt6-translations-l10n
  libxlsxwriter-dev libreadstat-dev libexpat1-dev libminizip-dev zlib1g-dev
  r-base-core r-cran-haven r-cran-foreign
  libgtest-dev googletest libgmock-dev libbenchmark-dev python3-openpyxl
  fonts-dejavu-core
  clang-14 libclang-rt-14-dev lld
  desktop-file-utils shared-mime-info groff-base
  poppler-utils
  xvfb xauth x11-utils
  cups cups-client cups-filters
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
