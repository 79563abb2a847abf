#!/usr/bin/env python3
"""Fails when a framework file includes a file of a layer above its own.

The layers, lowest first, are the folders below afx/, each with the headers only the framework's
own layers use in its private/ folder; a file may include files of its own layer and of the layers
below it. The headers at the top of afx/ gather layers: including one counts as
including the highest layer it reaches. Tests are left out: they may use any layer.
"""
import os
import re
import sys

LAYERS = ["core", "gdi", "windows", "ole", "controls", "dialogs", "frames"]
# Quoted and angle-bracket forms alike: the include folders find both.
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [quoted or angled for quoted, angled in INCLUDE.findall(f.read())]


def files(root, layer):
    """The headers and sources of a layer, its private ones included, as paths below root."""
    for sub in (layer, os.path.join(layer, "private")):
        folder = os.path.join(root, sub)
        if os.path.isdir(folder):
            for name in sorted(os.listdir(folder)):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(sub, name)


def main(root):
    where = {}  # header name -> layer index, or None for the gathering headers at the top
    for name in os.listdir(root):
        if name.endswith(".h"):
            where[name] = None
    for rank, layer in enumerate(LAYERS):
        for path in files(root, layer):
            name = os.path.basename(path)
            if name.endswith(".h"):
                if name in where:
                    sys.exit("layers: %s is in two places" % name)
                where[name] = rank

    reach = {}  # highest layer a top header reaches

    def reach_of(name, seen=()):
        if name in reach:
            return reach[name]
        best = -1
        for inc in includes(os.path.join(root, name)):
            best = max(best, rank_of(name, inc, seen + (name,)))
        reach[name] = best
        return best

    def found_at(path, inc):
        """Every header the compiler may find for an include by a path: beside the including file,
        or through the include folders the layers are given (afx/ itself, each layer's folder and
        its private/), whatever the including file's own layer."""
        folders = [os.path.dirname(path), ""]
        for layer in LAYERS:
            folders += [layer, os.path.join(layer, "private")]
        for folder in folders:
            rel = os.path.normpath(os.path.join(folder, inc))
            if not rel.startswith("..") and os.path.isfile(os.path.join(root, rel)):
                yield rel

    def rank_of(path, inc, seen=()):
        """The highest layer an include may reach: a header named by a path is any that path finds."""
        if "/" in inc or "\\" in inc:
            found = list(found_at(path, inc.replace("\\", "/")))
        else:
            found = [inc] if inc in where else []
        best = -1
        for rel in found:
            top = rel.split(os.sep)[0]
            if top in LAYERS:
                best = max(best, LAYERS.index(top))
            elif os.path.basename(rel) in where and where[os.path.basename(rel)] is not None:
                best = max(best, where[os.path.basename(rel)])
            elif rel in where and rel not in seen:
                best = max(best, reach_of(rel, seen))
        return best

    faults = []
    for rank, layer in enumerate(LAYERS):
        for path in files(root, layer):
            for inc in includes(os.path.join(root, path)):
                r = rank_of(path, inc)
                if r > rank:
                    faults.append("afx/%s includes %s, which reaches the %s layer" % (path, inc, LAYERS[r]))
    for fault in faults:
        print("layers: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))))
