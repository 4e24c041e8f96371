#!/usr/bin/env python3
"""Writes the surfaces of the game's world into assets/textures/: asphalt, grass, earth, concrete,
plaster, brick, roof tiles, bark, planks, leaves, the vehicles' paint with its panel lines, window panes,
doors and lamps. Python 3 with the standard library only; the same bytes on every run.

    python3 tools/make-textures.py [--check]

Each picture tiles seamlessly and is drawn upright (its top row is the top of a wall). A scene
names one as a material's "surface" with the metres one repeat covers ("surfaceSize"); the
renderer scales it so that its average is the material's own colour, so what matters here is the
detail around the average (lighter and darker, and the colour of what differs from it, such as a
lane line on asphalt or a frame round a window pane). --check fails unless the files in the
assets are the ones this would write.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "textures")


# --- Writing ------------------------------------------------------------------------------------

def png_bytes(width, height, rows):
    """rows: a list of `height` lists of (r, g, b) floats 0..1, top row first."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw.extend(bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    return data + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def picture(width, height, pixel):
    """pixel(u, v) -> (r, g, b), u from 0 at the left to 1, v from 0 at the bottom to 1 at the top."""
    rows = []
    for y in range(height):
        v = 1.0 - (y + 0.5) / height
        rows.append([pixel((x + 0.5) / width, v) for x in range(width)])
    return png_bytes(width, height, rows)


# --- Noise that tiles -----------------------------------------------------------------------------

def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


class Noise:
    """Value noise over the unit square that wraps at its edges: `period` cells across."""

    def __init__(self, period_u, period_v, seed):
        self.pu, self.pv = period_u, period_v
        self.grid = [[_hash(i, j, seed) for i in range(period_u)] for j in range(period_v)]

    def __call__(self, u, v):
        x, y = (u % 1.0) * self.pu, (v % 1.0) * self.pv
        i, j = int(x), int(y)
        fx, fy = x - i, y - j
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        i0, j0 = i % self.pu, j % self.pv
        i1, j1 = (i + 1) % self.pu, (j + 1) % self.pv
        g = self.grid
        a = g[j0][i0] + (g[j0][i1] - g[j0][i0]) * fx
        b = g[j1][i0] + (g[j1][i1] - g[j1][i0]) * fx
        return a + (b - a) * fy


class Fbm:
    """Octaves of Noise, each twice as fine and half as strong: about 0..1, mean 0.5."""

    def __init__(self, period, octaves, seed, aspect=1):
        self.layers = [Noise(period * 2 ** k, period * aspect * 2 ** k, seed + 17 * k) for k in range(octaves)]
        self.total = sum(0.5 ** k for k in range(octaves))

    def __call__(self, u, v):
        return sum(n(u, v) * 0.5 ** k for k, n in enumerate(self.layers)) / self.total


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def scale(c, s):
    return tuple(x * s for x in c)


def clamp(x, lo=0.0, hi=1.0):
    return max(lo, min(hi, x))


def band(x, centre, half, soft=0.004):
    """1 within `half` of `centre`, falling to 0 over `soft`."""
    return clamp((half - abs(x - centre)) / soft + 0.5)


# --- The surfaces -------------------------------------------------------------------------------

def asphalt(lines):
    """10 m across a road (u) by 10 m along it (v): grit, the polished wheel tracks, oil down the
    lanes' middles, cracks and a patch, and (with `lines`) a worn white line along each edge."""
    grit, blot, wear, crack = Fbm(32, 3, 11), Fbm(4, 3, 12), Fbm(16, 2, 13), Fbm(6, 3, 14)

    def pixel(u, v):
        g = 0.26 + 0.10 * (grit(u, v) - 0.5) + 0.06 * (blot(u, v) - 0.5)
        for track in (0.13, 0.37, 0.63, 0.87):  # where the wheels run, worn smooth and lighter
            g += 0.035 * band(u, track, 0.05, 0.05)
        for lane in (0.25, 0.75):  # the oil drips down the middle of a lane
            g -= 0.04 * band(u, lane, 0.04, 0.05) * (0.5 + wear(u, v))
        c = abs(crack(u, v) - 0.5)  # hairline cracks along the noise's mid-line
        g -= 0.09 * clamp(1.0 - c / 0.012) * clamp((blot(v, u) - 0.45) * 6)
        if 0.52 < u < 0.70 and 0.30 < v < 0.46:  # a patch of newer, darker asphalt
            g -= 0.05
        col = (g, g, g * 1.04)
        if lines:
            paint = max(band(u, 0.045, 0.012), band(u, 0.955, 0.012))
            paint *= clamp(0.55 + 1.4 * (wear(u * 2, v) - 0.3))
            col = mix(col, (0.86, 0.86, 0.82), paint)
        return col

    return pixel


