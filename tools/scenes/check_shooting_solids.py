"""Checks of the generated gameplay scene that what a player on foot sees in a shooting level
stops them, and stops shots and sight (a ctest): every drawn part that stands at a person's
height within a shooting level's combat area has a solid collider where it is drawn. A part that
is drawn but not solid is one the player walks through and the enemies shoot through.

    python3 tools/scenes/check_shooting_solids.py [SCENE]
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import check_colliders as cc  # noqa: E402
import scene_colliders as sc  # noqa: E402

BODY = (0.3, 1.7)     # the heights a person's body fills (m above the ground)
SMALLEST = 0.6        # m: a part narrower than this on both sides is a post or a sign, not a wall
SLACK = 0.1           # m a collider may fall short of a part's drawn edge (window bands, trims)
# What moves or is not scenery: the player's rig and HUD, the cameras, the characters (their
# colliders are their bodies), the vehicles and the traffic, which are not in the shooting levels.
SKIP_ROOTS = {"FPS", "FpsHUD", "HUD", "RcMainCam", "OverviewCamera", "HelipadCamera", "Vehicles", "Traffic",
              "TransportLevels", "GameController", "SoundManager", "DataHandler", "Environment", "RoadGraph"}
# The hills are the land beyond the fights' ground, not something standing on it.
SKIP_PATHS = ("Map/Hills",)
# Where on a part's footprint it must be solid: over the whole box, or inside the circle of a round one.
BOX_SAMPLES = [(fx, fz) for fx in (0.15, 0.5, 0.85) for fz in (0.15, 0.5, 0.85)]
ROUND_SAMPLES = [(0.5, 0.5), (0.3, 0.5), (0.7, 0.5), (0.5, 0.3), (0.5, 0.7)]
CHARACTER = ("EnemyAgent", "CivillianHitTriger")


def shown_objects(scene, level):
    """(path, frame, object) of every object drawn while shooting level `level` plays: the map and
    the scenery as the scene starts (inactive ones left out) and the level's own content."""
    prefabs = scene.get("prefabs", {})
    out = []
    own = "ShootingLevels/Level%d" % level

    def walk(o, frame, path, active):
        o = sc._merged(o, prefabs)
        f = frame.child(o)
        p = path + "/" + o["name"] if path else o["name"]
        # The level object and its enemies are switched on when it plays; its cut-scene is only a camera.
        act = active and (o.get("active", True) or p in (own, own + "/Enemies", "ShootingLevels"))
        if not act or p.startswith(SKIP_PATHS) or any(c["type"] in CHARACTER for c in o.get("components", [])):
            return
        out.append((p, f, o))
        for ch in o.get("children", []):
            walk(ch, f, p, act)

    for o in scene["objects"]:
        if o["name"] not in SKIP_ROOTS:
            walk(o, sc.Frame(), "", True)
    return out


def level_areas(scene):
    """(level number, world box x0, z0, x1, z1) of each shooting level's combat area."""
    areas = []
    for path, frame, o in cc.drawn_objects(scene, ["ShootingLevels"]):
        if not path.startswith("ShootingLevels/Level") or not path.endswith("/Enemies"):
            continue
        area = next(c for c in o["components"] if c["type"] == "CombatArea")
        size = area.get("size", [120, 30, 120])
        centre = frame.point([0, 0, 0])
        n = int(path.split("/")[1][len("Level"):])
        areas.append((n, [centre[0] - size[0] / 2, centre[2] - size[2] / 2, centre[0] + size[0] / 2,
                          centre[2] + size[2] / 2]))
    return areas


def solids(scene):
    return [c for c in sc.colliders(scene) if not c.trigger and c.enabled and c.tag != "Terren"
            and not c.path.startswith(("FPS", "Vehicles", "Traffic"))]


def _covered(point, boxes):
    return any(all(b[i] - SLACK <= point[i] <= b[i + 3] + SLACK for i in range(3)) for b in boxes)


def check(scene):
    problems = []
    walls = solids(scene)
    for level, (x0, z0, x1, z1) in level_areas(scene):
        near = [c.box for c in walls if c.box[0] < x1 and c.box[3] > x0 and c.box[2] < z1 and c.box[5] > z0]
        for path, frame, o in shown_objects(scene, level):
            for m in (c for c in o.get("components", []) if c["type"] == "MeshRenderer"):
                for i, p in enumerate(m.get("parts", [])):
                    b = cc._box(cc._part_points(frame, p))
                    if b[3] < x0 or b[0] > x1 or b[5] < z0 or b[2] > z1:
                        continue
                    lo, hi = max(b[1], BODY[0]), min(b[4], BODY[1])
                    if hi - lo < 0.3 or max(b[3] - b[0], b[5] - b[2]) < SMALLEST:
                        continue
                    # Sample the part's footprint at body height: every sample must be inside a solid.
                    samples = ROUND_SAMPLES if p.get("shape") in ("Sphere", "Cylinder") else BOX_SAMPLES
                    missing = 0
                    for fx, fz in samples:
                        pt = [b[0] + (b[3] - b[0]) * fx, (lo + hi) / 2, b[2] + (b[5] - b[2]) * fz]
                        if not _covered(pt, near):
                            missing += 1
                    if missing:
                        problems.append("shooting level %d: %s part %d (%s) is drawn at body height but not solid "
                                        "(%d of %d points) [%s]" % (level, path, i, p.get("shape", "?"), missing, len(samples),
                                                                  ", ".join("%.1f" % v for v in b)))
    return problems


def main(argv):
    scene = sc.load(argv[0]) if argv else sc.load()
    problems = check(scene)
    for p in problems:
        print(p)
    print("shooting solids: %d problem(s)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
