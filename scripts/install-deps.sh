#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, on Debian 12, whatever the build, the program, the tests and the Debian package (its
# build and its check) need and is missing.
# Idempotent and non-interactive; does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite
  mdbtools-dev libmdb3
  xvfb xauth openbox x11-utils fonts-dejavu-core fonts-dejavu-extra
  locales qt6-translations-l10n breeze-icon-theme
  desktop-file-utils appstream dpkg-dev
  debhelper lintian help2man librsvg2-bin file
  xdg-utils libfile-mimeinfo-perl shared-mime-info man-db
  libxlsxwriter-dev libminizip-dev poppler-utils unzip
  python3 jq
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Russian locale lets the tests show that number reading never follows the locale's separator.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
