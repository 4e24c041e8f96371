"""The shared transport map of the gameplay scene: ground, river, bridges, roads, town, hills,
trees, the landmarks the missions drive between, check-posts and scenery triggers.

World axes: +X east, +Z north, +Y up; one unit is a metre. The map spans x -200..200 and
z -220..220. The river runs east-west at z 30..50; the West Bridge carries Bridge Street
(x = -60) over it and the East Bridge carries Harbour Avenue (x = 80).
"""

import math

import level1_harbour as harbour
from scenelib import (Lcg, bind, box_collider, comp, dome, mesh, obj, part, shape)

# --- Palette ------------------------------------------------------------------------------------

GRASS = [0.36, 0.52, 0.24]
GRASS_DARK = [0.30, 0.45, 0.20]
ASPHALT = [0.23, 0.23, 0.25]
LANE = [0.92, 0.92, 0.86]
KERB = [0.66, 0.66, 0.62]
WATER = [0.16, 0.40, 0.60, 0.88]
EARTH = [0.44, 0.35, 0.24]
EARTH_DARK = [0.30, 0.24, 0.16]
SAND = [0.70, 0.62, 0.45]
CONCRETE = [0.64, 0.64, 0.60]
CONCRETE_DARK = [0.48, 0.48, 0.46]
OLIVE = [0.33, 0.38, 0.20]
OLIVE_DARK = [0.24, 0.28, 0.14]
GLASS = [0.55, 0.70, 0.80]
TYRE = [0.07, 0.07, 0.07]
WOOD = [0.45, 0.30, 0.18]
LEAF = [0.20, 0.42, 0.17]
LEAF_LIGHT = [0.30, 0.52, 0.20]
ROOF_RED = [0.58, 0.22, 0.16]
ROOF_GREY = [0.36, 0.37, 0.40]
BRICK = [0.62, 0.36, 0.26]
PLASTER = [0.86, 0.82, 0.72]
YELLOW = [0.95, 0.78, 0.10]
RED = [0.80, 0.12, 0.10]
WHITE = [0.95, 0.95, 0.95]
BLACK = [0.08, 0.08, 0.08]
STEEL = [0.55, 0.57, 0.60]
ORANGE = [0.95, 0.50, 0.10]
SKIN = [0.86, 0.66, 0.50]
HILL = [0.34, 0.47, 0.24]
ROCK = [0.50, 0.48, 0.44]

MAP_MIN_X, MAP_MAX_X = -200.0, 200.0
MAP_MIN_Z, MAP_MAX_Z = -220.0, 220.0
RIVER_SOUTH, RIVER_NORTH = 30.0, 50.0
ROAD_WIDTH = 10.0

# Road centre lines: (name, x0, z0, x1, z1). Every road is straight, east-west or north-south.
ROADS = [
    ("SouthRoad", -135, -110, 135, -110),
    ("CentralRoad", -135, -20, 135, -20),
    ("NorthRoad", -135, 100, 135, 100),
    ("WestAvenue", -130, -115, -130, -15),
    ("EastAvenue", 130, -115, 130, -15),
    ("BaseRoad", 0, -152, 0, -15),
    ("BridgeStreet", -60, -25, -60, 149),
    ("HarbourAvenue", 80, -25, 80, 178),
]

# Where the landmarks are (named points that levels and the driver use).
BASE_SPAWN = (0.0, -172.0)
JAIL_GATE = (-60.0, 150.0)
JAIL_STOP = (-60.0, 136.0)
HELIPAD = (80.0, 190.0)
HELIPAD_STOP = (80.0, 180.0)
PRISON_STOP = (130.0, -65.0)
HARBOUR_STOP = (80.0, 6.0)
DEPOT_STOP = (-130.0, -62.0)
DEPOT_TRUCK = (-112.0, -64.0)
SUPPLY_STOP = (34.0, -20.0)
BRIDGE_NORTH_STOP = (-60.0, 76.0)


def _bridge_gap(z):
    return RIVER_SOUTH - 1 < z < RIVER_NORTH + 1


# --- Ground, river, bridges ----------------------------------------------------------------------

def ground():
    """Two ground slabs with the river channel between them, the river and the bridges over it."""
    width = MAP_MAX_X - MAP_MIN_X
    south_len = RIVER_SOUTH - MAP_MIN_Z
    depth = 6.0
    slabs = [
        obj("GroundSouth", pos=(0, -depth / 2, (MAP_MIN_Z + RIVER_SOUTH) / 2), tag="Terren",
            components=[box_collider((width, depth, south_len), friction=0.9)]),
        harbour.north_ground(MAP_MIN_X, MAP_MAX_X, RIVER_NORTH, MAP_MAX_Z, depth),
        obj("RiverBed", pos=(0, -5, (RIVER_SOUTH + RIVER_NORTH) / 2), tag="Terren",
            components=[box_collider((width, 2, RIVER_NORTH - RIVER_SOUTH))]),
    ]
    # The grass reaches 100 m past the map's outer edges (the horizon) but stops at the river's
    # banks: grass drawn over the channel hides the water and lets a driver fall into it unwarned.
    outer = 100.0
    grass = obj("Grass", components=[mesh([
        part("Plane", (0, 0, (MAP_MIN_Z - outer + RIVER_SOUTH) / 2), (width + 2 * outer, 1, south_len + outer)),
    ] + harbour.north_grass(MAP_MIN_X - outer, MAP_MAX_X + outer, RIVER_NORTH, MAP_MAX_Z + outer), [GRASS])])
    bridges = obj("Bridges", children=[bridge("WestBridge", -60), bridge("EastBridge", 80)])
    walls = obj("MapEdge", comment="The map's edge: a wall as high as it stops, drawn, so that nothing "
                "unseen stops a vehicle.", children=[edge_wall(name, x, z, sx, sz) for name, x, z, sx, sz in (
                    ("West", MAP_MIN_X - 1, 0, 2, MAP_MAX_Z - MAP_MIN_Z + 4),
                    ("East", MAP_MAX_X + 1, 0, 2, MAP_MAX_Z - MAP_MIN_Z + 4),
                    ("South", 0, MAP_MIN_Z - 1, MAP_MAX_X - MAP_MIN_X + 4, 2),
                    ("North", 0, MAP_MAX_Z + 1, MAP_MAX_X - MAP_MIN_X + 4, 2))])
    return obj("Ground", children=slabs + [grass, river(), harbour.basin(), bridges, walls, bank_rails()])


EDGE_WALL_HEIGHT = 3.0


def edge_wall(name, x, z, sx, sz):
    """One side of the wall round the map: concrete with a striped cap, solid as high as drawn."""
    h = EDGE_WALL_HEIGHT
    return obj(name, pos=(x, 0, z), components=[
        mesh([part("Box", (0, h / 2, 0), (sx, h, sz), 0), part("Box", (0, h + 0.1, 0), (sx + 0.1, 0.2, sz + 0.1), 1)],
             [CONCRETE_DARK, YELLOW]),
        box_collider((sx, h, sz), center=(0, h / 2, 0)),
    ])


