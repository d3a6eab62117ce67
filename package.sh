#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Tochlit from debian/ (dpkg-buildpackage, Debian's build flags; only
# what the package installs is built) and installs it with apt-get: afterwards Tochlit is in the
# desktop's menu, `tochlit` and `tochlit-calc` on the PATH, and a double click opens a .tochlit file.
# The sources are copied to build/package/tochlit-<version> (or under TOCHLIT_BUILD_DIR), and the
# package lands in build/package.
# With --no-install nothing is installed, neither the build's tools nor the package: it only builds
# (dpkg-buildpackage names any build tool that is missing; scripts/install-deps.sh installs them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${TOCHLIT_BUILD_DIR:-$here/build}"
install=yes
if [ "${1:-}" = "--no-install" ]; then install=no; fi
if [ "$install" = yes ]; then "$here/scripts/install-deps.sh"; fi

version="$(cd "$here" && dpkg-parsechangelog --show-field Version)"
out="$build/package"
tree="$out/tochlit-$version"
rm -rf "$out"
mkdir -p "$tree"
# The files of the checkout (those git would commit), or, outside git, everything but the builds.
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
    xargs -0 -r cp --parents -t "$tree")
else
  tar -C "$here" --exclude='./build' --exclude='./build-*' --exclude='./.git' -cf - . | tar -C "$tree" -xf -
fi

# The same fixed folder at every build, so that a compiler cache, where there is one, serves again.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR="$tree"
fi
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
(cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
  tail -n 40 "$out/build.log" >&2
  echo "The package was not built: $out/build.log" >&2
  exit 1
}
deb="$(ls "$out"/tochlit_"$version"_*.deb)"
echo "Package: $deb"
if [ "$install" = yes ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "$deb"
fi
