#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  zlib1g-dev libsodium-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-multimedia-dev libgl-dev
  # Qt Charts' CMake package needs Qt OpenGL's development files, which it does not pull in.
  qt6-charts-dev libqt6opengl6-dev
  # Qt Svg writes the load graph as an SVG picture.
  qt6-svg-dev
  # Qt's own texts (file dialogs, standard buttons) in Czech; the program runs without them.
  qt6-translations-l10n
  zip unzip libxml2-utils
  # XLSX and PDF from the command line; a monospaced font for the PDF pages and a reader of them.
  libxlsxwriter-dev libcairo2-dev fonts-dejavu-core poppler-utils
  # The Debian package: cpack finds the libraries' packages with dpkg-shlibdeps, which needs file.
  dpkg-dev file
)
# Extra readers for the output checks (skipped by the tests when absent): ZUNDA_FULL_READERS=1.
if [ "${ZUNDA_FULL_READERS:-0}" = 1 ]; then
  # libreoffice-base-drivers carries the dBase driver that Calc opens .dbf files with.
  packages+=(libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-base-drivers python3-openpyxl lintian)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
