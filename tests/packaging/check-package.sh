#!/usr/bin/env bash
# Checks the program as it installs: a staged install (DESTDIR) holds the executables, the shipped
# database, the desktop entry, the icon and the metainfo; the entry and the metainfo validate; the
# installed program starts on its shipped database; the Debian package holds the same files and
# names its dependencies, maintainer and description.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/Tochlit usr/bin/tochlit-calc usr/share/tochlit/tochlit-reference.sqlite usr/share/applications/tochlit.desktop \
         usr/share/icons/hicolor/scalable/apps/tochlit.svg usr/share/metainfo/org.tochlit.Tochlit.metainfo.xml \
         usr/share/tochlit/help/step1.png; do
  [ -e "$stage/$f" ] || fail "the staged install lacks $f"
done

desktop-file-validate "$stage/usr/share/applications/tochlit.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.tochlit.Tochlit.metainfo.xml" >/dev/null || fail "metainfo"

# Started from an empty folder (no Data.mdb), the installed program opens its shipped database.
mkdir -p "$work/home"
out="$(cd "$work/home" && QT_QPA_PLATFORM=offscreen HOME="$work/home" "$stage/usr/bin/Tochlit" --self-test)" \
  || fail "the installed program did not start"
case "$out" in
  *"$stage/usr/share/tochlit/tochlit-reference.sqlite"*) ;;
  *) fail "the installed program opened another database: $out" ;;
esac

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack"
deb="$(ls "$work"/deb/tochlit_*.deb)"
files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/Tochlit ./usr/bin/tochlit-calc ./usr/share/tochlit/tochlit-reference.sqlite ./usr/share/applications/tochlit.desktop \
         ./usr/share/icons/hicolor/scalable/apps/tochlit.svg ./usr/share/metainfo/org.tochlit.Tochlit.metainfo.xml; do
  grep -qF " $f" <<<"$files" || fail "the package lacks $f"
done
if grep -qE 'bin/(tst_|test_|bench_)' <<<"$files"; then fail "the package holds test programs"; fi
[ "$(dpkg-deb -f "$deb" Package)" = tochlit ] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libmdb3 libqt6sql6-sqlite qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
description="$(dpkg-deb -f "$deb" Description)"
grep -q 'ГОСТ 26645-85' <<<"$description" || fail "no Russian description"
echo "package checks passed: $(basename "$deb")"
