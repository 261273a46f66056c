#!/usr/bin/env python3
"""Draws Welcome.ico: a folder with an arrow going in, 32 and 16 pixels in
the 16 standard colours. The .ico is committed; run this only to change it."""

import struct
import sys
from pathlib import Path

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CLEAR, DARK_YELLOW, BLACK, YELLOW, GREEN, DARK_GREEN = None, 3, 0, 11, 10, 2


def picture(size):
    """Rows of palette indexes (None: transparent), top row first."""
    s = size / 32
    rows = [[CLEAR] * size for _ in range(size)]

    def box(x0, y0, x1, y1, colour):
        for y in range(round(y0 * s), round(y1 * s)):
            for x in range(round(x0 * s), round(x1 * s)):
                rows[y][x] = colour

    box(2, 10, 14, 14, DARK_YELLOW)  # the folder's tab
    box(2, 13, 30, 29, BLACK)  # its outline
    box(3, 14, 29, 28, YELLOW)
    box(13, 2, 19, 14, DARK_GREEN)  # the arrow's shaft, going in
    box(14, 2, 18, 14, GREEN)
    for step in range(7):  # its head
        box(9 + step, 14 + step, 23 - step, 15 + step, GREEN if step < 6 else DARK_GREEN)
    return rows


def image(size):
    rows = picture(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor = and_mask = b""
    for row in reversed(rows):  # bottom-up
        nibbles = [0 if c is None else c for c in row]
        xor += bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        xor += b"\0" * (-len(row) // 2 % 4)
        bits = "".join("1" if c is None else "0" for c in row)
        mask = int(bits, 2).to_bytes(size // 8, "big")
        and_mask += mask + b"\0" * (-len(mask) % 4)
    return header + colours + xor + and_mask


def icon(sizes):
    images = [image(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    target = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("Welcome.ico"))
    target.write_bytes(icon([32, 16]))
