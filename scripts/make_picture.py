#!/usr/bin/env python3
"""Draws the window's picture: courses of bricks laid in mortar, 100 x 105
pixels, as an indexed PNG with a 256-colour palette; the same picture at
other sizes serves as the program's icon. Standard library only.

    python3 scripts/make_picture.py src/window/resources/bricks.png
    python3 scripts/make_picture.py packaging/icons/48x48/vendrasil.png 48 48
"""
import random
import struct
import sys
import zlib

WIDTH, HEIGHT = (int(sys.argv[2]), int(sys.argv[3])) if len(sys.argv) > 3 else (100, 105)
# Brick and joint sizes for the 100-pixel picture, scaled for other sizes.
SCALE = WIDTH / 100
BRICK_HEIGHT, BRICK_LENGTH, JOINT = round(14 * SCALE), round(30 * SCALE), max(1, round(3 * SCALE))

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
        shadow = y_in - BRICK_HEIGHT in range(max(1, round(SCALE))) or x_in - BRICK_LENGTH in range(max(1, round(SCALE)))
        return (192 if shadow else 128) + rng.randrange(0, 40)
    tone = brick_tone.setdefault((course, brick), rng.randrange(30, 90))
    # Light from the top left: brighter top and left edges, darker bottom.
    edge = max(1, round(SCALE))
    if y_in < edge or x_in < edge:
        tone += 30
    elif y_in >= BRICK_HEIGHT - edge or x_in >= BRICK_LENGTH - edge:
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
