#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX identifier at the head of every source file of the repository that lacks
# it, and leaves the others as they are (running it again changes nothing):
#   C++ (.cpp, .h, .in) under src/, tests/, bench/ and data/: "// SPDX-..." as the first line;
#   shell, Python and CMake files anywhere: "# SPDX-..." as the first line, or right after the
#   "#!" line where there is one.
# The files are those git knows of (committed, or new and not ignored).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
licence="GPL-3.0-or-later"
tag="SPDX-License-Identifier: $licence"

has_tag() { head -n 3 "$1" | grep -q 'SPDX-License-Identifier:'; }

# Writes `line` before the file's first line, or after its "#!" line.
insert() {
  local file="$1" line="$2" tmp
  tmp="$(mktemp "$file.XXXXXX")"
  if head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
  fi
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
  echo "$file"
}

is_script() {
  case "$1" in
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt) return 0 ;;
  esac
  head -n 1 "$1" | grep -qE '^#!.*\b(sh|bash|python3?)\b'
}

git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  case "$file" in
    src/*.cpp | src/*.h | src/*.in | tests/*.cpp | tests/*.h | tests/*.in | bench/*.cpp | bench/*.h | bench/*.in | \
      data/*.cpp | data/*.h | data/*.in)
      has_tag "$file" || insert "$file" "// $tag"
      ;;
    *)
      if is_script "$file"; then has_tag "$file" || insert "$file" "# $tag"; fi
      ;;
  esac
done
