#!/usr/bin/env python3
"""Checks that the folders of src/game form layers.

A header may include headers of its own folder and of the folders below it in ORDER, never of a
folder above: so no chain of header includes can loop between folders. A source file may reach
up (the controllers are reached by every part of the game), but only from its .cpp, where it
adds nothing to what others compile.

--report lists every folder-to-folder include arrow (headers and sources apart) and any header
loop between folders, whether or not the order holds.
"""
import argparse
import collections
import pathlib
import re
import sys

# Lowest first.
ORDER = ["common", "level", "characters", "tools", "triggers", "scripted", "props", "ui", "flow"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^/"]+)/([^"]+)"', re.M)


def scan(game):
    """Yields (folder, file name, is header, included folder, included file) for each include."""
    for path in sorted(game.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(game).parts[0]
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in INCLUDE.finditer(text):
            yield folder, path.name, path.suffix == ".h", m.group(1), m.group(2)


def folder_loops(edges):
    """Strongly connected sets of more than one folder (Tarjan)."""
    index, low, stack, on_stack, loops = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                loops.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return loops


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="list the arrows and loops")
    args = parser.parse_args()

    game = pathlib.Path(__file__).resolve().parent.parent / "src" / "game"
    rank = {name: i for i, name in enumerate(ORDER)}
    problems = []
    for folder in sorted(p.name for p in game.iterdir() if p.is_dir()):
        if folder not in rank:
            problems.append(f"src/game/{folder}/ has no place in the layer order of {__file__}")

    header_arrows = collections.defaultdict(list)
    source_arrows = collections.Counter()
    for folder, name, is_header, to_folder, to_file in scan(game):
        if to_folder == folder:
            continue
        if is_header:
            header_arrows[(folder, to_folder)].append(f"{name} -> {to_file}")
            if rank.get(to_folder, -1) > rank.get(folder, len(ORDER)):
                problems.append(f"src/game/{folder}/{name} includes game/{to_folder}/{to_file}, "
                                f"a layer above; forward-declare, or include it from the .cpp")
        else:
            source_arrows[(folder, to_folder)] += 1

    edges = collections.defaultdict(set)
    for a, b in header_arrows:
        edges[a].add(b)
    loops = folder_loops(edges)
    for group in loops:
        problems.append("header loop between folders: " + ", ".join(group))

    if args.report:
        arrows = sorted(set(header_arrows) | set(source_arrows))
        up = [a for a in arrows if rank.get(a[1], 0) > rank.get(a[0], 0)]
        print(f"order (lowest first): {' -> '.join(ORDER)}")
        print(f"{len(arrows)} folder-to-folder arrows, {len(header_arrows)} from headers, "
              f"{len(up)} reaching up, {len(loops)} header loops")
        for a, b in arrows:
            mark = "up  " if (a, b) in up else "    "
            headers = header_arrows.get((a, b), [])
            print(f"{mark}{a:>10} -> {b:<10} headers {len(headers):2}  sources "
                  f"{source_arrows.get((a, b), 0):2}  {'; '.join(headers)}")

    for p in dict.fromkeys(problems):
        print(p, file=sys.stderr)
    if not problems and not args.report:
        print(f"src/game layers hold: {' -> '.join(ORDER)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
