#!/usr/bin/env python3
"""Lists which folders of the program include headers of which other folders, and fails when
those edges form a cycle.

Usage: tools/check-layers.py [SOURCE_DIR]

A folder is a top-level folder of the program (app, core, store, ui, ...); ui/screens counts
as a folder of its own, since the screen stack in ui must not know the screens. Tests,
benchmarks and tools may include anything and are not looked at. Exit status 1 on a cycle.
"""

import pathlib
import re
import sys

PROGRAM = ["app", "audio", "core", "i18n", "js", "paths", "platform", "store", "ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".cpp", ".h", ".in")


def folder_of(rel):
    """The folder a path inside the tree belongs to, or None outside the program."""
    parts = pathlib.PurePosixPath(rel).parts
    if len(parts) < 2 or parts[0] not in PROGRAM:
        return None
    if parts[0] == "ui" and parts[1] == "screens" and len(parts) > 2:
        return "ui/screens"
    return parts[0]


def edges(root):
    found = {}
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root).as_posix()
        if not path.is_file() or not rel.endswith(SOURCES):
            continue
        source = folder_of(rel)
        if source is None:
            continue
        for target_rel in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            target = folder_of(target_rel)
            if target is not None and target != source:
                found.setdefault((source, target), rel + " -> " + target_rel)
    return found


def find_cycle(graph):
    """One cycle as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    found = edges(root.resolve())
    graph = {}
    for source, target in found:
        graph.setdefault(source, set()).add(target)
    for source in sorted(graph):
        print(f"{source} -> {' '.join(sorted(graph[source]))}")
    cycle = find_cycle(graph)
    if cycle:
        print("cycle: " + " -> ".join(cycle), file=sys.stderr)
        for a, b in zip(cycle, cycle[1:]):
            print(f"  {found[(a, b)]}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
