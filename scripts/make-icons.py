#!/usr/bin/env python3
"""Draws every icon: the program icon and the four tray pictures (a folder with a
quick-access arrow, each tray picture in its own colour), the installer's (an arrow
going into the folder) and the uninstaller's (an arrow coming out of it).

    scripts/make-icons.py            rewrites the committed .ico files
    scripts/make-icons.py FOLDER     writes them under FOLDER instead (same relative names)

Each size is drawn for itself: below 48 px every edge is sampled once per pixel on
whole-pixel coordinates, so outlines stay 1 px wide and nothing is lost to resampling;
from 48 px up the shapes are smoothed and get more detail. Frames are 32-bit (RGBA),
each stored as PNG (read by Windows from Vista on at every size): a tenth of a raw frame
or less, even at 16 px. The same sources give the same bytes on every run: no time or
other optional chunk, no row filter, zlib at level 9."""

import struct
import sys
import zlib
from pathlib import Path

TRAY_SIZES = [16, 20, 24, 32, 40, 48, 64]  # 64: the icon chooser at 200 %
PROGRAM_SIZES = TRAY_SIZES + [256]

WHITE = (255, 255, 255)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, part):
    """a with part of b, rounded, channel by channel."""
    return tuple((x * (100 - part) + y * part + 50) // 100 for x, y in zip(a, b))


class Canvas:
    """Straight (not premultiplied) RGBA pixels, top row first."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
        # One sample at each pixel's centre keeps small sizes crisp; 4x4 smooths large ones.
        self.samples = 1 if size < 48 else 4

    def fill(self, inside, box, colour):
        """Paints colour over every pixel of box (x0, y0, x1, y1) by the share of its
        samples for which inside(x, y) holds."""
        n = self.samples
        offsets = [(i + 0.5) / n for i in range(n)]
        x0, y0, x1, y1 = (max(0, min(self.size, int(v))) for v in
                          (box[0], box[1], box[2] + 1, box[3] + 1))
        for y in range(y0, y1):
            row = self.pixels[y]
            for x in range(x0, x1):
                hits = sum(inside(x + dx, y + dy) for dy in offsets for dx in offsets)
                if hits:
                    row[x] = over(row[x], colour, 255 * hits // (n * n))

    def polygon(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.fill(lambda x, y: contains(points, x, y), (min(xs), min(ys), max(xs), max(ys)),
                  colour)

    def rounded(self, x0, y0, x1, y1, radius, colour):
        """A rectangle whose corners are quarter circles of radius."""
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(inside, (x0, y0, x1, y1), colour)

    def framed(self, x0, y0, x1, y1, radius, width, edge, face):
        """A rounded rectangle in face with an edge of width pixels inside its bounds."""
        self.rounded(x0, y0, x1, y1, radius, edge)
        self.rounded(x0 + width, y0 + width, x1 - width, y1 - width, max(radius - width, 0),
                     face)

    def png(self):
        """RGBA, 8 bits a channel, rows unfiltered."""
        raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.pixels)
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data)))
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def over(below, colour, alpha):
    """colour at alpha (0-255) painted over the pixel below, in integers."""
    if alpha >= 255:
        return (*colour, 255)
    r0, g0, b0, a0 = below
    a = alpha + a0 * (255 - alpha) // 255
    if a == 0:
        return (0, 0, 0, 0)
    def channel(c, c0):
        return (c * alpha * 255 + c0 * a0 * (255 - alpha) + a * 127) // (a * 255)
    return (channel(colour[0], r0), channel(colour[1], g0), channel(colour[2], b0), a)


def contains(points, x, y):
    """Even-odd rule."""
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def outset(points, distance):
    """The polygon grown by distance on every side, with mitred corners."""
    area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]))
    turn = -1 if area > 0 else 1  # y grows downwards

    def normal(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = (dx * dx + dy * dy) ** 0.5
        return -turn * dy / length, turn * dx / length

    grown = []
    for i, point in enumerate(points):
        n1 = normal(points[i - 1], point)
        n2 = normal(point, points[(i + 1) % len(points)])
        scale = distance / (1 + n1[0] * n2[0] + n1[1] * n2[1])
        grown.append((point[0] + (n1[0] + n2[0]) * scale, point[1] + (n1[1] + n2[1]) * scale))
    return grown


class Folder:
    """Where a folder's parts fall at one size, on whole pixels."""

    def __init__(self, size):
        s = size
        self.line = max(1, round(s / 28))
        self.radius = 2 if s < 48 else s / 20
        self.left, self.right = max(1, s // 16), s - max(1, s // 16)
        self.tab_top = max(1, round(s * 0.14))
        self.tab_right = round(s * 0.47)
        self.top = self.tab_top + max(2, round(s * 0.1))  # the back's top edge
        # From 32 px up a band of the back shows above the front.
        self.front_top = self.top + (max(3, s // 10) if s >= 32 else 0)
        self.bottom = s - max(1, round(s * 0.1))


def draw_folder(canvas, back, front, edge, paper=False):
    """The folder: its tab and back, a sheet in it from 32 px up when paper is asked for,
    then its front, with a light line under the front's top from 32 px up."""
    f, s = Folder(canvas.size), canvas.size
    canvas.framed(f.left, f.tab_top, f.tab_right, f.top + f.line + f.radius, f.radius, f.line,
                  edge, back)
    if s >= 32:
        canvas.framed(f.left, f.top, f.right, f.bottom, f.radius, f.line, edge, back)
        canvas.rounded(f.left + f.line, f.top, f.tab_right - f.line, f.top + f.line, 0, back)
    if paper and s >= 32:
        inset = f.line + max(1, s // 16)
        canvas.framed(f.left + inset, f.top - max(1, s // 24), f.right - inset, f.bottom,
                      max(1, f.radius / 2), f.line, mix(edge, WHITE, 40), mix(WHITE, front, 6))
    canvas.framed(f.left, f.front_top, f.right, f.bottom, f.radius, f.line, edge, front)
    if s >= 32:
        shine = max(1, s // 32)
        canvas.rounded(f.left + f.line + shine, f.front_top + f.line, f.right - f.line - shine,
                       f.front_top + f.line + shine, 0, mix(front, WHITE, 45))
    return f


def quick_arrow(canvas, f, colour):
    """A right-pointing arrowhead in the front, its tip one whole row on whole pixels."""
    s = canvas.size
    middle = (f.front_top + f.bottom) / 2
    half = max(3, round((f.bottom - f.front_top) * 0.28))
    if canvas.samples == 1:
        middle = int(middle) + 0.5  # a pixel's centre
        half += 0.5
    width = 1.5 * half
    x0 = round(s / 2 - width / 2 + s / 32)
    canvas.polygon([(x0, middle - half), (x0 + width, middle), (x0, middle + half)], colour)


def vertical_arrow(canvas, f, fill, edge, going_in):
    """A thick arrow with an edge, through the folder's top: pointing down into the front
    (going_in) or up out of it."""
    s = canvas.size
    centre = s / 2 + max(1, s // 16)
    shaft = max(1, round(s / 12)) if canvas.samples == 1 else s / 10  # half its width
    head = shaft + max(2, s // 8)
    edge_width = 1 if s < 48 else s / 32
    if going_in:
        tip, tail = f.bottom - f.line - max(1, s // 10), max(0, s // 32)
        base = tip - head
        points = [(centre - shaft, tail), (centre + shaft, tail), (centre + shaft, base),
                  (centre + head, base), (centre, tip), (centre - head, base),
                  (centre - shaft, base)]
    else:
        tip = max(0, s // 32) + edge_width
        base = tip + head
        tail = f.bottom - f.line - max(1, s // 8)
        points = [(centre - shaft, tail), (centre - shaft, base), (centre - head, base),
                  (centre, tip), (centre + head, base), (centre + shaft, base),
                  (centre + shaft, tail)]
    if canvas.samples == 1:
        points = [(round(x), round(y)) for x, y in points]
    canvas.polygon(outset(points, edge_width), edge)
    canvas.polygon(points, fill)


def tray_icon(back, front, edge, arrow):
    def draw(size):
        canvas = Canvas(size)
        f = draw_folder(canvas, rgb(back), rgb(front), rgb(edge))
        quick_arrow(canvas, f, rgb(arrow))
        return canvas
    return draw


def moving_icon(fill, edge, going_in):
    def draw(size):
        canvas = Canvas(size)
        f = draw_folder(canvas, *map(rgb, YELLOW), paper=True)
        vertical_arrow(canvas, f, rgb(fill), rgb(edge), going_in)
        return canvas
    return draw


def ico(draw, sizes):
    images = []
    for size in sorted(sizes, reverse=True):
        images.append((size, draw(size).png()))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


YELLOW = ("#c89a1e", "#f4c542", "#9a7412")  # back, front, edge
ICONS = {
    "icons/Vantrel.ico": (tray_icon(*YELLOW, "#1f5fbf"), PROGRAM_SIZES),
    "icons/Tray101.ico": (tray_icon(*YELLOW, "#1f5fbf"), TRAY_SIZES),
    "icons/Tray102.ico": (tray_icon("#1c4f9c", "#4f8fe8", "#123a75", "#ffffff"), TRAY_SIZES),
    "icons/Tray103.ico": (tray_icon("#237a2c", "#4cc25a", "#17561e", "#ffffff"), TRAY_SIZES),
    "icons/Tray104.ico": (tray_icon("#9c1c1c", "#e84f4f", "#751212", "#ffffff"), TRAY_SIZES),
    "installer/res/Welcome.ico": (moving_icon("#3aa845", "#1b5e23", True), PROGRAM_SIZES),
    "installer/res/Uninstal.ico": (moving_icon("#d9463b", "#7c1a14", False), PROGRAM_SIZES),
}

if __name__ == "__main__":
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]
    for name, (draw, sizes) in ICONS.items():
        target = root / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(ico(draw, sizes))
