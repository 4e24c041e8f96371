"""Traffic on the shared map: cars, vans and lorries driving round loops on the roads, in their
lanes (right-hand traffic, 2.5 m off the centre line), turning round where a road's stretch ends.

Each vehicle is kinematic and carried by a PathFollower, so it pushes the player's vehicle like a
solid body when they meet, and it carries a stop volume ahead of its bonnet: while the player's
vehicle is in it, it waits. The loops keep off the parking targets and the avenues the long
vehicles turn into; see docs/LEVELS.md.
"""

import math

from level1_map import BLACK, GLASS, RED, STEEL, TYRE, WHITE, YELLOW
from scenelib import box_collider, comp, mesh, obj, part, yaw_towards

LANE = 2.5
SPEED = 7.0  # m/s

# Stretches of road that traffic drives up and down: (name, x0, z0, x1, z1, vehicles).
# Each stretch ends short of the junctions that mission routes turn through or cross (Base Road at
# x 0, the avenues at x -130 and 130, Bridge Street at x -60, Harbour Avenue at x 80).
LOOPS = [
    ("SouthRoadWest", -116, -110, -16, -110, ["car", "lorry"]),
    ("SouthRoadEast", 16, -110, 116, -110, ["van", "car"]),
    ("CentralRoad", -46, -20, -14, -20, ["van"]),
    ("NorthRoad", -46, 100, 50, 100, ["car", "lorry"]),
]

PAINTS = [[0.75, 0.12, 0.10], [0.15, 0.32, 0.62], [0.88, 0.88, 0.86], [0.22, 0.22, 0.24], [0.92, 0.72, 0.12]]

ROLL_CLIP = [{"name": "Roll", "loop": True, "length": 0.5, "tracks": [
    {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [0.25, 180, 0, 0], [0.5, 360, 0, 0]]},
]}]


TURN_STEPS = 8  # points on each half-circle where a vehicle turns round
TURN_SPEED = 160.0  # degrees a second: it swings round, never snaps (it is kinematic)


def loop_points(x0, z0, x1, z1):
    """The lane loop of a straight stretch: out on the right-hand lane, round in a half-circle,
    back on the other lane, round again."""
    dx, dz = x1 - x0, z1 - z0
    n = math.hypot(dx, dz)
    ux, uz = dx / n, dz / n
    rx, rz = uz, -ux  # to the right of the way out

    def turn(cx, cz, fx, fz):
        # From the right-hand lane (forward f) round to the other lane, turning left.
        out = []
        gx, gz = fz, -fx  # right of f
        for k in range(1, TURN_STEPS):
            a = math.pi * k / TURN_STEPS
            out.append((round(cx + gx * LANE * math.cos(a) + fx * LANE * math.sin(a), 3),
                        round(cz + gz * LANE * math.cos(a) + fz * LANE * math.sin(a), 3)))
        return out

    return ([(x0 + rx * LANE, z0 + rz * LANE), (x1 + rx * LANE, z1 + rz * LANE)] + turn(x1, z1, ux, uz)
            + [(x1 - rx * LANE, z1 - rz * LANE), (x0 - rx * LANE, z0 - rz * LANE)] + turn(x0, z0, -ux, -uz))


def place_on_loop(points, s):
    """Position, heading and the waypoints ahead (starting with the next corner) at distance s."""
    legs = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]
    total = sum(math.dist(a, b) for a, b in legs)
    s %= total
    for i, (a, b) in enumerate(legs):
        d = math.dist(a, b)
        if s < d:
            t = s / d
            pos = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            ahead = [points[(i + 1 + k) % len(points)] for k in range(len(points))]
            return pos, yaw_towards(b[0] - a[0], b[1] - a[1]), ahead
        s -= d
    raise ValueError("distance beyond the loop")


def wheel_part(name, x, y, z, radius, width):
    return obj(name, pos=(x, y, z), components=[
        mesh([part("Cylinder", (0, 0, 0), (radius * 2, width, radius * 2), 0, rot=(0, 0, 90)),
              part("Box", (0, 0, 0), (width + 0.04, radius * 1.2, radius * 0.35), 1)], [TYRE, STEEL]),
        comp("Animation", clips=ROLL_CLIP, clip="Roll"),
    ])


