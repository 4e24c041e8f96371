"""Checks of the generated gameplay scene that what stops a vehicle is what a player sees (a ctest):

- every solid collider of the map, the decorations and the levels on an object that draws
  something lies within what it draws: no invisible solid, no crown that catches a roof; a solid
  of the map that draws nothing sits under a parent that draws (no unseen wall, as the map's edge
  once was);
- a tree's collider is its trunk, a market stall's posts and counter are solid;
- the corners of every junction and the ends of the bridges are free of trees and decorations;
- every metre of the river's banks and the harbour's quays is railed, except where a bridge
  carries the road over the water;
- traffic drives on the asphalt, in its lane;
- nothing moored (a boat, the pontoon) stands near level 4's way in for the ship;
- a boom across the river keeps level 4's ship from each bridge.

    python3 tools/scenes/check_colliders.py [SCENE]
"""

import math
import os
import sys

import scene_colliders as sc

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

TOLERANCE = 0.15  # m a collider may stand out of what is drawn (rounding, a kerb's lip)
ROOTS = ["Map", "LevelProps", "TransportLevels"]


def _part_points(frame, p):
    pos, scale = p["position"], p["scale"]
    rot = sc._rot(p.get("rotation", [0, 0, 0]))
    pts = []
    for c in sc._box_corners([0, 0, 0], scale):
        d = sc._apply(rot, c)
        pts.append(frame.point([pos[i] + d[i] for i in range(3)]))
    return pts


def _box(points):
    return [min(v[i] for v in points) for i in range(3)] + [max(v[i] for v in points) for i in range(3)]


def _inside(inner, outer, tol, below=False):
    """Inner within outer; with `below`, inner may reach lower than outer (under the ground or the
    water, where nothing is seen: a boat's keel, a bed)."""
    return all((below and i == 1 or inner[i] >= outer[i] - tol) and inner[i + 3] <= outer[i + 3] + tol
               for i in range(3))


def drawn_objects(scene, roots=None):
    """(path, frame, object) of every object under ROOTS (or `roots`), prefabs merged."""
    prefabs = scene.get("prefabs", {})
    out = []

    def walk(o, frame, path):
        o = sc._merged(o, prefabs)
        f = frame.child(o)
        p = path + "/" + o["name"] if path else o["name"]
        out.append((p, f, o))
        for ch in o.get("children", []):
            walk(ch, f, p)

    for o in scene["objects"]:
        if o["name"] in (roots or ROOTS):
            walk(o, sc.Frame(), "")
    return out


def _drawn_box(frame, o):
    meshes = [c for c in o.get("components", []) if c["type"] == "MeshRenderer" and c.get("parts")]
    if not meshes:
        return None
    return _box([pt for m in meshes for p in m["parts"] for pt in _part_points(frame, p)])


def check_drawn(scene):
    """Solids stand within what their object draws; a solid of the map that draws nothing itself
    belongs to a parent that draws (a bridge's rails), never to one that draws nothing (an unseen
    wall)."""
    problems = []
    parents = {}
    for path, frame, o in drawn_objects(scene):
        parents[path] = (frame, o)
        drawn = _drawn_box(frame, o)
        if drawn is None:
            up = parents.get(path.rsplit("/", 1)[0]) if "/" in path else None
            solids = [c for c in o.get("components", []) if c["type"] == "BoxCollider" and not c.get("isTrigger")]
            if (path.startswith("Map/") and solids and o.get("tag") != "Terren"
                    and (up is None or _drawn_box(*up) is None)):
                problems.append("%s: a solid that nothing draws" % path)
            continue
        for c in o.get("components", []):
            if c["type"] != "BoxCollider" or c.get("isTrigger"):
                continue
            box = _box([frame.point(v) for v in sc._local_points(c)])
            if not _inside(box, drawn, TOLERANCE, below=True):
                problems.append("%s: its collider %s stands out of what it draws %s" % (
                    path, ["%.2f" % v for v in box], ["%.2f" % v for v in drawn]))
    return problems


