#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the source folders depend on each other only downwards.

Every `#include "folder/File.h"` in src/ and data/derive/ is an edge from the including folder to
the included one. An edge to a folder not listed as allowed below, or any cycle between folders,
fails the check with the includes that make it, so a new upward include is caught by the suite.
"""
import pathlib
import re
import sys

# Which folders each folder may include, besides itself. The layers, from the bottom:
# core; standard; refdata; worksheet; engine; document and cli; widgets; pages; app.
ALLOWED = {
    "src/core": set(),
    "src/standard": {"src/core"},
    "src/refdata": {"src/standard", "src/core"},
    "src/worksheet": {"src/refdata", "src/standard", "src/core"},
    "src/engine": {"src/worksheet", "src/refdata", "src/standard", "src/core"},
    "src/document": {"src/engine", "src/worksheet", "src/refdata", "src/standard", "src/core"},
    "src/cli": {"src/engine", "src/worksheet", "src/refdata", "src/standard", "src/core"},
    "src/widgets": {"src/core"},
    "src/pages": {"src/widgets", "src/engine", "src/worksheet", "src/refdata", "src/standard", "src/core"},
    "src/app": {"src/pages", "src/widgets", "src/document", "src/engine", "src/worksheet", "src/refdata",
                "src/standard", "src/core"},
    "data/derive": {"src/standard", "src/core"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(include: str, known: set) -> str | None:
    head = include.split("/", 1)[0]
    for candidate in (f"src/{head}", f"data/{head}"):
        if candidate in known:
            return candidate
    return None


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    known = set(ALLOWED)
    edges: dict[tuple[str, str], list[str]] = {}
    faults = []
    for folder in sorted(known):
        base = root / folder
        if not base.is_dir():
            faults.append(f"{folder}: folder missing")
            continue
        for path in sorted(base.iterdir()):
            if path.suffix not in (".h", ".cpp"):
                continue
            for include in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if "/" not in include:
                    continue
                target = folder_of(include, known)
                if target is None:
                    faults.append(f"{path.relative_to(root)}: includes \"{include}\" from no known folder")
                    continue
                if target != folder:
                    edges.setdefault((folder, target), []).append(f"{path.relative_to(root)} -> {include}")
    for (source, target), where in sorted(edges.items()):
        if target not in ALLOWED[source]:
            faults.append(f"{source} may not include {target}:\n    " + "\n    ".join(where))
    # A cycle needs an edge the table above forbids unless the table itself has one: check both.
    graph: dict[str, set] = {}
    for (source, target) in edges:
        graph.setdefault(source, set()).add(target)
    state: dict[str, int] = {}

    def visit(node: str, path: list[str]) -> None:
        state[node] = 1
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                faults.append("include cycle: " + " -> ".join(path[path.index(nxt):] + [node, nxt]
                                                              if nxt in path else path + [node, nxt]))
            elif nxt not in state:
                visit(nxt, path + [node])
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    for fault in faults:
        print(fault)
    print(f"{len(edges)} includes between folders checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