def grass():
    """12 m square: patches of lighter and darker green, blades, clover and a few bare spots."""
    big, mid, blades, bare = Fbm(3, 3, 21), Fbm(12, 2, 22), Fbm(96, 1, 23), Fbm(6, 3, 24)

    def pixel(u, v):
        t = big(u, v)
        base = mix((0.26, 0.42, 0.15), (0.42, 0.58, 0.24), t)
        base = mix(base, (0.48, 0.55, 0.22), 0.35 * clamp((mid(u, v) - 0.55) * 4))  # drier tufts
        b = blades(u, v)
        base = scale(base, 0.82 + 0.36 * b)
        earth = clamp((bare(u, v) - 0.78) * 8)
        return mix(base, (0.42, 0.34, 0.22), 0.7 * earth)

    return pixel


def earth():
    """6 m square: brown soil, darker damp hollows, pebbles and tyre ruts across it."""
    soil, damp, pebble = Fbm(8, 4, 31), Fbm(3, 3, 32), Noise(48, 48, 33)

    def pixel(u, v):
        s = soil(u, v)
        col = mix((0.36, 0.27, 0.17), (0.55, 0.45, 0.31), s)
        col = scale(col, 1.0 - 0.25 * clamp((damp(u, v) - 0.55) * 4))
        p = pebble(u, v)
        if p > 0.86:
            col = mix(col, (0.62, 0.60, 0.55), clamp((p - 0.86) * 12))
        for rut in (0.3, 0.42):
            col = scale(col, 1.0 - 0.12 * band(v, rut, 0.02, 0.03))
        return col

    return pixel


def concrete(joints=0.5):
    """4 m square: cast slabs `joints` of a repeat apart, pores, stains and a worn middle."""
    pores, stain, mottle = Noise(128, 128, 41), Fbm(4, 3, 42), Fbm(16, 3, 43)

    def pixel(u, v):
        g = 0.62 + 0.10 * (mottle(u, v) - 0.5)
        g -= 0.10 * clamp((stain(u, v) - 0.6) * 5)
        if pores(u, v) > 0.9:
            g -= 0.08
        ju, jv = (u / joints) % 1.0, (v / joints) % 1.0
        edge = min(ju, 1 - ju, jv, 1 - jv) * joints
        g -= 0.25 * clamp(1.0 - edge / 0.006)
        return (g, g, g * 0.97)

    return pixel


def plaster():
    """4 m square of rendered wall: a fine trowelled grain, faint patches and streaks run down
    by the rain."""
    grain, patch, streak = Fbm(64, 2, 51), Fbm(4, 3, 52), Fbm(24, 2, 53, aspect=1)

    def pixel(u, v):
        g = 0.80 + 0.06 * (grain(u, v) - 0.5) + 0.05 * (patch(u, v) - 0.5)
        s = streak(u, v * 0.08)  # stretched upright: streaks
        g -= 0.05 * clamp((s - 0.55) * 4)
        return (g, g * 0.98, g * 0.94)

    return pixel


def brick():
    """2.4 m square: 32 courses of bricks in running bond, each a shade of its own, in pale mortar."""
    courses, across = 32, 10
    tone, grain = Noise(across * 2, courses, 61), Fbm(64, 2, 62)

    def pixel(u, v):
        row = int(v * courses)
        fv = v * courses - row
        shift = 0.5 if row % 2 else 0.0
        x = u * across + shift
        col_i = int(x) % across
        fu = x - int(x)
        mortar = fv < 0.16 or fu < 0.05
        if mortar:
            m = 0.70 + 0.05 * grain(u, v)
            return (m, m * 0.97, m * 0.9)
        t = tone((col_i * 2 + 0.5) / (across * 2), (row + 0.5) / courses)
        base = mix((0.50, 0.24, 0.16), (0.72, 0.42, 0.28), t)
        if _hash(col_i, row, 63) > 0.9:  # the odd dark, overfired brick
            base = scale(base, 0.7)
        return scale(base, 0.9 + 0.2 * grain(u, v))

    return pixel


