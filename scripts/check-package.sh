#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-package.sh BUILD_DIR VERSION FIXTURES: builds the Debian package (package.sh --no-install,
# under BUILD_DIR/package), checks it as Debian checks a package, installs it on this machine,
# checks the installed program and purges it again. Run by CTest where the packaging tools are;
# it needs root (or sudo) to install, and skips (status 77) without.
#
# Shown: lintian gives no error and no warning (the informational tags left are listed); the
# metainfo and the desktop entry validate; the copyright names every source of the standard's
# tables; after the install a .tochlit file is application/x-tochlit and opens with tochlit;
# `tochlit x.tochlit` opens that calculation, and a broken one is refused with the message of
# "Открыть"; --help and --version answer without a display; the manual pages show; the helper
# answers --help and checks a Data.mdb from its own folder; the purge leaves nothing in /usr and
# keeps the user's figures. Whatever happens, the package is purged at the end.
set -euo pipefail
build="$(cd "$1" && pwd)"
version="$2"
fixtures="$3"
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then SUDO="sudo -n"; else
    echo "SKIP: installing the package needs root or sudo without a password"
    exit 77
  fi
fi

# One check at a time on this machine: they install and purge the same package.
exec 9>"${TMPDIR:-/tmp}/tochlit-check-package.lock"
flock 9
if dpkg-query -W -f='${Status}' tochlit 2>/dev/null | grep -q 'ok installed'; then
  fail "tochlit is installed on this machine already: this check installs and purges it, so it leaves it alone"
fi

work="$(mktemp -d)"
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq tochlit >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- The package ---------------------------------------------------------------------------------
changelog_version="$(cd "$source" && dpkg-parsechangelog --show-field Version)"
[ "$changelog_version" = "$version" ] ||
  fail "debian/changelog is at version $changelog_version, the project at $version"
start=$SECONDS
TOCHLIT_BUILD_DIR="$build" "$source/package.sh" --no-install >/dev/null || fail "the package was not built"
echo "package built in $((SECONDS - start)) s"
deb="$(ls "$build"/package/tochlit_"$version"_*.deb)"
changes="$(ls "$build"/package/tochlit_"$version"_*.changes)"

# The build's log shows the compiler's flags: Debian's own, from dpkg-buildflags.
grep -q -- '-fstack-protector-strong' "$build/package/build.log" || fail "the package was not built with Debian's flags"
if grep -qE '/(tst_|bench_)[a-z_]+\.cpp' "$build/package/build.log"; then fail "the package build built tests"; fi

lintian_out="$(lintian --display-info --no-tag-display-limit "$changes" 2>&1)" || true
echo "$lintian_out"
if grep -qE '^[EW]: ' <<<"$lintian_out"; then fail "lintian reports errors or warnings"; fi

unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
appstream_out="$(appstreamcli validate --pedantic --no-net "$unpacked"/usr/share/metainfo/org.tochlit.tochlit.metainfo.xml 2>&1)" ||
  fail "appstreamcli: $appstream_out"
if grep -qE '^[EWIP]: ' <<<"$appstream_out"; then fail "appstreamcli --pedantic: $appstream_out"; fi
desktop-file-validate "$unpacked/usr/share/applications/tochlit.desktop" || fail "desktop-file-validate"
grep -q '^Exec=tochlit %f$' "$unpacked/usr/share/applications/tochlit.desktop" || fail "the desktop entry's Exec"
[ "$(file -b --mime-type "$unpacked/usr/share/icons/hicolor/256x256/apps/tochlit.png")" = image/png ] ||
  fail "no 256x256 icon"
file -b "$unpacked/usr/share/icons/hicolor/256x256/apps/tochlit.png" | grep -q '256 x 256' || fail "the icon is not 256x256"
for f in usr/bin/tochlit usr/bin/tochlit-calc usr/libexec/tochlit/tochlit-check-database \
  usr/share/tochlit/tochlit-reference.sqlite usr/share/tochlit/help/step1.png usr/share/mime/packages/tochlit.xml \
  usr/share/man/man1/tochlit.1.gz usr/share/man/man1/tochlit-calc.1.gz usr/share/doc/tochlit/copyright \
  usr/share/doc/tochlit/changelog.gz; do
  [ -e "$unpacked/$f" ] || fail "the package lacks /$f"
done
if [ -e "$unpacked/usr/bin/tochlit-check-database" ]; then fail "the helper is in /usr/bin"; fi
# The copyright names every source the standard's tables were transcribed from.
tail -n +2 "$source/data/standard/SOURCES.csv" | cut -d, -f2 | while read -r address; do
  grep -qF "$address" "$unpacked/usr/share/doc/tochlit/copyright" || fail "the copyright does not name $address"
done

# --- Installed ----------------------------------------------------------------------------------
installed=yes
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
  fail "the package did not install: $(tail -n 20 "$work/apt.log")"
home="$work/home"
mkdir -p "$home"
run() { (cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  XDG_DATA_HOME="$home/.local/share" LC_ALL=C.UTF-8 "$@"); }

