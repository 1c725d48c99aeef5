#!/usr/bin/env python3
"""Packs the program's icon PNGs into a Windows .ico (PNG-compressed
entries, as Windows Vista and later read them). Standard library only.

    python3 scripts/make_icon.py packaging/windows/vendrasil.ico \
        packaging/icons/48x48/vendrasil.png packaging/icons/128x128/vendrasil.png \
        packaging/icons/256x256/vendrasil.png
"""
import struct
import sys

images = [open(path, "rb").read() for path in sys.argv[2:]]
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries = b""
for png in images:
    width, height = struct.unpack(">II", png[16:24])
    # A size of 256 is written as 0.
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(sys.argv[1], "wb") as out:
    out.write(header + entries + b"".join(images))