# The river's water lies this far below the ground (m); the channel is RIVER_DEPTH deep.
RIVER_WATER_LEVEL = -1.0
RIVER_DEPTH = 4.0
RIVER_LENGTH = MAP_MAX_X - MAP_MIN_X + 200


def river():
    """The river east to west across the map: its banks, its water and the water's fail volume."""
    # A point over the water away from both bridges, for playtests that drive into the river.
    fail_point = obj("FailPoint", pos=(10, 1.5, (RIVER_SOUTH + RIVER_NORTH) / 2))
    return obj("River", children=[river_banks(), river_water(), fail_point])


def river_banks():
    """The channel's earth walls and sandy bed, and a strip of bare earth along each top edge, so
    that the bank reads from the driver's seat before the ground ends."""
    mid = (RIVER_SOUTH + RIVER_NORTH) / 2
    edge = 1.6
    parts = [
        part("Box", (0, -RIVER_DEPTH / 2, RIVER_SOUTH + 0.05), (RIVER_LENGTH, RIVER_DEPTH, 0.1)),
        part("Plane", (0, 0.02, RIVER_SOUTH - edge / 2), (RIVER_LENGTH, 1, edge)),
        part("Plane", (0, 0.04, RIVER_SOUTH - 0.2), (RIVER_LENGTH, 1, 0.4), 2),
    ]
    # The north bank opens into the harbour between the bridges.
    for x0, x1 in harbour.north_bank_runs(RIVER_LENGTH):
        cx, run = (x0 + x1) / 2, x1 - x0
        parts += [part("Box", (cx, -RIVER_DEPTH / 2, RIVER_NORTH - 0.05), (run, RIVER_DEPTH, 0.1)),
                  part("Plane", (cx, 0.02, RIVER_NORTH + edge / 2), (run, 1, edge)),
                  part("Plane", (cx, 0.04, RIVER_NORTH + 0.2), (run, 1, 0.4), 2)]
    parts.append(part("Plane", (0, -RIVER_DEPTH + 0.05, mid), (RIVER_LENGTH, 1, RIVER_NORTH - RIVER_SOUTH), 1))
    return obj("Channel", components=[mesh(parts, [EARTH, SAND, EARTH_DARK])])


def river_water():
    """The water surface and, below it, the trigger that fails a level for whatever falls in."""
    mid = (RIVER_SOUTH + RIVER_NORTH) / 2
    return obj("Water", pos=(0, RIVER_WATER_LEVEL - 1.5, mid),
               comment="Anything tagged Player or LevelFailTrigger that falls in fails the level.",
               components=[
                   box_collider((MAP_MAX_X - MAP_MIN_X, 3, RIVER_NORTH - RIVER_SOUTH), trigger=True),
                   comp("Water_TriggreScript", Gameplay_Script_handler="GameController", surface="./Surface"),
               ],
               children=[obj("Surface", pos=(0, 1.5, 0), components=[mesh([
                   part("Plane", (0, 0, 0), (RIVER_LENGTH, 1, RIVER_NORTH - RIVER_SOUTH)),
               ], [{"name": "Water", "color": WATER, "water": True}])])])


# --- Rails along the water ---------------------------------------------------------------------

RAIL_HEIGHT = 1.2
# Half the width of a bridge over its rails: the bank rails meet the bridge rails' outer faces.
BRIDGE_HALF = 6.45
BRIDGES_X = (-60.0, 80.0)
# The East Bridge's own bank rail (`scenery_triggers`) stands on the south bank beside it.
EAST_BANK_RAIL = (80 - 21.5, 80 + 21.5)


