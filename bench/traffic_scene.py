#!/usr/bin/env python3
"""traffic_scene.py CARS OUT_DIR: an assets folder in OUT_DIR that is the game's own (linked), except
that the gameplay scene's traffic is CARS vehicles spread evenly over the level-1 traffic loops
(bench/traffic.sh measures what a car costs a frame). The vehicles are those of the game, built by
the scene generator's own traffic module; crowded loops put them through one another, which a
kinematic vehicle allows.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "scenes"))

from level1_traffic import LOOPS, PAINTS, loop_points, traffic_vehicle  # noqa: E402


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        found = find(o.get("children", []), name)
        if found:
            return found
    return None


def vehicles(count):
    loops = [(road, loop_points(x0, z0, x1, z1), kinds) for road, x0, z0, x1, z1, kinds in LOOPS]
    lengths = [sum(math.dist(p[i], p[(i + 1) % len(p)]) for i in range(len(p))) for _, p, _ in loops]
    out = []
    for k in range(count):
        # Round the loops in turn, each loop's share in proportion to its length.
        at = (k + 0.5) * sum(lengths) / count
        i = 0
        while at >= lengths[i]:
            at -= lengths[i]
            i += 1
        road, points, kinds = loops[i]
        kind = kinds[k % len(kinds)]
        out.append(traffic_vehicle("%s%s%d" % (road, kind.capitalize(), k), kind, PAINTS[k % len(PAINTS)], points, at))
    return out


def main():
    count, out = int(sys.argv[1]), sys.argv[2]
    assets = os.path.join(ROOT, "assets")
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for entry in os.listdir(assets):
        if entry != "scenes" and not os.path.exists(os.path.join(out, entry)):
            os.symlink(os.path.join(assets, entry), os.path.join(out, entry))
    for entry in os.listdir(os.path.join(assets, "scenes")):
        target = os.path.join(out, "scenes", entry)
        if entry != "Level1.json" and not os.path.exists(target):
            os.symlink(os.path.join(assets, "scenes", entry), target)
    with open(os.path.join(assets, "scenes", "Level1.json")) as f:
        scene = json.load(f)
    find(scene["objects"], "Traffic")["children"] = vehicles(count)
    with open(os.path.join(out, "scenes", "Level1.json"), "w") as f:
        json.dump(scene, f)


if __name__ == "__main__":
    main()
