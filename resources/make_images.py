#!/usr/bin/env python3
"""Draws the program's images (background, splash pictures, icons) as PNG files.

Standard library only: shapes are signed distance functions, rendered with anti-aliased
coverage and composited over a gradient; the PNG is written with zlib and struct.
Usage: make_images.py <output folder>
"""
import math
import struct
import sys
import zlib
from pathlib import Path


# ---------------------------------------------------------------- PNG output

def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # filter: none
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, round(c * 255))) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


# ---------------------------------------------------------------- drawing

def hexcolor(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (alpha,)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [[color] * width for _ in range(height)]

    def vertical_gradient(self, stops):
        """stops: [(position 0..1, color)], ascending."""
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
                if p0 <= t <= p1:
                    color = mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
                    break
            self.px[y] = [color] * self.width

    def blend(self, x, y, color, coverage):
        """Source-over compositing of color with its alpha scaled by coverage."""
        a = color[3] * coverage
        if a <= 0:
            return
        r0, g0, b0, a0 = self.px[y][x]
        out_a = a + a0 * (1 - a)
        if out_a <= 0:
            return
        rgb = [(c * a + d * a0 * (1 - a)) / out_a for c, d in zip(color[:3], (r0, g0, b0))]
        self.px[y][x] = (rgb[0], rgb[1], rgb[2], out_a)

    def fill(self, sdf, paint, box=None):
        """Fills the shape sdf(x, y) < 0 (distances in pixels). paint is a color or a function
        (x, y) -> color. box limits the pixels visited: (x0, y0, x1, y1)."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx, cy = x + 0.5, y + 0.5
                coverage = max(0.0, min(1.0, 0.5 - sdf(cx, cy)))
                if coverage > 0:
                    self.blend(x, y, paint(cx, cy) if callable(paint) else paint, coverage)

    def save(self, path):
        write_png(path, self.width, self.height, self.px)


# Signed distance functions: negative inside, in pixels.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width, squash=1.0):
    """An ellipse outline (squash < 1 flattens it vertically); approximate distance."""
    return lambda x, y: abs(math.hypot(x - cx, (y - cy) / squash) - r) - half_width


def segment(ax, ay, bx, by, r):
    """A capsule: the segment a-b thickened to radius r with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2)) if length2 else 0.0
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r
    return sdf


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return sdf


def polygon(points):
    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def drop(cx, cy, r, height):
    """A water drop: a circle of radius r at (cx, cy) with its tip height above the centre;
    the tip's sides are tangent to the circle."""
    tip_y = cy - height
    angle = math.asin(r / height)  # half-angle of the cone at the tip
    # Tangent points on the circle.
    tx = r * math.cos(angle)
    ty = cy - r * math.sin(angle)
    return union(circle(cx, cy, r), polygon([(cx, tip_y), (cx + tx, ty), (cx - tx, ty)]))


# ---------------------------------------------------------------- the pictures

WATER_DEEP = hexcolor("1f5f8b")
WATER_MID = hexcolor("3d8fc4")
WATER_LIGHT = hexcolor("a9d6f2")
SKY_TOP = hexcolor("eaf4fb")
SKY_BOTTOM = hexcolor("c3dff2")
WHITE = (1, 1, 1, 1)


def wave_band(canvas, base_y, amplitude, wavelength, phase, color, thickness):
    """Fills everything below a sine curve, softened at its edge."""
    def sdf(x, y):
        curve = base_y + amplitude * math.sin(2 * math.pi * x / wavelength + phase)
        return (curve - y) * thickness
    canvas.fill(sdf, color, (0, base_y - amplitude - 2, canvas.width, canvas.height))


def background(path):
    c = Canvas(800, 600)
    c.vertical_gradient([(0.0, hexcolor("f3f8fc")), (0.55, hexcolor("d4e8f6")), (1.0, hexcolor("9fc9e8"))])
    # Ripples in the upper right, as from a drop that fell.
    for i, r in enumerate((40, 80, 125, 175)):
        c.fill(ring(640, 150, r, 1.4, squash=0.45), hexcolor("ffffff", 0.55 - i * 0.1),
               (640 - r - 4, 150 - r * 0.45 - 4, 640 + r + 4, 150 + r * 0.45 + 4))
    # Three layers of waves along the bottom.
    wave_band(c, 470, 14, 420, 0.0, hexcolor("7fb6de", 0.45), 1.0)
    wave_band(c, 505, 11, 300, 1.7, hexcolor("4f97cc", 0.45), 1.0)
    wave_band(c, 545, 8, 230, 3.1, hexcolor("2f73a8", 0.5), 1.0)
    c.save(path)


