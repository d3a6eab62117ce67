#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a desktop of its own: an X server (Xvfb) of the given screen size with a
# window manager (openbox), so that windows get frames, real placement and real focus. The
# command runs on Qt's xcb platform; the server and the window manager end with it.
# Usage: xdesktop.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
set -euo pipefail
screen="$1"
shift
# The server picks a display number no other server holds, and writes it once it is ready.
numberfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
server=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$numberfile"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  [ -s "$numberfile" ] && break
  sleep 0.1
done
[ -s "$numberfile" ] || { echo "xdesktop: the X server did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$numberfile")"
openbox >/dev/null 2>&1 &
wm=$!
# The window manager has taken the screen once it names itself on the root window.
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