def rail(name, x0, z0, x1, z1):
    """A guard rail on posts along a straight run (drawn parts and a solid child), so that a
    vehicle that misses a bridge or leaves a quay is stopped at the edge instead of falling in."""
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    parts = [part("Box", (0, 0.55, 0), (0.4, 0.24, length), 0), part("Box", (0, 1.1, 0), (0.4, 0.2, length), 0)]
    n = max(1, int(length // 3))
    for k in range(n + 1):
        parts.append(part("Box", (0, 0.6, -length / 2 + k * length / n), (0.16, 1.2, 0.16), 1))
    return obj(name, pos=((x0 + x1) / 2, 0, (z0 + z1) / 2), rot=(0, yaw, 0), components=[
        mesh(parts, [STEEL, CONCRETE_DARK]),
        box_collider((0.4, RAIL_HEIGHT, length), center=(0, RAIL_HEIGHT / 2, 0)),
    ])


def bank_rails():
    """Rails along both banks of the river, broken only where the bridges carry the roads over it
    (they join the bridges' own rails) and where the East Bridge's bank rail stands; the harbour's
    quays have theirs (`level1_harbour.quay_rails`)."""
    bridges = [(bx - BRIDGE_HALF, bx + BRIDGE_HALF) for bx in BRIDGES_X]
    out = []
    for a, b in _kerb_runs(MAP_MIN_X, MAP_MAX_X, sorted(bridges + [EAST_BANK_RAIL])):
        out.append(rail("South%d" % len(out), a, RIVER_SOUTH - 0.5, b, RIVER_SOUTH - 0.5))
    for x0, x1 in harbour.north_bank_runs(MAP_MAX_X - MAP_MIN_X):
        for a, b in _kerb_runs(max(x0, MAP_MIN_X), min(x1, MAP_MAX_X), sorted(bridges)):
            out.append(rail("North%d" % len(out), a, RIVER_NORTH + 0.5, b, RIVER_NORTH + 0.5))
    # Where a bridge rail's flare turns out short of the bank rail, the two made a narrow corner that
    # held a vehicle nosing in from along the bank; a closing rail from the flare's end back to the
    # bank rail leaves only wide corners.
    length = RIVER_NORTH - RIVER_SOUTH + 6
    zc = (RIVER_SOUTH + RIVER_NORTH) / 2
    for bx in BRIDGES_X:
        for end, bank_z in ((-1, RIVER_SOUTH - 0.5), (1, RIVER_NORTH + 0.5)):
            for side in (-1, 1):
                x0 = bx + side * (6.25 + FLARE_OUT)
                z0 = zc + end * (length / 2 + FLARE_LENGTH)
                out.append(rail("Closer%s%s%d" % ("North" if end > 0 else "South", "East" if side > 0 else "West",
                                                  len(out)), x0, z0, x0 + side * CLOSER_OUT, bank_z))
    return obj("BankRails", comment="Vehicles stop at the water's edge; only the bridges cross it.",
               children=out + harbour.quay_rails(rail))


# How far along the bank (m) past a flare's end its closing rail meets the bank rail: far enough
# that the rail meets the bank at under 40 degrees, a gentle slope that turns a vehicle nosing in
# along the bank away, where at 3.25 m the corner held one (level 2, east of the East Bridge).
CLOSER_OUT = 9.0


def bridge(name, x):
    """A deck flush with the road, railings that keep vehicles on it, piers below."""
    length = RIVER_NORTH - RIVER_SOUTH + 6
    zc = (RIVER_SOUTH + RIVER_NORTH) / 2
    parts = [
        # The deck's top stands a centimetre over the banks' grass it reaches onto, so that the two
        # never fight over the same pixels.
        part("Box", (0, -0.395, 0), (13, 0.81, length), 0),
        part("Plane", (0, 0.03, 0), (10, 1, length), 1),
    ]
    for side in (-1, 1):
        parts.append(part("Box", (side * 6.25, 0.55, 0), (0.4, 0.3, length), 2))
        parts.append(part("Box", (side * 6.25, 1.0, 0), (0.25, 0.15, length), 2))
        for k in range(-3, 4):
            parts.append(part("Box", (side * 6.25, 0.6, k * 3.6), (0.3, 1.1, 0.3), 2))
        parts.append(part("Box", (side * 4.0, -2.4, 0), (1.4, 3.4, 1.4), 0))
    for k in range(-4, 5):
        parts.append(part("Plane", (0, 0.05, k * 3.2), (0.25, 1, 1.6), 3))
    # At each end the rails turn out, so that a vehicle coming in off the middle is guided onto the
    # deck instead of meeting a rail's end square on.
    flares = []
    for end in (-1, 1):
        for side in (-1, 1):
            x0, z0 = side * 6.25, end * length / 2
            x1, z1 = side * (6.25 + FLARE_OUT), end * (length / 2 + FLARE_LENGTH)
            f = rail("Flare%s%s" % ("North" if end > 0 else "South", "East" if side > 0 else "West"), x0, z0, x1, z1)
            flares.append(f)
    return obj(name, pos=(x, 0, zc), tag="Terren", components=[
        mesh(parts, [CONCRETE, ASPHALT, STEEL, LANE]),
        box_collider((13, 0.8, length), center=(0, -0.4, 0)),
    ], children=[
        obj("RailWest", pos=(-6.25, 0.6, 0), components=[box_collider((0.4, 1.2, length))]),
        obj("RailEast", pos=(6.25, 0.6, 0), components=[box_collider((0.4, 1.2, length))]),
    ] + flares)


# A bridge rail's end turns out this far (m), over this length along the road.
FLARE_OUT, FLARE_LENGTH = 2.5, 5.0


# --- Roads ---------------------------------------------------------------------------------------

def roads():
    """Asphalt strips with dashed centre lines and kerbs; drawn only (the ground carries the cars)."""
    asphalt, dashes, kerbs = [], [], []
    for name, x0, z0, x1, z1 in ROADS:
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        if z0 == z1:
            length = abs(x1 - x0)
            # Turned a quarter, so that its surface runs along it as on the north-south roads.
            asphalt.append(part("Plane", (cx, 0.05, cz), (ROAD_WIDTH, 1, length), rot=(0, 90, 0)))
            x = min(x0, x1) + 6
            while x < max(x0, x1) - 4:
                if not _near_crossing(x, cz, along_x=True):
                    dashes.append(part("Plane", (x, 0.09, cz), (3.0, 1, 0.25), 1))
                x += 8
            for side in (-1, 1):
                kz = cz + side * (ROAD_WIDTH / 2 + 0.2)
                for a, b in _kerb_runs(min(x0, x1), max(x0, x1), _crossings(kz, along_x=True)):
                    kerbs.append(part("Box", ((a + b) / 2, 0.06, kz), (b - a, 0.12, 0.4), 2))
        else:
            for s0, s1 in _split_at_river(min(z0, z1), max(z0, z1)):
                asphalt.append(part("Plane", (cx, 0.051, (s0 + s1) / 2), (ROAD_WIDTH, 1, s1 - s0)))
                for side in (-1, 1):
                    kx = cx + side * (ROAD_WIDTH / 2 + 0.2)
                    for a, b in _kerb_runs(s0, s1, _crossings(kx, along_x=False)):
                        kerbs.append(part("Box", (kx, 0.06, (a + b) / 2), (0.4, 0.12, b - a), 2))
            z = min(z0, z1) + 6
            while z < max(z0, z1) - 4:
                if not _near_crossing(cx, z, along_x=False) and not _bridge_gap(z):
                    dashes.append(part("Plane", (cx, 0.09, z), (0.25, 1, 3.0), 1))
                z += 8
    # Where two roads meet, a square of their asphalt over both, so that neither road's edge
    # lines run across the other.
    squares = [part("Plane", (x, 0.053, z), (ROAD_WIDTH, 1, ROAD_WIDTH)) for x, z in junctions()]
    return obj("Roads", children=[
        obj("Asphalt", components=[mesh(asphalt, [ASPHALT])]),
        obj("Junctions", components=[mesh(squares, [ASPHALT])]),
        obj("Markings", components=[mesh(dashes, [ASPHALT, LANE])]),
        obj("Kerbs", components=[mesh(kerbs, [ASPHALT, LANE, KERB])]),
    ])


def _crossings(line, along_x):
    """Where other roads meet a kerb line: intervals along it that the kerb leaves open."""
    half = ROAD_WIDTH / 2 + 0.5
    cuts = []
    for _, x0, z0, x1, z1 in ROADS:
        if along_x and x0 == x1 and min(z0, z1) - half <= line <= max(z0, z1) + half:
            cuts.append((x0 - half, x0 + half))
        if not along_x and z0 == z1 and min(x0, x1) - half <= line <= max(x0, x1) + half:
            cuts.append((z0 - half, z0 + half))
    return sorted(cuts)


def _kerb_runs(a, b, cuts):
    """The stretches of [a, b] outside the sorted (c0, c1) cuts."""
    runs, pos = [], a
    for c0, c1 in cuts:
        if c1 <= pos or c0 >= b:
            continue
        if c0 > pos + 0.5:
            runs.append((pos, c0))
        pos = max(pos, c1)
    if b > pos + 0.5:
        runs.append((pos, b))
    return runs


def _split_at_river(z0, z1):
    if z1 <= RIVER_SOUTH or z0 >= RIVER_NORTH:
        return [(z0, z1)]
    out = []
    if z0 < RIVER_SOUTH:
        out.append((z0, RIVER_SOUTH))
    if z1 > RIVER_NORTH:
        out.append((RIVER_NORTH, z1))
    return out


def _near_crossing(x, z, along_x):
    """True near another road's centre line (no dashes across junctions)."""
    for _, x0, z0, x1, z1 in ROADS:
        if along_x and x0 == x1 and min(z0, z1) - 1 <= z <= max(z0, z1) + 1 and abs(x - x0) < 8:
            return True
        if not along_x and z0 == z1 and min(x0, x1) - 1 <= x <= max(x0, x1) + 1 and abs(z - z0) < 8:
            return True
    return False


def off_road(x, z, margin):
    """True when (x, z) is at least `margin` metres from every road's centre line and off the river."""
    for _, x0, z0, x1, z1 in ROADS:
        if z0 == z1:
            if min(x0, x1) - margin <= x <= max(x0, x1) + margin and abs(z - z0) < margin:
                return False
        else:
            if min(z0, z1) - margin <= z <= max(z0, z1) + margin and abs(x - x0) < margin:
                return False
    if RIVER_SOUTH - 4 < z < RIVER_NORTH + 4:
        return False
    return True


# --- Buildings -----------------------------------------------------------------------------------

DOOR = [0.42, 0.28, 0.18]


def building(name, x, z, w, d, h, wall=PLASTER, roof=ROOF_RED, yaw=0, windows=True, flat_roof=False, door=0):
    """A box house with a roof and window bands; it blocks vehicles. `door` 1 or -1 puts a front
    door on the side toward +z or -z, beside a shorter band of windows."""
    parts = [part("Box", (0, h / 2, 0), (w, h, d), 0)]
    if flat_roof:
        parts.append(part("Box", (0, h + 0.2, 0), (w + 0.4, 0.4, d + 0.4), 1))
    else:
        parts.append(part("Wedge", (0, h + 1.0, -d / 4), (w + 0.4, 2.0, d / 2 + 0.2), 1))
        parts.append(part("Wedge", (0, h + 1.0, d / 4), (w + 0.4, 2.0, d / 2 + 0.2), 1, rot=(0, 180, 0)))
    if windows:
        floors = max(1, int(h // 3.2))
        for f in range(floors):
            y = 1.7 + f * 3.2
            for side in (1, -1):
                if f == 0 and side == door:
                    # The door at the band's east end, the band stopping short of it.
                    dx = w * 0.4 - 0.55
                    left, right = -w * 0.4, dx - 0.75
                    parts.append(part("Box", (dx, 1.1, side * (d / 2 + 0.04)), (1.1, 2.2, 0.08), 3))
                    parts.append(part("Box", ((left + right) / 2, y, side * (d / 2 + 0.03)), (right - left, 1.0, 0.06), 2))
                else:
                    parts.append(part("Box", (0, y, side * (d / 2 + 0.03)), (w * 0.8, 1.0, 0.06), 2))
            parts.append(part("Box", (w / 2 + 0.03, y, 0), (0.06, 1.0, d * 0.7), 2))
            parts.append(part("Box", (-w / 2 - 0.03, y, 0), (0.06, 1.0, d * 0.7), 2))
    top = 0.4 if flat_roof else 2.0
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[
        mesh(parts, [wall, roof, GLASS] + ([DOOR] if door else [])),
        box_collider((w, h, d), center=(0, h / 2, 0)),
    ], children=[view_blocker((0, h + top / 2, 0), (w + 0.4, top, d + 0.4))])


def view_blocker(center, size):
    """What stops only the chase camera (CarCamera's "CameraBlock"): a roof, a tree's crown."""
    return obj("ViewBlock", tag="CameraBlock", components=[box_collider(size, center=center, trigger=True)])


def fence_line(name, x0, z0, x1, z1, height=2.2, color=CONCRETE_DARK):
    """A straight wall segment with a collider."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx = abs(x1 - x0) if z0 == z1 else 0.5
    sz = abs(z1 - z0) if x0 == x1 else 0.5
    return obj(name, pos=(cx, 0, cz), components=[
        mesh([part("Box", (0, height / 2, 0), (sx, height, sz))], [color]),
        box_collider((sx, height, sz), center=(0, height / 2, 0)),
    ])


def flag(name, x, z, color):
    return obj(name, pos=(x, 0, z), components=[mesh([
        part("Cylinder", (0, 4.5, 0), (0.18, 9, 0.18), 0),
        part("Box", (0.9, 8.2, 0), (1.8, 1.1, 0.05), 1),
    ], [STEEL, color])])


def army_base():
    """The army base south of the map: walls, barracks, the headquarters, a garage, the gate."""
    x0, x1, z0, z1 = -36.0, 36.0, -206.0, -152.0
    walls = [
        fence_line("WallSouth", x0, z0, x1, z0),
        fence_line("WallWest", x0, z0, x0, z1),
        fence_line("WallEast", x1, z0, x1, z1),
        fence_line("WallNorthWest", x0, z1, -7.5, z1),
        fence_line("WallNorthEast", 7.5, z1, x1, z1),
    ]
    yard = obj("Yard", components=[mesh([
        part("Plane", (0, 0.03, (z0 + z1) / 2), (x1 - x0 - 1, 1, z1 - z0 - 1)),
        part("Plane", (0, 0.06, -190), (12, 1, 24), 1),
    ], [CONCRETE, LANE])])
    houses = [
        building("Barracks", -24, -184, 14, 30, 5, wall=OLIVE, roof=OLIVE_DARK, flat_roof=True),
        building("Headquarters", 24, -192, 16, 14, 8, wall=PLASTER, roof=ROOF_GREY, flat_roof=True),
        building("Garage", 24, -168, 14, 10, 5, wall=CONCRETE_DARK, roof=ROOF_GREY, windows=False),
    ]
    return obj("ArmyBase", children=[yard] + walls + houses + [flag("Flag", 12, -158, RED)])


def prison_camp():
    """The prison camp east of East Avenue, where level 1 picks its prisoners up."""
    x0, x1, z0, z1 = 142.0, 186.0, -96.0, -40.0
    parts = []
    walls = [
        fence_line("FenceEast", x1, z0, x1, z1, 3.0, STEEL),
        fence_line("FenceNorth", x0, z1, x1, z1, 3.0, STEEL),
        fence_line("FenceSouth", x0, z0, x1, z0, 3.0, STEEL),
        fence_line("FenceWestA", x0, z0, x0, -72, 3.0, STEEL),
        fence_line("FenceWestB", x0, -58, x0, z1, 3.0, STEEL),
    ]
    for tx, tz in ((x0, z0), (x1, z0), (x0, z1), (x1, z1)):
        parts += [part("Box", (tx, 4, tz), (0.5, 8, 0.5), 0), part("Box", (tx, 8.5, tz), (3, 1.2, 3), 1),
                  part("Wedge", (tx, 9.6, tz), (3.4, 1.0, 3.4), 2)]
    towers = obj("Watchtowers", components=[mesh(parts, [WOOD, OLIVE, ROOF_GREY])])
    houses = [
        building("CellBlockA", 164, -84, 24, 10, 5, wall=CONCRETE, roof=ROOF_GREY, flat_roof=True),
        building("CellBlockB", 164, -52, 24, 10, 5, wall=CONCRETE, roof=ROOF_GREY, flat_roof=True),
    ]
    sign = obj("BusStop", pos=(138.5, 0, -75), components=[mesh([
        part("Cylinder", (0, 1.5, 0), (0.12, 3, 0.12), 0),
        part("Box", (0, 3.0, 0), (0.1, 0.7, 0.7), 1),
        part("Box", (1.8, 2.4, 9), (0.15, 2.8, 5), 2),
        part("Box", (1.4, 2.9, 9), (1.2, 0.1, 5.2), 2),
    ], [STEEL, YELLOW, GLASS])], children=[
        # The shelter's glass wall stands in shooting level 3's way in: solid to a player and to shots.
        obj("Shelter", components=[box_collider((0.2, 2.8, 5.0), center=(1.8, 2.4, 9))])])
    return obj("PrisonCamp", children=[towers, sign] + walls + houses)


def central_jail():
    """The central jail at the north end of Bridge Street: where the prisoners are delivered."""
    x0, x1, z0, z1 = -88.0, -32.0, 151.0, 200.0
    walls = [
        fence_line("WallNorth", x0, z1, x1, z1, 4.0),
        fence_line("WallWest", x0, z0, x0, z1, 4.0),
        fence_line("WallEast", x1, z0, x1, z1, 4.0),
        fence_line("WallSouthWest", x0, z0, -67, z0, 4.0),
        fence_line("WallSouthEast", -53, z0, x1, z0, 4.0),
    ]
    houses = [
        building("CellHouse", -60, 182, 40, 14, 9, wall=CONCRETE, roof=ROOF_GREY, flat_roof=True),
        building("GuardHouse", -78, 162, 8, 8, 4, wall=BRICK, roof=ROOF_RED),
    ]
    gate = obj("GateFrame", pos=(JAIL_GATE[0], 0, JAIL_GATE[1]), components=[mesh([
        part("Box", (-7.5, 3, 0), (1.2, 6, 1.2), 0),
        part("Box", (7.5, 3, 0), (1.2, 6, 1.2), 0),
        part("Box", (0, 6.4, 0), (16.2, 1.0, 1.2), 0),
        part("Box", (0, 6.4, -0.65), (10, 0.7, 0.1), 1),
    ], [CONCRETE_DARK, YELLOW])])
    pivot = obj("PivotForSeeing", pos=(JAIL_GATE[0], 0, JAIL_GATE[1] + 10),
                comment="The prisoners delivered at the end of a bus level walk towards this point.")
    yard = obj("JailYard", components=[mesh([
        part("Plane", (-60, 0.03, 175), (54, 1, 47)),
    ], [CONCRETE])])
    return obj("CentralJail", children=[yard, gate, pivot] + walls + houses)


def helipad():
    """The helipad at the north end of Harbour Avenue with the parked transport helicopter."""
    hx, hz = HELIPAD
    pad = obj("Pad", pos=(hx, 0, hz), components=[mesh([
        part("Cylinder", (0, 0.05, -4), (30, 0.1, 30), 0),
        part("Box", (-3, 0.11, -4), (1.2, 0.02, 8), 1),
        part("Box", (3, 0.11, -4), (1.2, 0.02, 8), 1),
        part("Box", (0, 0.11, -4), (6, 0.02, 1.2), 1),
    ], [CONCRETE_DARK, YELLOW])])
    heli = obj("TransportHelicopter", pos=(hx + 16, 0, hz + 2), rot=(0, 200, 0),
               comment="Static: the jeep missions end by parking next to it.",
               components=[mesh([
                   part("Box", (0, 2.4, 0), (3.2, 3.0, 9.0), 0),
                   part("Sphere", (0, 2.6, 4.6), (3.0, 2.8, 2.6), 0),
                   part("Box", (0, 2.9, 5.6), (2.4, 1.2, 0.8), 2),
                   part("Box", (0, 3.4, -8.0), (0.7, 0.9, 8.0), 0),
                   part("Box", (0, 4.6, -11.6), (0.25, 2.6, 1.4), 0),
                   part("Cylinder", (0, 4.25, 0), (0.5, 0.6, 0.5), 1),
                   part("Box", (0, 4.6, 0), (17, 0.12, 0.5), 1),
                   part("Box", (0, 4.62, 0), (0.5, 0.12, 17), 1),
                   part("Box", (-1.4, 0.4, 0), (0.2, 0.2, 7), 1),
                   part("Box", (1.4, 0.4, 0), (0.2, 0.2, 7), 1),
                   part("Box", (0, 1.8, -1.0), (0.1, 2.0, 3.0), 3),
               ], [OLIVE, BLACK, GLASS, OLIVE_DARK]), box_collider((3.4, 4, 12), center=(0, 2.2, -1.5))],
               children=[obj("Nose", comment="The rounded nose, solid where it is drawn.",
                             components=[box_collider((2.4, 2.2, 2.0), center=(0, 2.6, 4.6))])])
    hangar = building("Hangar", hx - 30, hz + 8, 22, 18, 9, wall=CONCRETE_DARK, roof=ROOF_GREY, windows=False)
    return obj("Helipad", children=[pad, heli, hangar])


def depot():
    """The truck depot east of West Avenue: a warehouse and the lot where the trailer truck waits."""
    lot = obj("Lot", components=[mesh([
        part("Plane", (-110, 0.03, -62), (28, 1, 56)),
    ], [CONCRETE])])
    return obj("TruckDepot", children=[
        lot,
        building("Warehouse", -88, -70, 16, 36, 8, wall=BRICK, roof=ROOF_GREY, flat_roof=True),
        building("DepotOffice", -112, -96, 10, 6, 4, wall=PLASTER, roof=ROOF_RED),
    ])


FOOTPRINTS = []  # (x0, z0, x1, z1) of the houses placed, kept free of trees


def house_row(prefix, x0, x1, zc, rng, skip=()):
    """Houses side by side along a road, leaving the junctions open for long vehicles."""
    walls = [PLASTER, BRICK, [0.78, 0.74, 0.62], [0.70, 0.76, 0.78]]
    roofs = [ROOF_RED, ROOF_GREY, [0.40, 0.26, 0.20]]
    crossings = [a for _, a, b, c, d in ROADS if a == c]
    out, x = [], x0
    while x < x1:
        w = rng.uniform(9, 13)
        mid = x + w / 2
        # A house's nearest corner stays JUNCTION_CLEAR from the crossing road's middle.
        if any(abs(mid - cx) < JUNCTION_CLEAR + w / 2 for cx in crossings) or any(a - w / 2 < mid < b + w / 2 for a, b in skip):
            x += 6
            continue
        if x + w > x1:
            break
        h = 4 + 3.2 * int(rng.uniform(0, 3))
        z = zc + rng.uniform(-1.5, 1.5)
        # The front door faces the nearest road along the row.
        road_z = min((c for _, a, c, b, e in ROADS if c == e), key=lambda rz: abs(rz - zc))
        out.append(building("%s%02d" % (prefix, len(out)), mid, z, w, 10, h,
                            wall=rng.pick(walls), roof=rng.pick(roofs), flat_roof=h > 8,
                            door=1 if road_z > zc else -1))
        FOOTPRINTS.append((mid - w / 2 - 2, z - 7, mid + w / 2 + 2, z + 7))
        x += w + rng.uniform(3, 6)
    return out


def town():
    """Houses along the roads: the town on Central Road, a village on North Road, farms on South Road."""
    rng = Lcg(71)
    houses = (house_row("TownNorth", -36, 66, 2, rng, skip=[(24, 44)]) + house_row("TownSouth", -36, 66, -40, rng)
              + house_row("VillageNorthWest", -50, -14, 116, rng) + house_row("VillageNorthEast", 16, 68, 116, rng)
              + house_row("VillageSouthWest", -50, -14, 84, rng) + house_row("VillageSouthEast", 16, 68, 84, rng)
              + house_row("FarmSouthWest", -122, -44, -126, rng) + house_row("FarmSouthEast", 44, 122, -126, rng)
              + house_row("FarmNorthEast", 44, 116, -94, rng))
    supply = building("SupplyYard", SUPPLY_STOP[0], 4, 16, 10, 5, wall=OLIVE, roof=OLIVE_DARK, flat_roof=True)
    crates = obj("Crates", pos=(SUPPLY_STOP[0] - 6, 0, -8), components=[mesh([
        part("Box", (0, 0.6, 0), (1.2, 1.2, 1.2)), part("Box", (1.4, 0.6, 0.2), (1.2, 1.2, 1.2)),
        part("Box", (0.7, 1.8, 0.1), (1.2, 1.2, 1.2)),
    ], [WOOD])])
    fuel = obj("FuelStation", pos=(104, 0, -4), components=[mesh([
        part("Box", (0, 5, 0), (14, 0.6, 10), 0),
        part("Box", (-5, 2.5, -3), (0.5, 5, 0.5), 1), part("Box", (5, 2.5, -3), (0.5, 5, 0.5), 1),
        part("Box", (-5, 2.5, 3), (0.5, 5, 0.5), 1), part("Box", (5, 2.5, 3), (0.5, 5, 0.5), 1),
        part("Box", (-2, 0.8, 0), (0.8, 1.6, 0.6), 2), part("Box", (2, 0.8, 0), (0.8, 1.6, 0.6), 2),
    ], [RED, WHITE, YELLOW]), box_collider((14, 1.6, 2), center=(0, 0.8, 0))])
    return obj("Town", children=houses + [supply, crates, fuel])


def tunnel():
    """North Road runs through a hill between the two avenues in a short tunnel."""
    length = 34.0
    # Two walls and a roof; each portal is two pillars and a lintel around the opening.
    parts = [
        part("Box", (0, 3.5, -6.3), (length, 7, 1.2), 0),
        part("Box", (0, 3.5, 6.3), (length, 7, 1.2), 0),
        part("Box", (0, 7.4, 0), (length, 0.8, 13.8), 0),
    ]
    for end in (-1, 1):
        x = end * length / 2
        parts += [part("Box", (x, 3.5, -7.2), (0.8, 7.5, 2.4), 1), part("Box", (x, 3.5, 7.2), (0.8, 7.5, 2.4), 1),
                  part("Box", (x, 7.8, 0), (0.8, 1.4, 16.8), 1)]
    # Along the outside of each wall a low abutment fills the crease where the hill's flank meets
    # the wall: a vehicle that left the road beside a portal would be wedged in it.
    for side in (-1, 1):
        parts.append(part("Box", (0, ABUTMENT_HEIGHT / 2, side * 8.95), (length + 0.8, ABUTMENT_HEIGHT, 4.1), 1))
    # At each portal a wing wall turns out from the road's edge to either side, so that a vehicle
    # coming back to the road beside the hill is guided into the tunnel instead of meeting the hill;
    # it stands too high to be climbed by a vehicle that meets it fast and square on.
    wings = []
    for end in (-1, 1):
        for side in (-1, 1):
            x0, z0 = end * (length / 2 + 0.4), side * 5.8
            x1, z1 = end * (length / 2 + 0.4 + WING_LENGTH), side * (5.8 + WING_OUT)
            run = math.hypot(x1 - x0, z1 - z0)
            wings.append(obj("Wing%s%s" % ("East" if end > 0 else "West", "North" if side > 0 else "South"),
                             pos=((x0 + x1) / 2, 0, (z0 + z1) / 2),
                             rot=(0, math.degrees(math.atan2(x1 - x0, z1 - z0)), 0), components=[
                                 mesh([part("Box", (0, WING_HEIGHT / 2, 0), (0.8, WING_HEIGHT, run), 0),
                                       part("Box", (0, WING_HEIGHT + 0.1, 0), (1.0, 0.2, run), 1)],
                                      [CONCRETE, CONCRETE_DARK]),
                                 box_collider((0.8, WING_HEIGHT, run), center=(0, WING_HEIGHT / 2, 0)),
                             ]))
    return obj("Tunnel", pos=(0, 0, 100), components=[mesh(parts, [CONCRETE_DARK, CONCRETE])], children=[
        obj("WallSouth", pos=(0, 3.5, -6.3), components=[box_collider((length, 7, 1.2))]),
        obj("WallNorth", pos=(0, 3.5, 6.3), components=[box_collider((length, 7, 1.2))]),
        obj("AbutmentSouth", pos=(0, ABUTMENT_HEIGHT / 2, -8.95),
            components=[box_collider((length + 0.8, ABUTMENT_HEIGHT, 4.1))]),
        obj("AbutmentNorth", pos=(0, ABUTMENT_HEIGHT / 2, 8.95),
            components=[box_collider((length + 0.8, ABUTMENT_HEIGHT, 4.1))]),
        # The roof and the portals' lintels stop the chase views (nothing else reaches them): a
        # view under them drops below the roof instead of showing it from above.
        obj("Roof", pos=(0, 7.75, 0), tag="CameraBlock", comment="Stops the chase views; nothing else.",
            components=[box_collider((length + 0.8, 1.5, 16.8), trigger=True)]),
        obj("CameraZone", pos=(0, 3, 0), comment="The chase camera comes close inside the tunnel.",
            components=[box_collider((length + 4, 6, 11), trigger=True),
                        comp("CameraTriger", zevCamera="RcMainCam", tempDistance=5, tempHeight=1.5)]),
    ] + wings)


# The tunnel's abutments (m high) and its portal wings: out from the road (m) over a run along it.
ABUTMENT_HEIGHT = 2.5
WING_OUT, WING_LENGTH, WING_HEIGHT = 7.5, 13.5, 2.0


# --- Hills ----------------------------------------------------------------------------------------

HILLS = [
    # (name, x, z, radius x, radius z, height)
    ("TunnelHill", 0, 100, 16, 24, 13),
    ("SouthRidgeWest", -120, -185, 60, 24, 18),
    ("SouthRidgeEast", 120, -190, 60, 24, 20),
    ("WestHills", -178, 0, 20, 70, 16),
    ("EastHills", 178, 60, 20, 80, 18),
    ("NorthRidge", 20, 212, 80, 18, 22),
    ("NorthWestHill", -150, 190, 40, 28, 20),
    ("MeadowHill", 30, 160, 22, 18, 9),
    # Off the north-west landing pad's approaches (its edge once lay 2 m from the pad, where a
    # helicopter coming down from the east met it).
    ("RiverHill", -98, 68, 16, 11, 7),
    ("FieldHill", 60, -65, 22, 18, 8),
]


def hills():
    children = []
    for name, x, z, rx, rz, h in HILLS:
        verts, tris = dome(rx, rz, h)
        if name == "TunnelHill":
            # The tunnel passes through this one: its collider stays off the road, north and south.
            children.append(obj(name, pos=(x, 0, z), tag="Terren", components=[
                mesh([part("Sphere", (0, -h * 0.2, -15), (rx * 2, h * 2.1, 20), 0),
                      part("Sphere", (0, -h * 0.2, 15), (rx * 2, h * 2.1, 20), 0),
                      part("Box", (0, 8.6, 0), (32, 1.6, 14), 0)], [HILL]),
            ], children=[
                # Each half is solid where it is drawn (its ellipsoid where it meets the ground),
                # stopping short of the tunnel's walls; boxes stood out of its flanks unseen.
                obj(side, pos=(0, 0, dz), tag="Terren", components=[comp("MeshCollider", vertices=hv, triangles=ht)])
                for side, dz in (("SouthSide", -15), ("NorthSide", 15))
                for hv, ht in [dome(rx * 0.98, 9.2, h * 0.85)]
            ]))
            continue
        children.append(obj(name, pos=(x, 0, z), tag="Terren", components=[
            mesh([part("Sphere", (0, 0, 0), (rx * 2, h * 2, rz * 2), 0),
                  part("Sphere", (rx * 0.25, h * 0.55, -rz * 0.2), (rx * 0.5, h * 0.5, rz * 0.5), 1)], [HILL, ROCK]),
            comp("MeshCollider", vertices=verts, triangles=tris),
        ]))
    return obj("Hills", children=children)


# --- Trees ------------------------------------------------------------------------------------------

TREE_PREFABS = {
    # A vehicle meets the trunk; the crown stops only the chase camera.
    "Tree": {"name": "Tree", "components": [
        mesh([part("Box", (0, 1.5, 0), (0.5, 3, 0.5), 0),
              part("Box", (0, 4.2, 0), (3.2, 3.2, 3.2), 1, rot=(0, 45, 0)),
              part("Box", (0, 4.6, 0), (2.6, 2.8, 2.6), 2, rot=(0, 0, 0))], [WOOD, LEAF, LEAF_LIGHT]),
        box_collider((0.6, 3, 0.6), center=(0, 1.5, 0)),
    ], "children": [view_blocker((0, 4.3, 0), (3.6, 3.4, 3.6))]},
    "Pine": {"name": "Pine", "components": [
        mesh([part("Box", (0, 1.2, 0), (0.4, 2.4, 0.4), 0),
              part("Cylinder", (0, 3.2, 0), (3.0, 2.2, 3.0), 1),
              part("Cylinder", (0, 5.0, 0), (2.0, 2.0, 2.0), 1),
              part("Cylinder", (0, 6.6, 0), (1.0, 1.6, 1.0), 1)], [WOOD, LEAF]),
        box_collider((0.5, 3, 0.5), center=(0, 1.5, 0)),
    ], "children": [view_blocker((0, 4.8, 0), (3.0, 5.2, 3.0))]},
}


# Landmark areas that trees and decorations keep out of: (x0, z0, x1, z1).
LANDMARKS = [
    (-40, -210, 40, -148), (138, -100, 190, -36), (-92, 146, -28, 204), (45, 160, 115, 215),
    (-128, -100, -76, -30), (-50, -48, 70, 8), (92, -14, 116, 8), (-32, 80, 32, 120),
]


def junctions():
    """Where two roads cross or meet: (x, z) of each crossing of an east-west and a north-south road."""
    out = []
    for _, ax0, az0, ax1, az1 in ROADS:
        for _, bx0, bz0, bx1, bz1 in ROADS:
            if az0 == az1 and bx0 == bx1 and min(ax0, ax1) - 5 <= bx0 <= max(ax0, ax1) + 5 \
                    and min(bz0, bz1) - 5 <= az0 <= max(bz0, bz1) + 5:
                out.append((bx0, az0))
    return out


def bridge_ends():
    """Where each bridge meets a bank: kept as free as a junction, so that a vehicle that misses the
    deck and turns back towards it has room."""
    return [(bx, z) for bx in BRIDGES_X for z in (RIVER_SOUTH, RIVER_NORTH)]


# Half the side of the square around a junction kept free of trees and decorations: a bus or a
# trailer truck that swings wide, or overshoots, through a turn stays on open ground.
JUNCTION_CLEAR = 21.0


def free_spot(x, z, margin, landmarks=True):
    """True where a tree or a decoration may stand: off the roads, landmarks, houses, hills and the
    corners of junctions."""
    if not (MAP_MIN_X + 8 < x < MAP_MAX_X - 8 and MAP_MIN_Z + 8 < z < MAP_MAX_Z - 8):
        return False
    if not off_road(x, z, margin):
        return False
    if any(abs(x - jx) < JUNCTION_CLEAR and abs(z - jz) < JUNCTION_CLEAR for jx, jz in junctions() + bridge_ends()):
        return False
    for ax0, az0, ax1, az1 in (LANDMARKS if landmarks else []) + FOOTPRINTS:
        if ax0 <= x <= ax1 and az0 <= z <= az1:
            return False
    for _, hx, hz, rx, rz, _ in HILLS:
        if ((x - hx) / (rx + 3)) ** 2 + ((z - hz) / (rz + 3)) ** 2 < 1:
            return False
    return True


def trees():
    """Rows of trees beside the roads, kept clear of junctions, buildings and the river."""
    rng = Lcg(1234)

    def free(x, z):
        return free_spot(x, z, 9.5)

    out = []
    n = 0
    for name, x0, z0, x1, z1 in ROADS:
        horizontal = z0 == z1
        length = abs(x1 - x0) if horizontal else abs(z1 - z0)
        steps = int(length // 22)
        for k in range(steps + 1):
            t = k / max(1, steps)
            for side in (-1, 1):
                off = side * rng.uniform(11, 15)
                jitter = rng.uniform(-4, 4)
                if horizontal:
                    x, z = x0 + (x1 - x0) * t + jitter, z0 + off
                else:
                    x, z = x0 + off, z0 + (z1 - z0) * t + jitter
                if not free(x, z):
                    continue
                kind = "Pine" if rng.next() < 0.4 else "Tree"
                s = rng.uniform(0.85, 1.25)
                out.append(obj("%s%03d" % (kind, n), pos=(x, 0, z), rot=(0, rng.uniform(0, 90), 0),
                               scale=(s, s, s), prefab=kind))
                n += 1
    return obj("Trees", children=out)


# --- Check-posts and scenery triggers ------------------------------------------------------------

def checkpost(name, x, z, yaw):
    """A barrier across the road that opens as the player's vehicle comes and closes behind it."""
    # The arm's hinge, its post and the booth stand 1.6 m clear of the road's edge, so that a wheel on
    # the kerb passes them; the arm reaches across the whole road.
    arm_parts = [part("Box", (5.5, 0, 0), (11.0, 0.25, 0.25), 0)]
    for k in range(5):
        arm_parts.append(part("Box", (1.0 + k * 2.0, 0, 0), (1.0, 0.27, 0.27), 1))
    open_clip = {"name": "CheckpostAnim", "tracks": [
        {"path": "", "property": "rotation", "keys": [[0, 0, 0, 0], [0.8, 0, 0, 80]]}]}
    close_clip = {"name": "ChekpostCloseAnim", "tracks": [
        {"path": "", "property": "rotation", "keys": [[0, 0, 0, 80], [1.2, 0, 0, 0]]}]}
    barrier = obj("Barrier", pos=(-6.6, 1.1, 0), components=[
        mesh(arm_parts, [WHITE, RED]),
        comp("Animation", clips=[open_clip, close_clip], clip="CheckpostAnim", playAutomatically=False),
    ])
    booth = obj("Booth", pos=(-9.5, 0, 0), components=[
        mesh([part("Box", (0, 1.4, 0), (2.2, 2.8, 2.2), 0), part("Box", (0, 2.95, 0), (2.6, 0.3, 2.6), 1),
              part("Box", (0, 1.7, 1.12), (1.6, 0.9, 0.05), 2), part("Box", (3.0, 0.55, 0), (0.5, 1.1, 0.5), 1)],
             [PLASTER, RED, GLASS]),
        box_collider((2.2, 2.8, 2.2), center=(0, 1.4, 0)),
    ])
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), children=[
        barrier, booth,
        # Long enough that the arm is up before a vehicle at speed reaches it, and comes down only
        # well behind the longest one.
        obj("Zone", pos=(0, 2, 0), components=[
            box_collider((10, 4, 30), trigger=True),
            comp("CheckpostTrigger", CheckpostTriger="../Barrier"),
        ]),
    ])


def checkposts():
    return obj("Checkposts", children=[
        checkpost("BaseGate", 0, -152, 0),
        checkpost("WestBridgePost", -60, 18, 0),
        checkpost("EastBridgePost", 80, 62, 180),
    ])


def soldier(name, x, z, yaw, color=OLIVE, solid=False):
    """A standing soldier; a solid one has a body that vehicles bump into rather than pass through."""
    body = [box_collider((0.7, 2.1, 0.45), center=(0, 1.05, 0))] if solid else []
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=body + [mesh([
        part("Box", (-0.15, 0.45, 0), (0.22, 0.9, 0.25), 0), part("Box", (0.15, 0.45, 0), (0.22, 0.9, 0.25), 0),
        part("Box", (0, 1.25, 0), (0.6, 0.75, 0.32), 0), part("Box", (0, 1.8, 0), (0.3, 0.32, 0.3), 1),
        part("Box", (0, 2.0, 0), (0.36, 0.12, 0.36), 2),
        part("Box", (-0.38, 1.25, 0), (0.14, 0.7, 0.16), 0), part("Box", (0.38, 1.25, 0), (0.14, 0.7, 0.16), 0),
    ], [color, SKIN, OLIVE_DARK])])


