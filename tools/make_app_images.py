#!/usr/bin/env python3
"""Draws the application's pictures into res/: the tool-bar strip (nine 24 x 24 pictures on
magenta), the program icon (ICO and PNG) and the intro picture (884 x 595 on black, the stars of
our own catalogue, catalog/data/StarTable.cpp, around Orion).

    tools/make_app_images.py [--out res]
"""

import argparse
import math
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def add(self, x, y, colour, weight):
        """Blends `colour` into the pixel by `weight` (0..1), brightening only."""
        if 0 <= x < self.width and 0 <= y < self.height and weight > 0:
            old = self.pixels[y][x]
            self.pixels[y][x] = tuple(min(255, int(o + c * weight)) for o, c in zip(old, colour))

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, width, colour):
        for y in range(int(cy - r) - 2, int(cy + r) + 3):
            for x in range(int(cx - r) - 2, int(cx + r) + 3):
                d = math.hypot(x - cx, y - cy)
                if r - width <= d <= r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.put(int(round(x)) + dx, int(round(y)) + dy, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= y + 0.5 < yb) or (yb <= y + 0.5 < ya):
                    xs.append(xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, colour)

    def blit(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.put(left + x, top + y, other.pixels[y][x])


def bmp24(canvas):
    """A bottom-up 24-bit BMP file."""
    row_bytes = (canvas.width * 3 + 3) & ~3
    body = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        body += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def png(canvas, transparent=None):
    """An RGBA PNG file; pixels of the colour `transparent` become clear."""
    raw = bytearray()
    for row in canvas.pixels:
        raw.append(0)
        for colour in row:
            raw += bytes(colour) + (b"\0" if colour == transparent else b"\xff")

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def ico(images):
    """An ICO file holding PNG images [(size, png bytes)]."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, blob in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    return header + entries + data


# --- Tool-bar pictures -------------------------------------------------------------------------

def horizon_picture(c):
    c.rect(2, 15, 21, 21, (34, 120, 40))               # ground
    c.polygon([(2, 15), (8, 10), (13, 14), (17, 9), (21, 15)], (60, 150, 70))
    c.disc(7, 5, 2.5, (255, 220, 60))                  # sun above the hills
    c.line(1, 15, 22, 15, (20, 60, 20))


def geocentric_picture(c):
    c.ring(12, 12, 10, 1.2, (90, 90, 200))             # orbit around the earth
    c.disc(12, 12, 4.5, (40, 110, 220))
    c.disc(11, 11, 1.8, (70, 170, 80))
    c.disc(20, 7, 2.2, (230, 230, 230))                # the moon


def heliocentric_picture(c):
    c.ring(12, 12, 10, 1.0, (140, 140, 140))
    c.ring(12, 12, 6, 1.0, (140, 140, 140))
    c.disc(12, 12, 3.5, (255, 200, 40))                # the sun
    c.disc(18, 12, 1.8, (40, 110, 220))
    c.disc(5, 5, 1.6, (200, 80, 50))


def home_picture(c):
    c.polygon([(2, 12), (12, 3), (22, 12)], (190, 40, 40))      # roof
    c.rect(5, 12, 19, 21, (235, 220, 180))
    c.rect(10, 15, 14, 21, (120, 70, 30))                       # door
    c.rect(15, 14, 17, 16, (90, 150, 220))


def donate_picture(c):
    for cx in (8, 16):
        c.disc(cx, 9, 5, (210, 30, 60))
    c.polygon([(3, 10), (21, 10), (12, 21)], (210, 30, 60))     # a heart


def manual_picture(c):
    c.rect(4, 3, 19, 20, (40, 80, 160))                          # cover
    c.rect(6, 4, 19, 19, (245, 245, 235))                        # pages
    for y in (7, 10, 13, 16):
        c.line(8, y, 17, y, (110, 110, 110))


def find_picture(c):
    c.ring(10, 10, 7, 2.0, (60, 60, 60))                         # magnifier
    c.disc(10, 10, 5, (170, 210, 250))
    c.line(15, 15, 21, 21, (120, 70, 30), 3)


def invite_picture(c):
    c.rect(2, 6, 21, 18, (250, 245, 220))                        # envelope
    c.line(2, 6, 21, 6, (120, 100, 60))
    c.line(2, 18, 21, 18, (120, 100, 60))
    c.line(2, 6, 2, 18, (120, 100, 60))
    c.line(21, 6, 21, 18, (120, 100, 60))
    c.line(2, 6, 11.5, 13, (120, 100, 60))
    c.line(21, 6, 11.5, 13, (120, 100, 60))


def about_picture(c):
    c.disc(12, 12, 9.5, (40, 90, 190))
    c.rect(11, 10, 13, 18, (255, 255, 255))                      # "i"
    c.disc(12, 6.5, 1.6, (255, 255, 255))


TOOLBAR_PICTURES = [horizon_picture, geocentric_picture, heliocentric_picture, home_picture,
                    donate_picture, manual_picture, find_picture, invite_picture, about_picture]


def toolbar_strip():
    strip = Canvas(24 * len(TOOLBAR_PICTURES), 24, MAGENTA)
    for i, draw in enumerate(TOOLBAR_PICTURES):
        cell = Canvas(24, 24, MAGENTA)
        draw(cell)
        strip.blit(cell, 24 * i, 0)
    return strip


# --- Icon --------------------------------------------------------------------------------------

def icon(size):
    c = Canvas(size, size, MAGENTA)
    s = size / 32.0
    c.disc(16 * s, 16 * s, 15.5 * s, (12, 18, 60))                # night sky
    c.ring(16 * s, 16 * s, 15.5 * s, 1.2 * s, (120, 140, 220))
    c.rect(int(3 * s), int(21 * s), int(29 * s), int(25 * s), (30, 80, 40))  # horizon
    for x, y, r in ((10, 9, 1.6), (20, 7, 1.2), (24, 14, 1.8), (14, 15, 1.0), (7, 16, 0.9)):
        c.disc(x * s, y * s, r * s, (255, 250, 210))
    c.disc(16 * s, 27.5 * s, 2.2 * s, (255, 190, 60))             # rising sun
    return c


# --- Intro picture -----------------------------------------------------------------------------

STAR_ROW = re.compile(r"\{(-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+), [0-9]+, \"([^\"]*)\"")

SPECTRAL_COLOURS = {"O": (155, 176, 255), "B": (170, 191, 255), "A": (202, 215, 255), "F": (248, 247, 255),
                    "G": (255, 244, 234), "K": (255, 210, 161), "M": (255, 204, 111)}


def read_stars():
    with open(os.path.join(ROOT, "catalog", "data", "StarTable.cpp"), encoding="utf-8") as f:
        for m in STAR_ROW.finditer(f.read()):
            ra, dec, mag, spectrum = float(m.group(1)), float(m.group(2)), float(m.group(3)), m.group(4)
            if mag != 0.0:
                yield ra, dec, mag, SPECTRAL_COLOURS.get(spectrum[:1], (255, 255, 255))


def intro_picture(width=884, height=595):
    c = Canvas(width, height, BLACK)
    # Stereographic projection around RA 5.6 h, Dec +3 degrees (Orion, Taurus and Gemini).
    ra0, dec0 = math.radians(5.6 * 15), math.radians(3.0)
    scale = 700.0
    for ra_h, dec_d, mag, colour in read_stars():
        ra, dec = math.radians(ra_h * 15), math.radians(dec_d)
        cos_c = math.sin(dec0) * math.sin(dec) + math.cos(dec0) * math.cos(dec) * math.cos(ra - ra0)
        if cos_c < 0.2:
            continue
        k = 2.0 / (1.0 + cos_c)
        x = -k * math.cos(dec) * math.sin(ra - ra0)
        y = k * (math.cos(dec0) * math.sin(dec) - math.sin(dec0) * math.cos(dec) * math.cos(ra - ra0))
        px, py = width / 2 + x * scale / 2, height / 2 - y * scale / 2
        radius = max(0.6, 3.6 - 0.55 * mag)
        for yy in range(int(py - radius) - 2, int(py + radius) + 3):
            for xx in range(int(px - radius) - 2, int(px + radius) + 3):
                d = math.hypot(xx - px, yy - py)
                c.add(xx, yy, colour, max(0.0, min(1.0, radius + 0.5 - d)))
    # A faint glow along the lower edge, as over a horizon.
    for y in range(height - 60, height):
        weight = (y - (height - 60)) / 60.0
        for x in range(width):
            c.add(x, y, (10, 20, 45), weight)
    return c


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=os.path.join(ROOT, "res"))
    args = parser.parse_args()
    outputs = {
        "ToolBar.bmp": bmp24(toolbar_strip()),
        "Intro.bmp": bmp24(intro_picture()),
        "VelmoRazoraridoz.ico": ico([(s, png(icon(s), MAGENTA)) for s in (16, 32, 48)]),
        "velmorazoraridoz.png": png(icon(64), MAGENTA),
    }
    for name, data in outputs.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
