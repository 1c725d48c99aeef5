#!/usr/bin/env python3
"""Draws the window's picture: courses of bricks laid in mortar, 100 x 105
pixels, as an indexed PNG with a 256-colour palette. Standard library only.

    python3 scripts/make_picture.py src/window/resources/bricks.png
"""
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = 100, 105
BRICK_HEIGHT, BRICK_LENGTH, JOINT = 14, 30, 3

# Palette: 0-127 brick reds from dark to light, 128-191 mortar greys,
# 192-255 the darker grey of the joints' shadow.
palette = []
for i in range(128):
    t = i / 127
    palette.append((int(120 + 100 * t), int(38 + 50 * t), int(28 + 34 * t)))
for i in range(64):
    t = i / 63
    palette.append((int(170 + 60 * t), int(166 + 58 * t), int(156 + 56 * t)))
for i in range(64):
    t = i / 63
    palette.append((int(100 + 50 * t), int(98 + 48 * t), int(92 + 44 * t)))

rng = random.Random(98)  # fixed seed: the picture is the same on every run
brick_tone = {}


def pixel(x, y):
    course, y_in = divmod(y, BRICK_HEIGHT + JOINT)
    offset = (BRICK_LENGTH + JOINT) // 2 if course % 2 else 0
    brick, x_in = divmod(x + offset, BRICK_LENGTH + JOINT)
    if y_in >= BRICK_HEIGHT or x_in >= BRICK_LENGTH:
        # Mortar joint; its upper edge lies in the shadow of the brick above.
        shadow = y_in == BRICK_HEIGHT or x_in == BRICK_LENGTH
        return (192 if shadow else 128) + rng.randrange(0, 40)
    tone = brick_tone.setdefault((course, brick), rng.randrange(30, 90))
    # Light from the top left: brighter top and left edges, darker bottom.
    if y_in == 0 or x_in == 0:
        tone += 30
    elif y_in == BRICK_HEIGHT - 1 or x_in == BRICK_LENGTH - 1:
        tone -= 25
    return max(0, min(127, tone + rng.randrange(-8, 9)))


rows = b"".join(bytes([0] + [pixel(x, y) for x in range(WIDTH)]) for y in range(HEIGHT))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 3, 0, 0, 0))
png += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
png += chunk(b"IDAT", zlib.compress(rows, 9))
png += chunk(b"IEND", b"")
with open(sys.argv[1], "wb") as out:
    out.write(png)