def roof_tiles():
    """2.4 m square on a roof's slope (v up it): eight rows of curved tiles, each row's lower edge
    in the shadow of its overlap, the tiles of a row side by side and staggered row to row."""
    rows, across = 8, 10
    tone, moss = Noise(across, rows, 71), Fbm(4, 3, 72)

    def pixel(u, v):
        row = int(v * rows)
        fv = v * rows - row
        x = u * across + (0.5 if row % 2 else 0.0)
        fu = x - int(x)
        t = tone((int(x) % across + 0.5) / across, (row + 0.5) / rows)
        shade = 0.72 + 0.35 * fv  # lighter toward the top of each tile, under the next row
        shade *= 0.8 + 0.2 * math.sin(fu * math.pi)  # each tile's curve
        if fv < 0.08:
            shade *= 0.55  # the shadow under the row above
        elif fu < 0.05:
            shade *= 0.6  # the gap between two tiles
        base = scale((0.62, 0.62, 0.62), shade * (0.88 + 0.24 * t))
        green = clamp((moss(u, v) - 0.62) * 5) * 0.5
        return mix(base, (0.35, 0.40, 0.22), green)

    return pixel


def bark():
    """1 m round a trunk by 2 m up it: dark fissures running upright between ridges of bark."""
    ridge, fleck = Fbm(8, 3, 81, aspect=1), Noise(64, 128, 82)

    def pixel(u, v):
        r = ridge(u, v * 0.25)
        g = 0.55 + 0.55 * (r - 0.5)
        fissure = clamp(1.0 - abs(r - 0.5) / 0.05)
        g -= 0.35 * fissure
        g += 0.06 * (fleck(u, v) - 0.5)
        return (g, g * 0.92, g * 0.8)

    return pixel


def planks():
    """2 m square of boards: eight planks side by side running up, each of its own shade, with
    the grain along it, dark gaps between them and a knot here and there."""
    boards = 8
    tone, grain, knot = Noise(boards, 1, 121), Fbm(4, 3, 122, aspect=1), Noise(16, 16, 123)

    def pixel(u, v):
        b = int(u * boards)
        fu = u * boards - b
        g = 0.78 + 0.3 * (tone((b + 0.5) / boards, 0.5) - 0.5)
        g *= 0.85 + 0.3 * grain(u * 6, v * 0.5)
        if fu < 0.06:
            g *= 0.45
        if knot(u, v) > 0.93:
            g *= 0.75
        return (g, g * 0.9, g * 0.78)

    return pixel


def leaves():
    """2 m square of a crown: clusters of leaves, lit on top and dark in the gaps between them."""
    cluster, leaf = Fbm(6, 3, 91), Noise(64, 64, 92)

    def pixel(u, v):
        c = cluster(u, v)
        light = clamp((c - 0.35) * 2.2)
        base = mix((0.40, 0.55, 0.30), (0.70, 0.92, 0.52), light)
        l = leaf(u, v)
        base = scale(base, 0.8 + 0.4 * l)
        if c < 0.38:
            base = scale(base, 0.72)  # the gaps: deep shadow inside the crown
        return base

    return pixel


def paint():
    """1.6 m by 1 m of a painted steel body: a panel's seam round its edge with rivets along it,
    and faint mottling and wear on the paint."""
    mottle, scuff = Fbm(8, 3, 101), Fbm(32, 2, 102)

    def pixel(u, v):
        g = 0.86 + 0.06 * (mottle(u, v) - 0.5) + 0.04 * (scuff(u, v) - 0.5)
        du, dv = min(u, 1 - u) * 1.6, min(v, 1 - v) * 1.0  # metres from the seam
        seam = min(du, dv)
        if seam < 0.012:
            g *= 0.45
        elif seam < 0.025:
            g *= 1.08  # the seam's raised lip catches the light
        # rivets, 10 cm apart, 5 cm inside the seam
        for d, along, length in ((du, v * 1.0, 1.0), (dv, u * 1.6, 1.6)):
            if abs(d - 0.05) < 0.012 and abs((along % 0.1) - 0.05) < 0.012:
                g *= 0.7
        return (g, g, g)

    return pixel


