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
  locales shared-mime-info
)

# The Italian locale, in which the window's file dialogs give sizes, dates and file types in
# Italian (the journeys check them there).
italian_locale() {
  locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i it_IT -f UTF-8 it_IT.UTF-8
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  italian_locale
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
italian_locale
