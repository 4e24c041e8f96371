#!/usr/bin/env python3
"""Writes the ship radar's pictures into assets/ui/radar/: the background disc, the compass, the
sweep and one blip per kind of target. Python 3 with the standard library only; the same bytes
on every run.

    python3 tools/scenes/make_radar_textures.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "ui", "radar")


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, sampled at the pixel's centre."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def smooth(edge, value, width=1.0):
    """1 well inside (value < edge), 0 outside, a pixel-wide ramp between."""
    return max(0.0, min(1.0, (edge - value) / width + 0.5))


def background(x, y, n=256):
    c = n / 2
    r = math.hypot(x - c, y - c)
    inside = smooth(c - 2, r)
    ring = 0.0
    for k in (0.33, 0.66):
        ring = max(ring, smooth(1.0, abs(r - c * k)))
    rim = smooth(2.0, abs(r - (c - 3)))
    cross = smooth(0.8, min(abs(x - c), abs(y - c))) * 0.6
    g = 60 + 140 * max(ring * 0.7, rim, cross)
    return (10 + 40 * rim, g, 30 + 40 * rim, 200 * inside)


def compass(x, y, n=96):
    c = n / 2
    dx, dy = x - c, y - c
    a = 0.0
    # A north needle (red) and a south needle (white), thin diamonds.
    if abs(dx) < (c - abs(dy)) * 0.16:
        a = 1.0
    red = dy < 0
    letter = 0.0
    # A small "N" above the needle.
    nx, ny = dx + 0.0, dy + c - 6
    if abs(ny) < 5 and abs(nx) < 4:
        if abs(nx + 3.5) < 1.0 or abs(nx - 3.5) < 1.0 or abs(nx - ny * 0.7) < 1.0:
            letter = 1.0
    if letter:
        return (255, 255, 255, 255)
    if a:
        return (230, 40, 30, 235) if red else (240, 240, 240, 220)
    return (0, 0, 0, 0)


def sweep(x, y, n=256):
    c = n / 2
    dx, dy = x - c, y - c
    r = math.hypot(dx, dy)
    if r > c - 3:
        return (0, 0, 0, 0)
    # The beam points up (north) and trails anticlockwise behind it over 60 degrees.
    ang = math.degrees(math.atan2(dx, -dy)) % 360  # 0 up, clockwise positive
    trail = (360 - ang) % 360
    if trail > 60:
        return (0, 0, 0, 0)
    alpha = 150 * (1 - trail / 60) ** 2
    return (90, 255, 120, alpha)


def dot(color, n, ring=False):
    def pixel(x, y):
        c = n / 2
        r = math.hypot(x - c, y - c)
        body = smooth(c - 1.5, r)
        edge = smooth(1.0, abs(r - (c - 1.5))) if ring else 0.0
        a = max(body, edge)
        return (color[0], color[1], color[2], 255 * a)
    return pixel


def bullseye(color, n):
    """A ring with a dot in its middle and a clear gap between: the target, told from the other
    blips by its shape as well as its colour."""
    def pixel(x, y):
        c = n / 2
        r = math.hypot(x - c, y - c)
        ring = smooth(1.3, abs(r - (c - 2.2)))
        centre = smooth(c * 0.32, r)
        return (color[0], color[1], color[2], 255 * max(ring, centre))
    return pixel


def triangle(color, n):
    """A triangle pointing up, with a dark rim so that it reads on the green disc."""
    def pixel(x, y):
        c = n / 2
        # Inside when below the two slanted sides and above the base.
        top, base = 1.0, n - 1.5
        half = (y - top) / (base - top) * (c - 0.5)
        d = max(abs(x - c) - half, y - base, top - y)
        body = smooth(0.0, d)
        rim = smooth(0.0, d + 1.4)
        shade = 0.45 + 0.55 * rim
        return (color[0] * shade, color[1] * shade, color[2] * shade, 255 * body)
    return pixel


def diamond(color, n):
    def pixel(x, y):
        c = n / 2
        d = abs(x - c) + abs(y - c)
        return (color[0], color[1], color[2], 255 * smooth(c - 1, d))
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "background.png"), 256, 256, background)
    png(os.path.join(OUT, "compass.png"), 96, 96, compass)
    png(os.path.join(OUT, "sweep.png"), 256, 256, sweep)
    # Each kind of blip has a shape of its own, so that no one needs the colours to tell them
    # apart: the target a bullseye, a boat a triangle, a landmark a diamond.
    png(os.path.join(OUT, "blip_target.png"), 18, 18, bullseye((255, 215, 20), 18))
    png(os.path.join(OUT, "blip_boat.png"), 12, 12, triangle((90, 200, 255), 12))
    png(os.path.join(OUT, "blip_landmark.png"), 14, 14, diamond((240, 240, 240), 14))
    print("wrote the radar pictures into %s" % OUT)


if __name__ == "__main__":
    main()