def pane():
    """1.6 m by 1 m of a house's row of windows: a window of two casements in a white frame, the
    glass darker below and catching the sky above, with a pale streak of reflection."""
    def pixel(u, v):
        x, y = u * 1.6, v
        frame = 0.07
        inside = frame < x < 1.6 - frame and frame < y < 1.0 - frame
        mullion = abs(x - 0.8) < 0.035
        transom = abs(y - 0.72) < 0.03
        if not inside or mullion or transom:
            return (0.95, 0.95, 0.93)
        sky = 0.35 + 0.45 * y
        streak = band((x + y * 0.6) % 0.8, 0.45, 0.05, 0.03) * 0.25
        return (0.28 * sky + streak, 0.38 * sky + streak, 0.52 * sky + streak)

    return pixel


def door():
    """1.1 m by 2.2 m: a door of four panels in its frame, with a brass handle."""
    grain = Fbm(8, 3, 111, aspect=4)

    def pixel(u, v):
        x, y = u * 1.1, v * 2.2
        if x < 0.06 or x > 1.04 or y > 2.14:
            return (0.85, 0.84, 0.80)  # the frame
        if abs(x - 0.9) < 0.03 and abs(y - 1.0) < 0.04:
            return (0.85, 0.70, 0.25)  # handle
        g = 0.45 + 0.12 * (grain(u, v) - 0.5)
        col = (g * 1.1, g * 0.78, g * 0.52)
        for px0, px1 in ((0.16, 0.52), (0.6, 0.96)):
            for py0, py1 in ((0.2, 1.0), (1.15, 2.0)):
                if px0 < x < px1 and py0 < y < py1:
                    edge = min(x - px0, px1 - x, y - py0, py1 - y)
                    return scale(col, 0.78 if edge < 0.025 else 1.05)
        return col

    return pixel


def lamp():
    """A lamp's face: a bright lens with a reflector's rings and a darker rim."""
    def pixel(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        if r > 0.9:
            return (0.35, 0.35, 0.35)
        ring = 0.85 + 0.15 * math.cos(r * 30)
        g = (1.0 - 0.35 * r) * ring
        return (g, g, g * 0.92)

    return pixel


def car_glass():
    """1 m square of a vehicle's window: a rubber seal round the glass, the glass darker below,
    and a streak of the sky across it."""
    def pixel(u, v):
        edge = min(u, 1 - u, v, 1 - v)
        if edge < 0.04:
            return (0.15, 0.15, 0.15)
        s = 0.55 + 0.45 * v
        streak = band((u + v) % 1.0, 0.55, 0.06, 0.04) * 0.3
        return (s * 0.8 + streak, s * 0.9 + streak, s + streak)

    return pixel


# name: (width, height, pixel function)
SURFACES = {
    "asphalt": (256, 256, asphalt(True)),
    "asphalt_plain": (256, 256, asphalt(False)),
    "grass": (256, 256, grass()),
    "earth": (256, 256, earth()),
    "concrete": (256, 256, concrete()),
    "plaster": (256, 256, plaster()),
    "brick": (256, 256, brick()),
    "roof_tiles": (256, 256, roof_tiles()),
    "bark": (128, 256, bark()),
    "planks": (256, 256, planks()),
    "leaves": (256, 256, leaves()),
    "paint": (256, 160, paint()),
    "pane": (256, 160, pane()),
    "door": (128, 256, door()),
    "lamp": (64, 64, lamp()),
    "car_glass": (64, 64, car_glass()),
}


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, (w, h, pixel) in SURFACES.items():
        data = picture(w, h, pixel)
        path = os.path.join(OUT, name + ".png")
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(name)
            continue
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("make-textures: out of date: " + ", ".join(stale) + " (run python3 tools/make-textures.py)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