def body_of(kind, paint):
    """Model parts, wheel positions (x, z), wheel radius, body size (w, h, l) of a kind of vehicle."""
    if kind == "car":
        parts = [part("Box", (0, 0.7, 0), (1.8, 0.7, 4.2), 0), part("Box", (0, 1.3, -0.3), (1.6, 0.55, 2.2), 1),
                 part("Box", (-0.6, 0.75, 2.11), (0.3, 0.15, 0.02), 2), part("Box", (0.6, 0.75, 2.11), (0.3, 0.15, 0.02), 2)]
        return parts, [paint, GLASS, WHITE], [(-0.85, 1.3), (0.85, 1.3), (-0.85, -1.3), (0.85, -1.3)], 0.33, (1.8, 1.6, 4.2)
    if kind == "van":
        parts = [part("Box", (0, 1.25, 0), (2.0, 1.9, 5.0), 0), part("Box", (0, 1.7, 2.51), (1.8, 0.7, 0.02), 1),
                 part("Box", (-1.01, 1.2, -0.6), (0.02, 0.4, 3.2), 2), part("Box", (1.01, 1.2, -0.6), (0.02, 0.4, 3.2), 2)]
        return parts, [paint, GLASS, YELLOW], [(-0.9, 1.7), (0.9, 1.7), (-0.9, -1.7), (0.9, -1.7)], 0.36, (2.0, 2.3, 5.0)
    # A lorry: a cab and a box body on five axles, ten wheels.
    parts = [part("Box", (0, 1.55, 3.4), (2.4, 2.1, 1.9), 0), part("Box", (0, 2.0, 4.36), (2.1, 0.8, 0.02), 1),
             part("Box", (0, 2.05, -1.0), (2.5, 2.9, 6.6), 2), part("Box", (0, 0.55, 0), (1.2, 0.3, 8.4), 3),
             part("Box", (-1.26, 1.5, -1.0), (0.02, 0.5, 6.4), 4), part("Box", (1.26, 1.5, -1.0), (0.02, 0.5, 6.4), 4)]
    wheels = [(side, z) for z in (3.3, 1.2, -1.6, -2.8, -4.0) for side in (-1.05, 1.05)]
    return parts, [paint, GLASS, WHITE, BLACK, RED], wheels, 0.48, (2.5, 3.5, 9.0)


def turn_zone(w, length):
    """The ground a vehicle sweeps as it turns round to the other lane (on its left), from its tail
    to a few metres past its bonnet: switched on by the stop-and-go component only round a bend,
    since the stop volume ahead points past the lane that the vehicle swings into."""
    left, right = 2 * LANE + w / 2 + 0.5, w / 2 + 0.5
    back, front = length / 2 + 0.5, length / 2 + 5.0
    box = box_collider((left + right, 3.0, back + front), center=((right - left) / 2, 1.5, (front - back) / 2),
                       trigger=True)
    box["enabled"] = False
    return obj("TurnZone", comment="The player's vehicle in here makes it wait while it turns round.",
               components=[box])


def traffic_vehicle(name, kind, paint, points, s):
    (x, z), yaw, ahead = place_on_loop(points, s)
    parts, materials, wheels, radius, (w, h, length) = body_of(kind, paint)
    animated = obj("Animated", comment="The wheels, stopped while the vehicle waits.",
                   children=[wheel_part("Wheel%d" % i, wx, radius, wz, radius, 0.3) for i, (wx, wz) in enumerate(wheels)])
    handler = "TrafficMovementHandler" if len(wheels) == 10 else "trafficcarScript"
    return obj(name, pos=(x, 0.02, z), rot=(0, yaw, 0), components=[
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=3000),
        comp("PathFollower", points=[[px, 0.02, pz] for px, pz in ahead], speed=SPEED, loop=True,
             turnSpeed=TURN_SPEED),
        comp(handler),
        # Kept standing by the player for a few seconds, it backs off; for long, it leaves play
        # unseen.
        comp("TrafficGiveWay"),
    ], children=[
        animated,
        obj("Model", components=[mesh(parts, materials)]),
        obj("Shell", components=[box_collider((w, h - radius, length), center=(0, radius + (h - radius) / 2, 0))]),
        obj("StopZone", comment="The player's vehicle in here makes it wait.", components=[
            box_collider((3.4, 3.0, 8.0), center=(0, 1.5, length / 2 + 4.2), trigger=True)]),
        turn_zone(w, length),
        obj("FacingIt", pos=(0, 1.2, length / 2 + 7.5), rot=(0, 180, 0),
            comment="A spot in its way, facing it (for screenshots and playtests)."),
    ])


def traffic():
    out = []
    k = 0
    for road, x0, z0, x1, z1, kinds in LOOPS:
        points = loop_points(x0, z0, x1, z1)
        total = sum(math.dist(points[i], points[(i + 1) % len(points)]) for i in range(len(points)))
        for i, kind in enumerate(kinds):
            name = "%s%s%d" % (road, kind.capitalize(), i)
            out.append(traffic_vehicle(name, kind, PAINTS[k % len(PAINTS)], points, total * (i + 0.3) / len(kinds)))
            k += 1
    return obj("Traffic", comment="Shared by every transport level.",
               children=out)
