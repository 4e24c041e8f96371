#!/usr/bin/env python3
"""Draws the game's icon (an army truck on an olive badge) at the hicolor sizes into
packaging/icons/SIZE.png, at 64 pixels into assets/ui/icon.png, the window's own icon, and at 192 and
512 pixels into platform/web/icon-SIZE.png for the web page's manifest. Shapes are rounded rectangles in a 64-unit square, drawn with 4x4
samples per pixel so that the small sizes stay smooth."""
import os
import struct
import sys
import zlib

OLIVE = (0.27, 0.33, 0.16)
DARK = (0.12, 0.14, 0.08)
SAND = (0.80, 0.73, 0.53)
CARGO = (0.36, 0.45, 0.21)
GLASS = (0.55, 0.66, 0.70)
CREAM = (0.95, 0.91, 0.79)
GOLD = (0.98, 0.78, 0.28)

# (x, y, width, height, corner radius, colour), in the order they are painted.
SHAPES = [
    (2, 2, 60, 60, 12, OLIVE),
    (2, 44, 60, 6, 0, GOLD),
    (6, 20, 34, 20, 2, CARGO),
    (6, 17, 34, 4, 1.5, DARK),
    (41, 24, 16, 16, 3, SAND),
    (44, 26, 9, 6, 1, GLASS),
    (5, 38, 54, 4, 1, DARK),
    (11, 39, 10, 10, 5, DARK),
    (22, 39, 10, 10, 5, DARK),
    (45, 39, 10, 10, 5, DARK),
    (20, 26, 7, 7, 3.5, CREAM),
]


def inside(px, py, shape):
    x, y, w, h, r, _ = shape
    if px < x or py < y or px > x + w or py > y + h:
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r + 1e-9


def render(size):
    samples = 4
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    px = (i + (si + 0.5) / samples) * 64.0 / size
                    py = (j + (sj + 0.5) / samples) * 64.0 / size
                    colour = None
                    for shape in SHAPES:
                        if inside(px, py, shape):
                            colour = shape[5]
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1.0
            n = samples * samples
            alpha = acc[3] / n
            if acc[3] > 0:
                row += bytes(round(255 * acc[k] / acc[3]) for k in range(3))
            else:
                row += b"\0\0\0"
            row.append(round(255 * alpha))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in (16, 32, 48, 64, 128, 256):
        with open(os.path.join(out, f"{size}.png"), "wb") as f:
            f.write(png(size, render(size)))
    with open(os.path.join(out, "..", "..", "assets", "ui", "icon.png"), "wb") as f:
        f.write(png(64, render(64)))
    # The web page's manifest: browsers offer the installation with a 192 and a 512 pixel icon.
    for size in (192, 512):
        with open(os.path.join(out, "..", "..", "platform", "web", f"icon-{size}.png"), "wb") as f:
            f.write(png(size, render(size)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