def check_trees_and_stalls(scene):
    """A tree stops a vehicle at its trunk (the first part it draws); a stall at its posts and counter."""
    problems = []
    for path, frame, o in drawn_objects(scene):
        name = o["name"]
        meshes = [c for c in o.get("components", []) if c["type"] == "MeshRenderer" and c.get("parts")]
        owners = [(frame, o)] + [(frame.child(ch), ch) for ch in o.get("children", [])]
        solids = [_box([f.point(v) for v in sc._local_points(c)]) for f, w in owners for c in w.get("components", [])
                  if c["type"] == "BoxCollider" and not c.get("isTrigger")]
        if not meshes:
            continue
        parts = meshes[0]["parts"]
        if name.startswith(("Tree", "Pine", "AutumnTree")):
            trunk = _box(_part_points(frame, parts[0]))
            for box in solids:
                if not _inside([box[0], trunk[1], box[2], box[3], trunk[4], box[5]], trunk, 0.1):
                    problems.append("%s: its collider is wider than its trunk" % path)
        if name.startswith("Stall"):
            # Every part that reaches the ground (the counter and the posts) is inside a solid.
            for p in parts:
                b = _box(_part_points(frame, p))
                if b[1] > 0.05:
                    continue
                centre = [(b[i] + b[i + 3]) / 2 for i in range(3)]
                if not any(all(s[i] - 0.01 <= centre[i] <= s[i + 3] + 0.01 for i in range(3)) for s in solids):
                    problems.append("%s: a part at %s standing on the ground is not solid" % (
                        path, ["%.2f" % v for v in centre]))
    return problems


def check_junctions(scene):
    """Nothing that stops a vehicle stands on the corners of a junction but the houses and
    landmarks the map builds there on purpose."""
    import level1_map as m
    problems = []
    for c in sc.colliders(scene, ["Map", "LevelProps"]):
        if c.trigger or not c.path.startswith(("Map/Trees", "LevelProps")):
            continue
        x, z = (c.box[0] + c.box[3]) / 2, (c.box[2] + c.box[5]) / 2
        for jx, jz in m.junctions() + m.bridge_ends():
            if abs(x - jx) < m.JUNCTION_CLEAR and abs(z - jz) < m.JUNCTION_CLEAR:
                problems.append("%s stands by the junction at (%d, %d)" % (c.path, jx, jz))
    return problems


def _solid_at(solids, x, y, z):
    return any(s[0] <= x <= s[3] and s[1] <= y <= s[4] and s[2] <= z <= s[5] for s in solids)


def check_water_edges(scene):
    """Crossing any bank or quay on land, a vehicle meets a solid at bumper height, except on a
    bridge."""
    import level1_map as m
    import level1_harbour as h
    solids = [c.box for c in sc.colliders(scene, ["Map"]) if not c.trigger and c.active and c.enabled
              and c.tag != "Terren"]
    problems = []

    def crossing(name, points):
        for (x, z), (dx, dz) in points:
            # Walk from 1.5 m inland to the edge, looking for a rail in the way.
            if not any(_solid_at(solids, x - dx * k * 0.1, 0.6, z - dz * k * 0.1) for k in range(0, 16)):
                problems.append("%s: nothing stops a vehicle from the water at (%.1f, %.1f)" % (name, x, z))

    def on_bridge(x):
        return any(abs(x - bx) < 6.25 for bx in m.BRIDGES_X)

    span = range(int(m.MAP_MIN_X) + 1, int(m.MAP_MAX_X))
    crossing("south bank", [((x, m.RIVER_SOUTH), (0, 1)) for x in span if not on_bridge(x)])
    runs = h.north_bank_runs(m.MAP_MAX_X - m.MAP_MIN_X)
    crossing("north bank", [((x, m.RIVER_NORTH), (0, -1)) for x in span if not on_bridge(x)
                            and any(a <= x <= b for a, b in runs)])
    crossing("west quay", [((h.HARBOUR_WEST, z), (1, 0)) for z in range(51, 74)])
    crossing("north quay", [((x, h.HARBOUR_NORTH), (0, -1)) for x in range(-43, 40)])
    crossing("east quay", [((h.HARBOUR_EAST, z), (-1, 0)) for z in range(51, 74)])
    return problems


