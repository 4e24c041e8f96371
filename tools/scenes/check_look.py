"""Checks of the generated gameplay scene's look (a ctest): the world has no edge to see, and
a level looks the same at every start.

- from the helicopter's heights over any part of the map, every line of sight that meets the ground
  before the fog has swallowed it meets something drawn there: the map's grass, its river, the
  fields beyond, or a hill, never the empty sky under the map;
- from anywhere on the map, every way out that leaves the grass before the fog's end meets a hill
  there: the hills close the view on all sides, and hide the river's ends;
- every tree, of the map and of each decoration variant, has its colours written in the scene and
  carries nothing that could change them at a start (only its mesh and its colliders), so that
  whichever variant a start picks, each of its trees has the same colours as at every other start.

    python3 tools/scenes/check_look.py [SCENE]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scene_colliders as sc  # noqa: E402
from level1_map import MAP_MAX_X, MAP_MAX_Z, MAP_MIN_X, MAP_MIN_Z  # noqa: E402

HEIGHTS = (30.0, 70.0, 95.0)   # the helicopter's cruise, its ceiling, and the camera above it (m)
AZIMUTHS = 90
FAR_CLIP = 500.0               # the cameras of the map


def find(objects, path):
    name, _, rest = path.partition("/")
    o = next((o for o in objects if o["name"] == name), None)
    if o is None:
        raise SystemExit("the scene has no %s" % name)
    return find(o.get("children", []), rest) if rest else o


def parts_of(o, frame, out):
    """(frame, part) of every mesh part under o."""
    f = frame.child(o)
    for c in o.get("components", []):
        if c["type"] == "MeshRenderer":
            out += [(f, p) for p in c.get("parts", [])]
    for ch in o.get("children", []):
        parts_of(ch, f, out)
    return out


def floor_rects(scene, roots=("Map/Ground", "Horizon/Fields")):
    """(x0, z0, x1, z1) of every level plane of the ground, the water and the fields."""
    rects = []
    for root in roots:
        for frame, p in parts_of(find(scene["objects"], root), sc.Frame(), []):
            if p["shape"] != "Plane" or any(abs(a) > 1e-6 for a in p.get("rotation", [0, 0, 0])):
                continue
            a = frame.point([p["position"][0] - p["scale"][0] / 2, p["position"][1], p["position"][2] - p["scale"][2] / 2])
            b = frame.point([p["position"][0] + p["scale"][0] / 2, p["position"][1], p["position"][2] + p["scale"][2] / 2])
            if -5.0 < a[1] < 0.5:
                rects.append((min(a[0], b[0]), min(a[2], b[2]), max(a[0], b[0]), max(a[2], b[2])))
    return rects


def hills(scene):
    """(x, z, half width, half depth, yaw in radians) of the hills' footprints at the ground."""
    out = []
    for frame, p in parts_of(find(scene["objects"], "Horizon/Hills"), sc.Frame(), []):
        c = frame.point(p["position"])
        sx, sy, sz = p["scale"]
        # A ball centred below the ground is narrower where it comes out of it.
        cut = max(0.0, 1.0 - (c[1] / (sy / 2)) ** 2) ** 0.5
        out.append((c[0], c[2], sx / 2 * cut, sz / 2 * cut, math.radians(p.get("rotation", [0, 0, 0])[1])))
    return out


def in_hill(x, z, h, inset=0.0):
    hx, hz, rx, rz, yaw = h
    dx, dz = x - hx, z - hz
    # The part turns about y: its local x is the world's (cos, -sin) for a turn by yaw.
    lx = dx * math.cos(yaw) - dz * math.sin(yaw)
    lz = dx * math.sin(yaw) + dz * math.cos(yaw)
    return (lx / max(rx - inset, 0.1)) ** 2 + (lz / max(rz - inset, 0.1)) ** 2 < 1.0


def covered(x, z, rects, hill_list):
    eps = 0.05
    return any(x0 - eps <= x <= x1 + eps and z0 - eps <= z <= z1 + eps for x0, z0, x1, z1 in rects) or \
        any(in_hill(x, z, h) for h in hill_list)


def eyes():
    xs = [MAP_MIN_X, (MAP_MIN_X + MAP_MAX_X) / 2, MAP_MAX_X]
    zs = [MAP_MIN_Z, (MAP_MIN_Z + MAP_MAX_Z) / 2, MAP_MAX_Z]
    return [(x, z) for x in xs for z in zs]