# The base crew lines both sides of the lane out of the gate, facing it, clear of the widest vehicle.
BASE_CREW_LANE_HALF_WIDTH = 9.0


def base_crew_soldiers():
    crew = []
    for side, yaw in ((-1, 90), (1, 270)):
        for k in range(4):
            crew.append(soldier("Soldier%d" % len(crew), side * BASE_CREW_LANE_HALF_WIDTH, -167 + k * 3.2, yaw,
                                solid=True))
    return crew


def scenery_triggers():
    """The base greeting, the jail guards and the bank guard."""
    crew = base_crew_soldiers()
    base = obj("BaseYardZone", pos=(0, 2, -180), comment="Soldiers line up while the player is in the base.",
               components=[box_collider((68, 4, 50), trigger=True), comp("basetriger", basestuff="../BaseCrew")])
    base_crew = obj("BaseCrew", active=False, children=crew + [obj("Floodlights", components=[mesh([
        part("Box", (-30, 4, -200), (0.3, 8, 0.3), 0), part("Box", (-30, 8.2, -199.6), (1.4, 0.8, 0.4), 1),
        part("Box", (30, 4, -200), (0.3, 8, 0.3), 0), part("Box", (30, 8.2, -199.6), (1.4, 0.8, 0.4), 1),
    ], [STEEL, [1.0, 0.95, 0.7]])])])
    guards = obj("JailGuards", active=False, children=[
        soldier("GuardWest", JAIL_GATE[0] - 6.2, JAIL_GATE[1] - 1.5, 180, color=[0.20, 0.24, 0.36]),
        soldier("GuardEast", JAIL_GATE[0] + 6.2, JAIL_GATE[1] - 1.5, 180, color=[0.20, 0.24, 0.36]),
    ])
    jail_zone = obj("JailApproach", pos=(JAIL_GATE[0], 2, 118),
                    comment="Guards come out of the jail when a vehicle drives up to it.",
                    components=[box_collider((14, 4, 10), trigger=True),
                                comp("TrigerSheetCollider", LiveCharcter="../JailGuards")])
    guard_rail = obj("BankGuardRail", pos=(80, 0, RIVER_SOUTH - 0.5), components=[mesh([
        part("Box", (-14, 0.5, 0), (15, 0.18, 0.2), 0), part("Box", (14, 0.5, 0), (15, 0.18, 0.2), 0),
        part("Box", (-14, 0.25, 0), (15, 0.5, 0.08), 1), part("Box", (14, 0.25, 0), (15, 0.5, 0.08), 1),
    ], [STEEL, CONCRETE_DARK])], children=[
        obj("GuardWest", pos=(-14, 0.6, 0), components=[box_collider((15, 1.2, 0.6))]),
        obj("GuardEast", pos=(14, 0.6, 0), components=[box_collider((15, 1.2, 0.6))]),
    ])
    # The rail's colliders are on from the start (a vehicle may reach the bank off the road, past
    # the zone that switches them on); the zone still does, harmlessly.
    edge = obj("BankGuardZone", pos=(80, 2, 12),
               comment="Switches the bank's guard rail on beside the East Bridge.",
               children=[
                   obj("West", pos=(-3.5, 0, 0), components=[box_collider((5, 4, 12), trigger=True),
                                           comp("EdgeClimbTriggerActivate",
                                                triggerToActivate="Map/Scenery/BankGuardRail/GuardWest")]),
                   obj("East", pos=(3.5, 0, 0), components=[box_collider((5, 4, 12), trigger=True),
                                           comp("EdgeClimbTriggerActivate",
                                                triggerToActivate="Map/Scenery/BankGuardRail/GuardEast")]),
               ])
    return obj("Scenery", children=[base, base_crew, jail_zone, guards, guard_rail, edge])


def map_root():
    return obj("Map", children=[
        ground(), roads(), army_base(), prison_camp(), central_jail(), helipad(), depot(), town(), tunnel(),
        hills(), harbour.clear_grounds(trees()), checkposts(), scenery_triggers(),
    ])