# --help and --version with no display at all.
out="$(run env -u QT_QPA_PLATFORM tochlit --help)" || fail "tochlit --help without a display"
grep -q 'Использование: tochlit' <<<"$out" || fail "tochlit --help says: $out"
out="$(run env -u QT_QPA_PLATFORM tochlit --version)" || fail "tochlit --version without a display"
[ "$out" = "Tochlit $version" ] || fail "tochlit --version says: $out"
out="$(/usr/libexec/tochlit/tochlit-check-database --help)" || fail "tochlit-check-database --help"
grep -q 'Использование: tochlit-check-database' <<<"$out" || fail "tochlit-check-database --help says: $out"

# The manual pages.
out="$(run man -P cat tochlit-calc 2>&1)" || fail "man tochlit-calc: $out"
grep -q -- '--batch' <<<"$out" || fail "man tochlit-calc shows: $out"
out="$(run man -P cat tochlit 2>&1)" || fail "man tochlit: $out"
grep -q 'ПАРАМЕТРЫ' <<<"$out" && grep -q -- '--database' <<<"$out" || fail "man tochlit shows: $out"

# A saved calculation: its file type, the program that opens it, and the calculation it opens.
cat >"$home/x.tochlit" <<'EOF'
{
  "format": "tochlit-calculation", "version": 1,
  "program": {"name": "Tochlit", "version": "0.1"}, "saved": "2026-12-01T10:00:00",
  "database": {"kind": "shipped", "file": "tochlit-reference.sqlite"},
  "inputs": {"process": 3, "alloy": 2},
  "completed": ["process", "alloy"],
  "page": 1, "subStep": 0, "figures": {}
}
EOF
out="$(run xdg-mime query filetype "$home/x.tochlit")"
[ "$out" = application/x-tochlit ] || fail "xdg-mime query filetype x.tochlit: $out"
out="$(run xdg-mime query default application/x-tochlit)"
[ "$out" = tochlit.desktop ] || fail "xdg-mime query default application/x-tochlit: $out"
out="$(run env QT_QPA_PLATFORM=offscreen timeout 120 tochlit --self-test x.tochlit 2>&1)" ||
  fail "tochlit x.tochlit did not open it: $out"
grep -q '"process": 3' <<<"$out" && grep -q '"alloy": 2' <<<"$out" ||
  fail "tochlit x.tochlit opened another calculation: $out"
echo '{"format": "tochlit-calculation", "version": 1' >"$home/broken.tochlit"
status=0
out="$(run env QT_QPA_PLATFORM=offscreen timeout 120 tochlit --self-test broken.tochlit 2>&1)" || status=$?
[ "$status" = 1 ] && grep -q 'Расчёт из файла «broken.tochlit» не открыт' <<<"$out" ||
  fail "a broken file was not refused as \"Открыть\" refuses it (status $status): $out"

# A Data.mdb in the start folder is checked by the installed helper before the program reads it:
# a whole file opens, a damaged one is refused, by the window and by tochlit-calc.
mkdir -p "$home/whole" "$home/damaged"
cp "$fixtures/reference-schema.mdb" "$home/whole/Data.mdb"
cp "$fixtures/damaged/zeroed-oneKRTO-datapage.mdb" "$home/damaged/Data.mdb"
out="$(cd "$home/whole" && QT_QPA_PLATFORM=offscreen HOME="$home" timeout 120 tochlit --self-test 2>&1)" ||
  fail "the installed program did not open a whole Data.mdb: $out"
grep -qF "$home/whole/Data.mdb" <<<"$out" || fail "the installed program opened another database than Data.mdb: $out"
status=0
out="$(cd "$home/damaged" && QT_QPA_PLATFORM=offscreen HOME="$home" timeout 120 tochlit --self-test 2>&1)" || status=$?
[ "$status" = 1 ] && grep -q 'нельзя использовать' <<<"$out" ||
  fail "the installed program did not refuse a damaged Data.mdb (status $status): $out"
casting=(--process 5 --alloy 1 --size 500 --thickness 10 --length 200 --mould multiple --treatment none --mass 2,5
  --nominal 120 --machining rough)
status=0
out="$(run tochlit-calc "${casting[@]}" --database "$home/damaged/Data.mdb" 2>&1)" || status=$?
[ "$status" = 2 ] && grep -q 'нельзя использовать' <<<"$out" ||
  fail "the installed tochlit-calc did not refuse a damaged file (status $status): $out"
out="$(run tochlit-calc "${casting[@]}" --database "$home/whole/Data.mdb" 2>&1)" ||
  fail "the installed tochlit-calc did not compute on a whole Access file: $out"

# --- Purged -------------------------------------------------------------------------------------
figures="$home/.local/share/Tochlit/Tochlit/user-figures.sqlite"
mkdir -p "$(dirname "$figures")"
printf 'the user figures\n' >"$figures"
before="$(sha256sum "$figures")"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get purge -y -qq tochlit >"$work/apt.log" 2>&1 ||
  fail "the package did not purge: $(tail -n 20 "$work/apt.log")"
installed=no
left="$(find /usr -iname '*tochlit*' 2>/dev/null || true)"
[ -z "$left" ] || fail "the purge left in /usr: $left"
[ "$(sha256sum "$figures")" = "$before" ] || fail "the purge touched the user's figures"
echo "package checks passed: $(basename "$deb")"
