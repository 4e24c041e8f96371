"""Checks of the generated gameplay scene that every vehicle a transport level gives the player
faces the way it is to go (a ctest): at the level's start and at every change of vehicle, the
spawn point it is placed at faces along the first stretch of that stage's route (ROUTES of
level1_levels and the modules that add to it), within 45 degrees.

A player given a vehicle that faces away from where the route goes has no hint that it does: the
guide arrow points at the target, which may lie behind a building or across the river.

    python3 tools/scenes/check_spawns.py [SCENE]
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scene_colliders as sc  # noqa: E402
import level1_air_sea  # noqa: E402,F401  (adds levels 3, 4 and 9 to ROUTES)
import level1_tank  # noqa: E402,F401  (adds levels 6 and 10 to ROUTES)
from level1_levels import ROUTES  # noqa: E402

LEEWAY = 45.0  # degrees a spawn may face off the way
FIRST_STRETCH = 3.0  # m: the first route point at least this far from the spawn sets the way

# Which spawn field of LevelsArchitecture places the vehicle of each stage (transport/
# LevelsArchitecture.cpp: ActualScene, TrailerTruck, TankTruckActiveMiddle, shipActive, the
# helicopter stage). A stage that keeps its vehicle (the buses, the jeeps) has no spawn.
STAGE_SPAWNS = {
    1: ["trailertruckspawn", None], 7: ["trailertruckspawn", None],
    2: ["truckspawn", None], 8: ["truckspawn", None],
    3: ["HelicopterSpawnPos"], 9: ["HelicopterSpawnPos"],
    4: ["truckspawn", "trailertruckspawn"], 5: ["truckspawn", "trailertruckspawn"],
    6: ["truckspawn", "trailertruckspawn"], 10: ["truckspawn", "trailertruckspawn"],
}


def _yaw(frame):
    """Heading of the frame's +z on the ground: 0 along +z, 90 along +x."""
    f = sc._apply(frame.rot, [0, 0, 1])
    return math.degrees(math.atan2(f[0], f[2]))


def _find(o, frame, path):
    """The object at `path` ("./A/B") below `o` and its world frame."""
    for name in path.split("/")[1:]:
        o = next(c for c in o.get("children", []) if c["name"] == name)
        frame = frame.child(o)
    return o, frame


def _way(route, x, z):
    """Heading from (x, z) to the first point of `route` at least FIRST_STRETCH away."""
    for px, pz in route:
        if math.hypot(px - x, pz - z) >= FIRST_STRETCH:
            return math.degrees(math.atan2(px - x, pz - z))
    return None


def check_spawns(scene):
    problems = []
    levels = next(o for o in scene["objects"] if o["name"] == "TransportLevels")
    root = sc.Frame().child(levels)
    for level in levels.get("children", []):
        if not level["name"].startswith("Level"):
            continue
        number = int(level["name"][5:])
        arch = next((c for c in level.get("components", []) if c["type"] == "LevelsArchitecture"), None)
        if arch is None or number not in ROUTES:
            continue
        frame = root.child(level)
        for stage, field in enumerate(STAGE_SPAWNS.get(number, [])):
            if field is None or stage >= len(ROUTES[number]):
                continue
            spawn, at = _find(level, frame, arch[field])
            x, _, z = at.pos
            way = _way(ROUTES[number][stage], x, z)
            if way is None:
                problems.append("level %d stage %d: no route from %s" % (number, stage + 1, spawn["name"]))
                continue
            off = abs((_yaw(at) - way + 180.0) % 360.0 - 180.0)
            if off > LEEWAY:
                problems.append("level %d stage %d: %s at (%.0f, %.0f) faces %.0f degrees, %.0f off the way on "
                                "(%.0f)" % (number, stage + 1, spawn["name"], x, z, _yaw(at) % 360, off, way % 360))
    return problems


def main(argv):
    scene = sc.load(argv[0]) if argv else sc.load()
    problems = check_spawns(scene)
    for p in problems:
        print(p)
    print("spawns: %d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
