#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the program, its shipped reference database and the tests in build/
# (or TOCHLIT_BUILD_DIR). TOCHLIT_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
# A sanitized build runs its own tools (the help's pictures are rendered by the program): Qt and
# the font libraries keep memory until exit by design, so leaks are not reported; any other report
# ends the process with an error.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOCHLIT_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOCHLIT_SANITIZE="${TOCHLIT_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