def check_floor(scene, fog_end):
    problems = []
    rects, hill_list = floor_rects(scene), hills(scene)
    for ex, ez in eyes():
        for height in HEIGHTS:
            for k in range(AZIMUTHS):
                a = 2 * math.pi * k / AZIMUTHS
                # Down from the horizon: the ground is met at `d` metres along the ground.
                d = 2.0
                while math.hypot(d, height) < fog_end:
                    x, z = ex + d * math.sin(a), ez + d * math.cos(a)
                    if not covered(x, z, rects, hill_list):
                        problems.append("from (%.0f, %.0f, %.0f) the ground at (%.0f, %.0f) is not drawn" % (
                            ex, height, ez, x, z))
                        break
                    d += 10.0
    return problems


def grass_exit(ex, ez, a, rect):
    """How far a way from (ex, ez) toward azimuth a runs inside the rectangle."""
    x0, z0, x1, z1 = rect
    dx, dz = math.sin(a), math.cos(a)
    tx = ((x1 if dx > 0 else x0) - ex) / dx if abs(dx) > 1e-9 else math.inf
    tz = ((z1 if dz > 0 else z0) - ez) / dz if abs(dz) > 1e-9 else math.inf
    return min(tx, tz)


def check_ring(scene, fog_end):
    problems = []
    hill_list = hills(scene)
    # Where the map's own ground ends, the fields begin.
    grass = floor_rects(scene, ("Map/Ground",))
    rect = (min(r[0] for r in grass), min(r[1] for r in grass), max(r[2] for r in grass), max(r[3] for r in grass))
    for ex, ez in eyes():
        for k in range(AZIMUTHS):
            a = 2 * math.pi * k / AZIMUTHS
            reach = grass_exit(ex, ez, a, rect)
            if reach > fog_end:
                continue
            d = 0.0
            while d < reach + 60 and not any(in_hill(ex + d * math.sin(a), ez + d * math.cos(a), h, inset=3.0)
                                             for h in hill_list):
                d += 5.0
            if d >= reach + 60:
                problems.append("from (%.0f, %.0f) no hill closes the view toward %.0f degrees" % (
                    ex, ez, math.degrees(a)))
    return problems


TREE_NAMES = ("Tree", "Pine", "AutumnTree")
STILL_COMPONENTS = {"MeshRenderer", "BoxCollider"}


def check_trees(scene):
    problems = []
    prefabs = scene.get("prefabs", {})

    def _plain(m):
        """A colour of the scene's own: a list, or one with only a surface laid over it."""
        return isinstance(m, list) or (isinstance(m, dict) and "color" in m and
                                       set(m) <= {"color", "surface", "surfaceSize"})

    def walk(o, path):
        o = sc._merged(o, prefabs)
        path = path + "/" + o["name"]
        if o["name"].startswith(TREE_NAMES) and o["name"] != "Trees":
            kinds = {c["type"] for c in o.get("components", [])}
            if "MeshRenderer" not in kinds or not kinds <= STILL_COMPONENTS:
                problems.append("%s: a tree carries %s" % (path, sorted(kinds - STILL_COMPONENTS) or "no mesh"))
            for c in o.get("components", []):
                if c["type"] == "MeshRenderer" and not all(_plain(m) for m in c.get("materials", [])):
                    problems.append("%s: a tree's colours are not plain colours" % path)
            for ch in o.get("children", []):
                if {c["type"] for c in ch.get("components", [])} - STILL_COMPONENTS or ch.get("children"):
                    problems.append("%s/%s: more than a collider under a tree" % (path, ch["name"]))
            return 1
        return sum(walk(ch, path) for ch in o.get("children", []))

    found = sum(walk(o, "") for o in scene["objects"])
    if found < 40:
        problems.append("only %d trees found: their names have changed" % found)
    return problems


def main(argv):
    scene = sc.load(argv[1] if len(argv) > 1 else sc.SCENE)
    look = next(c for c in find(scene["objects"], "Environment")["components"] if c["type"] == "RenderSettings")
    problems = check_floor(scene, look["fogEndDistance"]) + check_ring(scene, look["fogEndDistance"]) + check_trees(scene)
    for p in problems[:20]:
        print(p)
    print("%d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
