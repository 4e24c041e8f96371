#!/usr/bin/env python3
"""same-picture-es.py CONVOY DATA_DIR: plays the same frames of the menu, a briefing and a drive in
an OpenGL 3.3 core context and in an OpenGL ES 3.0 one (CONVOY_GL=es, the dialect a web page has)
at a fixed frame time, at the medium and at the high picture quality (between them every lit
program and the shadow pass), and fails unless both contexts were what was asked for and the
pictures match: the shaders are written once for both, and what they draw must not depend on
which."""
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
# Level 2 rains: its drive has the rain layer's program in the picture too; level 1 has the sun,
# whose shadows the high quality draws.
SCRIPT = """#! --scene Main_Menu --seed 3 --quality {quality}
pref unlockLevelPrefTransport 2
frames 2
screenshot {out}/menu.png
click Canvas/MainMenu/Play
click Canvas/ModeSelection/Transport
click Menus_Script_Handler.level_transport[{level}]
until scene Level1 timeout 5
until active HUD/ObjectivePanel timeout 10
frames 2
screenshot {out}/briefing.png
click HUD/ObjectivePanel/OkButton
key up down
frames 90
key up up
screenshot {out}/drive.png
"""
PICTURES = ("menu", "briefing", "drive")
# Pixels whose channels may differ by a step or two of rounding between two compilers' code.
TOLERANCE = 3
MOST_DIFFERENT = 0.001


def read_png(path):
    """Width, height and the rows of an 8-bit RGB or RGBA PNG as bytes of 3 or 4 per pixel."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": not 8-bit RGB(A)"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def play(convoy, data, api, quality):
    data = os.path.join(data, quality)
    out = os.path.join(data, api)
    os.makedirs(out, exist_ok=True)
    script = os.path.join(data, api + ".cvs")
    with open(script, "w") as f:
        f.write(SCRIPT.format(out=out, quality=quality, level=1 if quality == "medium" else 0))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", CONVOY_GL=api)
    run = subprocess.run([os.path.join(HERE, "..", "run-playtest.sh"), convoy, script, os.path.join(data, api + "-data"),
                          "window"], env=env, capture_output=True, text=True, timeout=600)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        sys.exit(f"the {api} run failed with exit code {run.returncode}")
    return out, run.stdout + run.stderr


def main():
    convoy, data = sys.argv[1], sys.argv[2]
    failed = False
    for quality in ("medium", "high"):
        failed = compare(convoy, data, quality) or failed
    if failed:
        sys.exit("the OpenGL ES pictures differ from the core ones")


def compare(convoy, data, quality):
    """True when the pictures of `quality` differ."""
    core, core_log = play(convoy, data, "core", quality)
    es, es_log = play(convoy, data, "es", quality)
    if "OpenGL ES" not in es_log:
        sys.exit("CONVOY_GL=es did not give an OpenGL ES context")
    if "Core Profile" not in core_log:
        sys.exit("the default context is not OpenGL core")
    failed = False
    for name in PICTURES:
        a, b = read_png(os.path.join(core, name + ".png")), read_png(os.path.join(es, name + ".png"))
        if a[:3] != b[:3]:
            sys.exit(f"{quality} {name}: {a[:3]} against {b[:3]}")
        width, height, bpp = a[:3]
        off = sum(1 for ra, rb in zip(a[3], b[3]) for i in range(0, width * bpp, bpp)
                  if max(abs(ra[i + c] - rb[i + c]) for c in range(3)) > TOLERANCE)
        print(f"{quality} {name}: {off} of {width * height} pixels differ")
        if off > MOST_DIFFERENT * width * height:
            failed = True
    return failed


if __name__ == "__main__":
    main()