def splash_drop(path):
    c = Canvas(200, 150)
    c.vertical_gradient([(0.0, SKY_TOP), (1.0, SKY_BOTTOM)])
    # Ripples under the drop.
    for i, r in enumerate((30, 48, 66)):
        c.fill(ring(100, 132, r, 1.1, squash=0.22), hexcolor("3d8fc4", 0.55 - i * 0.15),
               (100 - r - 3, 132 - r * 0.22 - 3, 100 + r + 3, 132 + r * 0.22 + 3))
    shape = drop(100, 82, 30, 68)

    def paint(x, y):
        # Light at the upper left, deep at the lower right.
        t = max(0.0, min(1.0, ((x - 70) * 0.35 + (y - 14) * 0.9) / 100))
        return mix(WATER_LIGHT, WATER_DEEP, t)
    c.fill(shape, paint, (60, 10, 140, 116))
    c.fill(lambda x, y: abs(shape(x, y)) - 0.8, hexcolor("174a6e", 0.8),  # outline
           (60, 10, 140, 116))
    # Highlight.
    c.fill(lambda x, y: math.hypot((x - 86) / 0.55, y - 78) - 11, hexcolor("ffffff", 0.75), (75, 64, 97, 92))
    c.fill(circle(91, 98, 3), hexcolor("ffffff", 0.7), (86, 93, 96, 103))
    c.save(path)


def splash_network(path):
    c = Canvas(200, 150)
    c.vertical_gradient([(0.0, SKY_TOP), (1.0, SKY_BOTTOM)])
    nodes = {"res": (30, 30), "a": (80, 30), "b": (150, 30), "c": (80, 80), "d": (150, 80),
             "e": (40, 120), "f": (110, 120), "g": (175, 120)}
    pipes = [("res", "a", 6), ("a", "b", 4.5), ("a", "c", 5), ("b", "d", 4), ("c", "d", 4),
             ("c", "e", 3.5), ("c", "f", 4), ("d", "g", 3.5), ("f", "g", 3)]
    for a, b, width in pipes:
        (ax, ay), (bx, by) = nodes[a], nodes[b]
        box = (min(ax, bx) - 10, min(ay, by) - 10, max(ax, bx) + 10, max(ay, by) + 10)
        c.fill(segment(ax, ay, bx, by, width + 1.5), WATER_DEEP, box)
        c.fill(segment(ax, ay, bx, by, width), WATER_MID, box)
        c.fill(segment(ax, ay - width * 0.35, bx, by - width * 0.35, width * 0.3), hexcolor("ffffff", 0.35), box)
    # The reservoir, and a valve at each junction.
    c.fill(rounded_rect(12, 14, 44, 44, 5), WATER_DEEP, (10, 12, 46, 46))
    c.fill(rounded_rect(15, 26, 41, 41, 3), WATER_LIGHT, (13, 24, 43, 43))
    for name, (x, y) in nodes.items():
        if name == "res":
            continue
        box = (x - 9, y - 9, x + 9, y + 9)
        c.fill(circle(x, y, 7), WATER_DEEP, box)
        c.fill(circle(x, y, 5), WHITE, box)
        c.fill(segment(x - 3, y + 3, x + 3, y - 3, 1.1), WATER_DEEP, box)
    c.save(path)


def clipboard_icon(path):
    c = Canvas(16, 16)
    c.fill(rounded_rect(2, 2, 14, 15.5, 1.5), hexcolor("8a5a2b"))            # board
    c.fill(rounded_rect(3.5, 4, 12.5, 14, 0.5), hexcolor("fdfdfb"))          # paper
    for y in (7, 9, 11):
        c.fill(segment(5, y + 0.5, 11, y + 0.5, 0.45), hexcolor("6d8fae"))   # lines of text
    c.fill(rounded_rect(5, 0.5, 11, 4.5, 1.2), hexcolor("7d8790"))           # clip
    c.fill(rounded_rect(6, 1.5, 10, 3.5, 0.7), hexcolor("c9d1d8"))
    c.save(path)


def app_icon(path):
    c = Canvas(64, 64)

    def tile(x, y):
        return mix(hexcolor("4aa3df"), hexcolor("1b5683"), max(0.0, min(1.0, (x + y) / 128)))
    c.fill(rounded_rect(2, 2, 62, 62, 12), tile)
    c.fill(drop(32, 39, 14, 31), WHITE, (14, 4, 50, 56))
    c.fill(lambda x, y: math.hypot((x - 26) / 0.55, y - 38) - 5.5, hexcolor("4aa3df", 0.55), (20, 30, 32, 46))
    c.fill(ring(32, 56, 17, 1.0, squash=0.2), hexcolor("ffffff", 0.6), (12, 50, 52, 62))
    c.save(path)


if __name__ == "__main__":
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    background(out / "background.png")
    splash_drop(out / "splash1.png")
    splash_network(out / "splash2.png")
    clipboard_icon(out / "clipboard16.png")
    app_icon(out / "app.png")
