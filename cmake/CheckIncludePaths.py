#!/usr/bin/env python3
"""Fails when a file of the tree includes another by a path instead of through the walls.

Each library sees the headers of the libraries below it through its include folders, and nothing
else: that is what keeps a higher layer out of reach of a lower one. But some include folders hold
the folders of other libraries (afx/ holds every layer of the framework, clock/alarms/ the alarm
windows), so a quoted include that names a folder ("windows/AfxWnd.h", "ui/AlarmListDlg.h") may
be found through an include folder the wall never meant for it; one that climbs out ("../bars/X.h")
or names an absolute path is found beside the including file. Headers are therefore named alone;
the one exception is the resource scripts and their ids, which each program and library names by
its own folder below resources/ ("uicore/uicore_res.h"). An angle-bracket include goes through the
same include folders: one that names a folder is a fault where the tree holds a file by that path
(<windows/AfxWnd.h>), and left to the system and the installed libraries otherwise (<sys/stat.h>).
"""
import os
import re
import sys

FOLDERS = ["afx", "datetime", "xml", "uicore", "uiextras", "clock", "tzeditor", "testsupport", "tools", "bench"]
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)


def sources(root):
    for top in FOLDERS:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".h", ".cpp", ".c", ".rc")):
                    yield os.path.join(folder, name)


def tree_names(root):
    """Every path below the tree's folders by which an include naming a folder could find a file."""
    names = set()
    for path in sources(root):
        parts = os.path.relpath(path, root).split(os.sep)
        for i in range(1, len(parts) - 1):
            names.add("/".join(parts[i:]))
    return names


def faults_of(root, path, names):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    resources = os.path.join(root, "resources")
    for quoted, angled in INCLUDE.findall(text):
        inc = quoted or angled
        parts = re.split(r"[\\/]", inc)
        if os.path.isabs(inc) or ".." in parts or inc.startswith(("/", "\\")):
            yield inc
        elif len(parts) < 2 or os.path.isfile(os.path.join(resources, *parts)):
            continue
        elif quoted:
            yield inc
        elif "/".join(parts) in names:
            yield inc


def main(root):
    faults = []
    names = tree_names(root)
    for path in sources(root):
        for inc in faults_of(root, path, names):
            faults.append('%s includes "%s" by a path, past the include folders'
                          % (os.path.relpath(path, root), inc))
    for fault in faults:
        print("includes: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
