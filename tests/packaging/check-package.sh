#!/usr/bin/env bash
# Checks the program as it installs: a staged install (DESTDIR) holds the executables, the shipped
# database, the desktop entry, the icon and the metainfo; the entry and the metainfo validate; the
# installed program starts on its shipped database, and checks a Data.mdb with its installed
# helper (a whole file opened, a damaged one refused); the Debian package holds the same files and
# names its dependencies, maintainer and description.
set -euo pipefail
build="$1"
fixtures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/Tochlit usr/bin/tochlit-calc usr/bin/tochlit-check-database usr/share/tochlit/tochlit-reference.sqlite usr/share/applications/tochlit.desktop \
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

# A Data.mdb in the start folder is checked by the installed helper before the program reads it:
# a whole file opens, a damaged one is refused (and the program does not crash on it).
mkdir -p "$work/whole" "$work/damaged"
cp "$fixtures/reference-schema.mdb" "$work/whole/Data.mdb"
out="$(cd "$work/whole" && QT_QPA_PLATFORM=offscreen HOME="$work/home" "$stage/usr/bin/Tochlit" --self-test 2>&1)" \
  || fail "the installed program did not open a whole Data.mdb: $out"
case "$out" in
  *"$work/whole/Data.mdb"*) ;;
  *) fail "the installed program opened another database than Data.mdb: $out" ;;
esac
cp "$fixtures/damaged/zeroed-oneKRTO-datapage.mdb" "$work/damaged/Data.mdb"
status=0
out="$(cd "$work/damaged" && QT_QPA_PLATFORM=offscreen HOME="$work/home" "$stage/usr/bin/Tochlit" --self-test 2>&1)" || status=$?
[ "$status" = 1 ] || fail "the installed program did not refuse a damaged Data.mdb (status $status): $out"
grep -q 'нельзя использовать' <<<"$out" || fail "the refusal of a damaged Data.mdb says: $out"
# tochlit-calc checks the file it is given the same way.
status=0
out="$("$stage/usr/bin/tochlit-calc" --process 5 --alloy 1 --size 500 --thickness 10 --length 200 --mould multiple \
  --treatment none --mass 2,5 --nominal 120 --machining rough --database "$work/damaged/Data.mdb" 2>&1)" || status=$?
[ "$status" = 2 ] || fail "the installed tochlit-calc did not refuse a damaged file (status $status): $out"
grep -q 'нельзя использовать' <<<"$out" || fail "tochlit-calc's refusal of a damaged file says: $out"
out="$("$stage/usr/bin/tochlit-calc" --process 5 --alloy 1 --size 500 --thickness 10 --length 200 --mould multiple \
  --treatment none --mass 2,5 --nominal 120 --machining rough --database "$work/whole/Data.mdb" 2>&1)" \
  || fail "the installed tochlit-calc did not compute on a whole Access file: $out"

(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack"
deb="$(ls "$work"/deb/tochlit_*.deb)"
files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/Tochlit ./usr/bin/tochlit-calc ./usr/bin/tochlit-check-database ./usr/share/tochlit/tochlit-reference.sqlite ./usr/share/applications/tochlit.desktop \
         ./usr/share/icons/hicolor/scalable/apps/tochlit.svg ./usr/share/metainfo/org.tochlit.Tochlit.metainfo.xml; do
  grep -qF " $f" <<<"$files" || fail "the package lacks $f"
done
if grep -qE 'bin/(tst_|test_|bench_)' <<<"$files"; then fail "the package holds test programs"; fi
[ "$(dpkg-deb -f "$deb" Package)" = tochlit ] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6printsupport6 libmdb3 libxlsxwriter libqt6sql6-sqlite qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
description="$(dpkg-deb -f "$deb" Description)"
grep -q 'ГОСТ 26645-85' <<<"$description" || fail "no Russian description"
echo "package checks passed: $(basename "$deb")"
