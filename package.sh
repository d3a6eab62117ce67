#!/usr/bin/env bash
# Builds the Debian package of Tochlit and installs it (apt-get, with its dependencies): afterwards
# Tochlit is in the desktop's menu and `Tochlit` on the PATH. With --no-install it only builds
# build/tochlit_<version>_<arch>.deb.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${TOCHLIT_BUILD_DIR:-$here/build}"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/tochlit_*.deb | head -n 1)"
echo "Package: $deb"
if [ "${1:-}" != "--no-install" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$deb"
fi
