#!/usr/bin/env python3
"""Draws the sky views' two pictures as BMP files:

  Moon.bmp             120 x 120, 8 bits per pixel, grey palette: a shaded full Moon with a
                       few dark maria, disc centred on (60, 60), radius 60, dark-grey corners.
  FormBackground.bmp   352 x 575, 24 bits per pixel: a deep-blue night texture whose pattern
                       repeats every 40 pixels, so a 320 x 240 tile cut from its top-left
                       corner joins its neighbours seamlessly.

Usage: make_view_bitmaps.py OUTPUT_FOLDER
"""

import math
import struct
import sys


def bmp_header(width, height, bits, palette_entries, image_bytes):
    offset = 14 + 40 + 4 * palette_entries
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_bytes, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_bytes, 2835, 2835,
                       palette_entries, 0)
    return file_header + info


def moon_grey(x, y):
    """Grey level 0..255 of pixel (x, y) of the Moon picture."""
    dx, dy = x + 0.5 - 60.0, y + 0.5 - 60.0
    r = math.hypot(dx, dy)
    if r > 60.0:
        return 40  # the corners: dark grey
    # Limb darkening of a sphere seen full.
    mu = math.sqrt(max(0.0, 1.0 - (r / 60.0) ** 2))
    level = 120.0 + 110.0 * mu ** 0.5
    # Maria: soft dark patches (centre x, centre y, radius, depth).
    for cx, cy, rad, depth in ((42, 40, 17, 55), (70, 36, 12, 45), (78, 58, 14, 50),
                               (50, 70, 11, 40), (64, 84, 9, 30), (30, 62, 8, 35)):
        d = math.hypot(x - cx, y - cy) / rad
        if d < 1.0:
            level -= depth * (1.0 - d * d)
    # A bright rayed crater in the south.
    d = math.hypot(x - 55, y - 98)
    if d < 4.0:
        level += 30 * (1.0 - d / 4.0)
    return max(0, min(255, int(level)))


def write_moon(path):
    width = height = 120
    stride = (width + 3) & ~3
    pixels = bytearray()
    for row in range(height - 1, -1, -1):  # bottom-up
        line = bytes(moon_grey(x, row) for x in range(width))
        pixels += line + bytes(stride - width)
    palette = b"".join(struct.pack("<BBBB", g, g, g, 0) for g in range(256))
    with open(path, "wb") as f:
        f.write(bmp_header(width, height, 8, 256, len(pixels)) + palette + pixels)


def background_rgb(x, y):
    """Blue-black texture with a 40-pixel period in both directions."""
    a = 2 * math.pi * (x % 40) / 40.0
    b = 2 * math.pi * (y % 40) / 40.0
    wave = 0.5 + 0.25 * math.sin(a + 2 * b) + 0.25 * math.cos(2 * a - b)
    blue = int(70 + 60 * wave)
    green = int(20 + 25 * wave)
    red = int(10 + 15 * wave)
    # A faint star every tile, always at the same place in it.
    if (x % 40, y % 40) in ((7, 11), (29, 31)):
        red, green, blue = 200, 200, 230
    return red, green, blue


def write_background(path):
    width, height = 352, 575
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = background_rgb(x, row)
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    with open(path, "wb") as f:
        f.write(bmp_header(width, height, 24, 0, len(pixels)) + pixels)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    write_moon(folder + "/Moon.bmp")
    write_background(folder + "/FormBackground.bmp")


if __name__ == "__main__":
    main()