def check_traffic(scene):
    """Every point a traffic vehicle drives through lies on a road's asphalt, a metre in from its
    edge (so that a car's body stays on it)."""
    import level1_map as m
    problems = []
    traffic = next(o for o in scene["objects"] if o["name"] == "Traffic")
    for car in traffic.get("children", []):
        for c in car.get("components", []):
            if c["type"] != "PathFollower":
                continue
            for x, _, z in c["points"]:
                on = any((z0 == z1 and min(x0, x1) - 5 <= x <= max(x0, x1) + 5 and abs(z - z0) <= 4.0) or
                         (x0 == x1 and min(z0, z1) - 5 <= z <= max(z0, z1) + 5 and abs(x - x0) <= 4.0)
                         for _, x0, z0, x1, z1 in m.ROADS)
                if not on:
                    problems.append("%s drives off the road at (%.1f, %.1f)" % (car["name"], x, z))
    return problems


def _off_line(x, z, a, b):
    """How far (x, z) lies from the segment a-b on the ground."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dz * dz
    t = max(0.0, min(1.0, ((x - a[0]) * dx + (z - a[1]) * dz) / length2)) if length2 else 0.0
    return math.hypot(x - (a[0] + dx * t), z - (a[1] + dz * t))


def check_ship_way(scene):
    """The moored boats and the pontoon of level 4 keep SHIP_WAY_CLEAR off the ship's way in, so
    that a person steering loosely between the buoys and along the basin does not catch them."""
    import level1_air_sea as sea
    way = sea.ROUTES_AIR_SEA[4][0]
    problems = []
    for c in sc.colliders(scene, ["TransportLevels"]):
        name = c.path.rsplit("/", 1)[-1]
        if c.trigger or "/RiverTraffic/" not in c.path or not name.startswith(("Boat", "Pontoon")):
            continue
        corners = [(x, z) for x in (c.box[0], c.box[3]) for z in (c.box[2], c.box[5])]
        # The box's nearest point to each leg: a corner, or the leg passing through it.
        for a, b in zip(way, way[1:]):
            near = min(_off_line(x, z, a, b) for x, z in corners)
            inside = c.box[0] <= a[0] <= c.box[3] and c.box[2] <= a[1] <= c.box[5]
            if inside or near < sea.SHIP_WAY_CLEAR:
                problems.append("%s stands %.1f m off the ship's way in at (%.0f, %.0f)-(%.0f, %.0f)" % (
                    c.path, near, a[0], a[1], b[0], b[1]))
    return problems


def check_ship_kept_from_bridges(scene):
    """Level 4's ship cannot reach a bridge, where it wedged between the piers: between its way and
    each bridge a solid crosses the whole river, drawn (a boom), not meeting the way."""
    import level1_air_sea as sea
    import level1_map as m
    way = sea.ROUTES_AIR_SEA[4][0]
    west, east = min(x for x, _ in way), max(x for x, _ in way)
    solids = [c for c in sc.colliders(scene, ["TransportLevels"])
              if not c.trigger and "/Level4/RiverTraffic/" in c.path]
    problems = []
    for bx in m.BRIDGES_X:
        lo, hi = (bx + 6.5, west) if bx < west else (east, bx - 6.5)
        if not any(lo <= c.box[0] and c.box[3] <= hi and c.box[2] <= m.RIVER_SOUTH + 0.1
                   and c.box[5] >= m.RIVER_NORTH - 0.1 for c in solids):
            problems.append("nothing keeps level 4's ship from the bridge at x %.0f (between x %.0f and %.0f)" % (
                bx, lo, hi))
    return problems


def main(argv):
    scene = sc.load(argv[0]) if argv else sc.load()
    problems = (check_drawn(scene) + check_trees_and_stalls(scene) + check_junctions(scene) + check_water_edges(scene)
                + check_traffic(scene) + check_ship_way(scene) + check_ship_kept_from_bridges(scene))
    for p in problems:
        print(p)
    print("colliders: %d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
