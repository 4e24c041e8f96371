"""The colliders of a generated scene in world space, for checks and for finding what a vehicle
meets where nothing is drawn.

    python3 tools/scenes/scene_colliders.py X Z [RADIUS]    # colliders near a point of the map
    python3 tools/scenes/scene_colliders.py --water          # solids standing over the water

Boxes are given as world-space bounding boxes (x0, y0, z0, x1, y1, z1) of the collider's box, of
a sphere's or capsule's box, or of a mesh collider's vertices. Only what the scene file says is
used: an object's prefab is merged as the loader merges it.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "..", "..", "assets", "scenes", "Level1.json")


def _rot(euler):
    """The rotation matrix of Euler degrees (x pitch, y yaw, z roll), applied roll, pitch, yaw."""
    px, py, pz = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(px), math.sin(px), math.cos(py), math.sin(py), math.cos(pz), math.sin(pz)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(ry, _mul(rx, rz))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Frame:
    """A world transform: position, rotation matrix and the scale along the local axes."""

    def __init__(self, pos=(0, 0, 0), rot=None, scale=(1, 1, 1)):
        self.pos = list(pos)
        self.rot = rot or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.scale = list(scale)

    def child(self, o):
        lp = o.get("position", [0, 0, 0])
        lr = o.get("rotation", [0, 0, 0])
        ls = o.get("scale", [1, 1, 1])
        scaled = [lp[i] * self.scale[i] for i in range(3)]
        d = _apply(self.rot, scaled)
        return Frame([self.pos[i] + d[i] for i in range(3)], _mul(self.rot, _rot(lr)),
                     [self.scale[i] * ls[i] for i in range(3)])

    def point(self, p):
        d = _apply(self.rot, [p[i] * self.scale[i] for i in range(3)])
        return [self.pos[i] + d[i] for i in range(3)]


def _merged(o, prefabs):
    if "prefab" not in o:
        return o
    base = dict(prefabs[o["prefab"]])
    out = dict(base)
    out.update({k: v for k, v in o.items() if k not in ("components", "children", "prefab")})
    out["components"] = base.get("components", []) + o.get("components", [])
    out["children"] = base.get("children", []) + o.get("children", [])
    return out


def _box_corners(center, size):
    hx, hy, hz = (s / 2 for s in size)
    return [[center[0] + a * hx, center[1] + b * hy, center[2] + c * hz]
            for a in (-1, 1) for b in (-1, 1) for c in (-1, 1)]


def _local_points(c):
    t = c["type"]
    center = c.get("center", [0, 0, 0])
    if t == "BoxCollider":
        return _box_corners(center, c.get("size", [1, 1, 1]))
    if t == "SphereCollider":
        d = 2 * c.get("radius", 0.5)
        return _box_corners(center, [d, d, d])
    if t == "CapsuleCollider":
        d = 2 * c.get("radius", 0.5)
        h = max(c.get("height", 2), d)
        size = [d, d, d]
        size[c.get("direction", 1)] = h
        return _box_corners(center, size)
    if t == "MeshCollider":
        return c.get("vertices", [])
    return []


class Collider:
    def __init__(self, path, tag, active, comp, box):
        self.path, self.tag, self.active = path, tag, active
        self.type = comp["type"]
        self.trigger = bool(comp.get("isTrigger"))
        self.enabled = comp.get("enabled", True)
        self.box = box  # x0, y0, z0, x1, y1, z1

    def overlaps(self, box):
        return all(self.box[i] < box[i + 3] and box[i] < self.box[i + 3] for i in range(3))

    def __repr__(self):
        flags = ("trigger " if self.trigger else "") + ("" if self.active else "inactive ") + \
                ("" if self.enabled else "disabled ")
        return "%-60s %-16s %s%s [%s]" % (self.path, self.tag or "", flags, self.type,
                                          ", ".join("%.2f" % v for v in self.box))


def colliders(scene, roots=None):
    """Every collider of the scene (or of the named roots), with its world bounding box."""
    prefabs = scene.get("prefabs", {})
    out = []

    def walk(o, frame, path, active):
        o = _merged(o, prefabs)
        f = frame.child(o)
        p = path + "/" + o["name"] if path else o["name"]
        act = active and o.get("active", True)
        for c in o.get("components", []):
            pts = [f.point(v) for v in _local_points(c)]
            if pts:
                box = [min(v[i] for v in pts) for i in range(3)] + [max(v[i] for v in pts) for i in range(3)]
                out.append(Collider(p, o.get("tag"), act, c, box))
        for ch in o.get("children", []):
            walk(ch, f, p, act)

    for o in scene["objects"]:
        if roots is None or o["name"] in roots:
            walk(o, Frame(), "", True)
    return out


def load(path=SCENE):
    with open(path) as f:
        return json.load(f)


def main(argv):
    scene = load()
    if argv and argv[0] == "--water":
        # Solid, non-vehicle colliders reaching into the water's layer over the river or the harbour.
        for c in colliders(scene, ["Map", "LevelProps", "Traffic"]):
            if c.trigger or c.tag == "Terren":
                continue
            if c.overlaps([-200, -1.0, 30.2, 200, -0.2, 49.8]):
                print(c)
        return 0
    x, z = float(argv[0]), float(argv[1])
    rad = float(argv[2]) if len(argv) > 2 else 4.0
    probe = [x - rad, -10, z - rad, x + rad, 40, z + rad]
    for c in colliders(scene):
        if c.overlaps(probe):
            print(c)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
