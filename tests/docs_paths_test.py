#!/usr/bin/env python3
"""Every path the developers' guides name is there.

  docs_paths_test.py PROJECT_DIR

Reads README.md, BUILDING.md, TESTING.md, RELEASING.md and MEASUREMENTS.md.
A name in backquotes is taken for a path of the project where it starts with
one of the project's own folders or files (`src/web/entry.cpp`, `scripts/`,
`CMakePresets.json`); a bare file name (`page_test.js`) must be some file of
the project. What a build or an edition holds (build/..., an installed
/usr/... path, lib/ inside an archive) is not the work tree's, nor what npm installs, and a name with a
placeholder or a pattern in it (VERSION, ARCH, *) is none: all are left.
"""
import os
import re
import sys

GUIDES = ["README.md", "BUILDING.md", "TESTING.md", "RELEASING.md", "MEASUREMENTS.md"]
# A bare name is a source's: a page, a text or an archive so named is an
# edition's or one of the files in one (index.html, LICENSE.txt).
EXTENSIONS = ("cpp", "h", "js", "css", "sh", "py", "json", "tsv", "cmake", "nsi", "supp")
SKIPPED_FOLDERS = {".git", "build", "node_modules"}


def project_files(root):
    names = set()
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [name for name in subfolders if name not in SKIPPED_FOLDERS]
        names.update(files)
    return names


def named_paths(text):
    for span in re.findall(r"`([^`\n]+)`", text):
        if re.fullmatch(r"[\w.\-/]+", span) and not re.search(r"VERSION|ARCH|PRESET|NAME|node_modules", span):
            yield span


def missing_in(guide, root, top, files):
    missing = []
    text = open(os.path.join(root, guide), encoding="utf-8").read()
    for path in named_paths(text):
        first = path.split("/", 1)[0]
        if "/" in path or path in top:
            if first in top and not os.path.exists(os.path.join(root, path)):
                missing.append(path)
        elif path.rsplit(".", 1)[-1] in EXTENSIONS and "." in path and path not in files:
            missing.append(path)
    return missing


def main():
    root = sys.argv[1]
    top = set(os.listdir(root)) - SKIPPED_FOLDERS
    files = project_files(root)
    failures = 0
    for guide in GUIDES:
        for path in missing_in(guide, root, top, files):
            print(f"{guide}: names `{path}`, which is not in the project")
            failures += 1
    if failures:
        sys.exit(1)
    print(f"every path the guides name is there ({', '.join(GUIDES)})")


main()
