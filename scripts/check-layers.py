#!/usr/bin/env python3
"""Checks that the project's includes run one way, from the application down to
the model, as docs/architecture.md lays them out.

Every source folder (a sub-folder counts as a folder of its own) has a layer.
A file may include files of its own layer or of a lower one, never of a higher
one; no two folders may include each other, however indirectly; model/ includes
only model/; only the views and the application include JUCE's drawing modules; nothing but app/ includes app/; the command-line tool, the
benchmarks and the fuzz targets include no views.

  scripts/check-layers.py            check; exit 1 and name each fault
  scripts/check-layers.py --counts   also print the includes between folders
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Folder -> (layer, name). Lower numbers are lower layers.
LAYERS = {
    "link/platform": (1, "platform seams"),
    "firmware/platform": (1, "platform seams"),
    "model": (2, "model"),
    "link/protocol": (3, "device protocol"),
    "firmware/product": (3, "device protocol"),
    "link": (4, "session"),
    "firmware": (4, "session"),
    "link/sim": (5, "simulation"),
    "editor/dialogs": (6, "views"),
    "editor": (6, "views"),
    "link/ui": (6, "views"),
    "firmware/ui": (6, "views"),
    "app": (7, "application"),
}
VIEWS = 6
# Front ends: they may include everything below the views.
FRONT_ENDS = ("cli", "bench", "fuzz", "scripts/assetgen")
# Programs of their own that draw: the asset generator and the empty window the
# start-up measurement compares with.
DRAWING_PROGRAMS = ("scripts/assetgen/AssetGen.cpp", "bench/EmptyWindow.cpp")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# JUCE's modules that draw: only the views and the application include them.
GUI_MODULE = re.compile(r'^\s*#\s*include\s*<(juce_graphics|juce_gui_basics|juce_gui_extra)/', re.M)


def source_files():
    for top in list({k.split("/")[0] for k in LAYERS}) + list(FRONT_ENDS):
        base = os.path.join(ROOT, top)
        for dirpath, _, names in os.walk(base):
            for n in names:
                if n.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, n), ROOT)


def resolve(includer, text):
    """The project file an include names, or None for a library header."""
    for candidate in (os.path.join(os.path.dirname(includer), text), text):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def folder_of(path):
    return os.path.dirname(path)


def front_end_of(folder):
    return next((f for f in FRONT_ENDS if folder == f or folder.startswith(f + "/")), None)


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one folder."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def main():
    faults = []
    edges = {}
    counts = {}
    folders = set()
    for path in sorted(source_files()):
        src = folder_of(path)
        folders.add(src)
        front = front_end_of(src)
        if src not in LAYERS and front is None:
            faults.append(f"{path}: folder {src}/ has no layer (add it to scripts/check-layers.py and docs/architecture.md)")
            continue
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        layer = LAYERS[src][0] if src in LAYERS else None
        if (front is not None or layer < VIEWS) and path not in DRAWING_PROGRAMS:
            for m in GUI_MODULE.finditer(text):
                line_no = text.count("\n", 0, m.start()) + 1
                faults.append(f"{path}:{line_no}: includes {m.group(1)} (only the views and the application draw)")
        for line_no, match in ((text.count("\n", 0, m.start()) + 1, m) for m in INCLUDE.finditer(text)):
            target = resolve(path, match.group(1))
            if target is None:
                continue
            dst = folder_of(target)
            if dst == src:
                continue
            where = f"{path}:{line_no}: includes {target}"
            counts[(src, dst)] = counts.get((src, dst), 0) + 1
            edges.setdefault(src, set()).add(dst)
            if dst not in LAYERS:
                if front_end_of(dst) != front:
                    faults.append(f"{where} (a front end's own file)")
                continue
            dst_layer, dst_name = LAYERS[dst]
            if front is not None:
                if dst_layer >= VIEWS:
                    faults.append(f"{where} ({front}/ includes no {dst_name})")
                continue
            src_layer, src_name = LAYERS[src]
            if dst.split("/")[0] == "app" and src.split("/")[0] != "app":
                faults.append(f"{where} (nothing but app/ includes app/)")
            elif src == "model" and dst != "model":
                faults.append(f"{where} (model/ includes only model/)")
            elif dst_layer > src_layer:
                faults.append(f"{where} ({src_name} may not include {dst_name})")

    for component in strongly_connected(folders, edges):
        faults.append("folders include each other: " + " -> ".join(component))

    if "--counts" in sys.argv:
        for (src, dst), n in sorted(counts.items()):
            print(f"{n:4d}  {src}/ -> {dst}/")

    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s)")
        return 1
    print("layer check: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
