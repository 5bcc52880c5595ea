#!/usr/bin/env python3
"""The data files the project took are the shared ones: every file of the
copy byte for byte the shared folder's, except the free-text notes of where
a blend's self-check was compared (`self_check_against`), which the copy
words for this project by leaving out a reference to a document outside
the repository. There the copy's text must be the shared text with parts
left out, and everything else in the file the same.

Usage: shared_copies.py COPY_DIR SHARED_DIR   (exit 77 without SHARED_DIR)
"""

import json
import os
import sys

REWORDED = {"mixtures-2.json"}
NOTE = "self_check_against"


def left_out_of(short, full):
    """Whether `short` is `full` with some of its characters left out."""
    rest = iter(full)
    return all(c in rest for c in short)


def same(copy, shared, where):
    if isinstance(copy, dict) and isinstance(shared, dict):
        if list(copy) != list(shared):
            return [f"{where}: members differ"]
        faults = []
        for key in copy:
            if key == NOTE and isinstance(copy[key], str) and isinstance(shared[key], str):
                if not left_out_of(copy[key], shared[key]):
                    faults.append(f"{where}.{key}: not the shared text with parts left out")
            else:
                faults += same(copy[key], shared[key], f"{where}.{key}")
        return faults
    if isinstance(copy, list) and isinstance(shared, list):
        if len(copy) != len(shared):
            return [f"{where}: lengths differ"]
        return [f for i, (a, b) in enumerate(zip(copy, shared)) for f in same(a, b, f"{where}[{i}]")]
    return [] if copy == shared and type(copy) is type(shared) else [f"{where}: differs"]


def main():
    copy_dir, shared_dir = sys.argv[1], sys.argv[2]
    if not os.path.isdir(shared_dir):
        return 77
    faults = []
    for folder, _, files in os.walk(copy_dir):
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, copy_dir)
            other = os.path.join(shared_dir, relative)
            if not os.path.isfile(other):
                faults.append(f"{relative}: not in the shared folder")
                continue
            with open(path, "rb") as a, open(other, "rb") as b:
                mine, theirs = a.read(), b.read()
            if relative in REWORDED:
                faults += [f"{relative}: {f}" for f in same(json.loads(mine), json.loads(theirs), "")]
            elif mine != theirs:
                faults.append(f"{relative}: differs from the shared one")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
