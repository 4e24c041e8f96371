"""The harbour on the river's north bank between the two bridges: a basin cut into the ground,
walled by quays, behind a breakwater (the mole) that leaves its mouth open to the river at the
west end. Level 4's ship sails in through the mouth to the dock at the basin's east end, where the
trailer truck waits on the quay's apron.

The basin is built like the river: the ground slabs leave a hole for it (their sides are the quay
walls that stop the ship), a bed tagged "Terren" four metres down, the water a metre below the
ground (the same surface as the river, so the ship's upLimit holds on both) and, under it, a
trigger with Water_TriggreScript that fails a level for whatever falls in.

`level1_map.ground()` takes its north slab, its north grass and its north bank from here;
`basin()` is the harbour itself. Nothing here moves a road: the basin lies between Bridge Street
and Harbour Avenue, south of the village and the tunnel hill, and level 10's jetty (x 45 to 55)
stays on the bank east of it.
"""

from scenelib import box_collider, comp, mesh, obj, part

# The basin's water (m): from the river's north bank (z 50) to the north quay.
HARBOUR_WEST, HARBOUR_EAST = -44.0, 40.0
HARBOUR_SOUTH, HARBOUR_NORTH = 50.0, 74.0
# The mole runs along the river from the east quay to its head; west of it is the mouth.
MOLE_WEST, MOLE_NORTH = -16.0, 53.0
# The quay's apron east of the basin, where the trailer truck waits: (x0, z0, x1, z1).
APRON = (40.0, 58.0, 75.0, 77.0)
# The dock: where the ship stops, its bow to the east quay's pier (the box's middle).
DOCK = (28.0, 64.0)
DOCK_TRUCK = (54.0, 70.0)

WATERLINE = -1.0
DEPTH = 4.0

QUAY = [0.66, 0.65, 0.60]
QUAY_TOP = [0.74, 0.73, 0.68]
QUAY_EDGE = [0.93, 0.80, 0.20]
WATER = [0.16, 0.40, 0.60, 0.88]
SAND = [0.70, 0.62, 0.45]
FENDER = [0.10, 0.10, 0.10]
WOOD = [0.45, 0.30, 0.18]
WOOD_DARK = [0.30, 0.22, 0.14]
RED = [0.80, 0.12, 0.10]
WHITE = [0.95, 0.95, 0.95]
LAMP = {"name": "HarbourLamp", "color": [1.0, 0.9, 0.5], "unlit": True}


def in_harbour(x, z):
    """True over the basin's water, its mouth included."""
    return (HARBOUR_WEST < x < HARBOUR_EAST and HARBOUR_SOUTH < z < HARBOUR_NORTH
            and not (MOLE_WEST <= x and z <= MOLE_NORTH))


def in_harbour_grounds(x, z):
    """The basin with its quays and the apron: kept clear of trees and loose decorations."""
    return (HARBOUR_WEST - 4 < x < HARBOUR_EAST and HARBOUR_SOUTH - 1 < z < HARBOUR_NORTH + 3) or \
        (APRON[0] - 1 < x < APRON[2] + 1 and APRON[1] - 1 < z < APRON[3] + 1)


def _slab(name, x0, z0, x1, z1, depth):
    return obj(name, pos=((x0 + x1) / 2, -depth / 2, (z0 + z1) / 2), tag="Terren",
               components=[box_collider((x1 - x0, depth, z1 - z0), friction=0.9)])


def north_ground(min_x, max_x, north_z, max_z, depth):
    """The ground north of the river in four slabs round the basin (west, east, behind the north
    quay, and the mole); the slabs' sides are the quay walls."""
    return obj("GroundNorth", children=[
        _slab("West", min_x, north_z, HARBOUR_WEST, max_z, depth),
        _slab("East", HARBOUR_EAST, north_z, max_x, max_z, depth),
        _slab("North", HARBOUR_WEST, HARBOUR_NORTH, HARBOUR_EAST, max_z, depth),
        _slab("Mole", MOLE_WEST, north_z, HARBOUR_EAST, MOLE_NORTH, depth),
    ])


def north_grass(min_x, max_x, north_z, max_z):
    """The north grass as planes round the basin: none is drawn over its water (the mole is
    paved)."""
    def plane(x0, z0, x1, z1):
        return part("Plane", ((x0 + x1) / 2, 0, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0))
    return [
        plane(min_x, north_z, HARBOUR_WEST, max_z),
        plane(HARBOUR_EAST, north_z, max_x, max_z),
        plane(HARBOUR_WEST, HARBOUR_NORTH, HARBOUR_EAST, max_z),
    ]


def north_bank_runs(length):
    """Where the river's north bank is earth: (x0, x1) west and east of the harbour (the mole's
    river face is a quay wall, drawn by basin())."""
    return [(-length / 2, HARBOUR_WEST), (HARBOUR_EAST, length / 2)]


def _quay_walls():
    """The concrete walls down to the bed, the coping along their tops and the yellow edge line."""
    mid_z = (MOLE_NORTH + HARBOUR_NORTH) / 2
    walls = [
        # (centre x, centre z, length along x, length along z)
        (HARBOUR_WEST + 0.05, (HARBOUR_SOUTH + HARBOUR_NORTH) / 2, 0.1, HARBOUR_NORTH - HARBOUR_SOUTH),
        ((HARBOUR_WEST + HARBOUR_EAST) / 2, HARBOUR_NORTH - 0.05, HARBOUR_EAST - HARBOUR_WEST, 0.1),
        (HARBOUR_EAST - 0.05, mid_z, 0.1, HARBOUR_NORTH - MOLE_NORTH),
        ((MOLE_WEST + HARBOUR_EAST) / 2, MOLE_NORTH + 0.05, HARBOUR_EAST - MOLE_WEST, 0.1),
        ((MOLE_WEST + HARBOUR_EAST) / 2, HARBOUR_SOUTH - 0.05, HARBOUR_EAST - MOLE_WEST, 0.1),
        (MOLE_WEST - 0.05, (HARBOUR_SOUTH + MOLE_NORTH) / 2, 0.1, MOLE_NORTH - HARBOUR_SOUTH),
    ]
    parts = [part("Box", (x, -DEPTH / 2, z), (sx, DEPTH, sz), 0) for x, z, sx, sz in walls]
    # Coping: a lighter strip on land along each wall, and a yellow line at the edge.
    coping = [
        (HARBOUR_WEST - 0.9, (HARBOUR_SOUTH + HARBOUR_NORTH) / 2, 1.8, HARBOUR_NORTH - HARBOUR_SOUTH),
        ((HARBOUR_WEST + HARBOUR_EAST) / 2 - 0.9, HARBOUR_NORTH + 0.9, HARBOUR_EAST - HARBOUR_WEST + 1.8, 1.8),
        (HARBOUR_EAST + 0.9, mid_z + 0.9, 1.8, HARBOUR_NORTH - MOLE_NORTH + 1.8),
    ]
    parts += [part("Plane", (x, 0.03, z), (sx, 1, sz), 1) for x, z, sx, sz in coping]
    edges = [
        (HARBOUR_WEST - 0.15, (HARBOUR_SOUTH + HARBOUR_NORTH) / 2, 0.3, HARBOUR_NORTH - HARBOUR_SOUTH),
        ((HARBOUR_WEST + HARBOUR_EAST) / 2, HARBOUR_NORTH + 0.15, HARBOUR_EAST - HARBOUR_WEST, 0.3),
        (HARBOUR_EAST + 0.15, mid_z, 0.3, HARBOUR_NORTH - MOLE_NORTH),
        ((MOLE_WEST + HARBOUR_EAST) / 2, MOLE_NORTH - 0.15, HARBOUR_EAST - MOLE_WEST, 0.3),
        ((MOLE_WEST + HARBOUR_EAST) / 2, HARBOUR_SOUTH + 0.15, HARBOUR_EAST - MOLE_WEST, 0.3),
    ]
    parts += [part("Plane", (x, 0.05, z), (sx, 1, sz), 2) for x, z, sx, sz in edges]
    # The mole's top, and black tyre fenders hung on the walls the boats lie against.
    parts.append(part("Plane", ((MOLE_WEST + HARBOUR_EAST) / 2, 0.03, (HARBOUR_SOUTH + MOLE_NORTH) / 2),
                      (HARBOUR_EAST - MOLE_WEST, 1, MOLE_NORTH - HARBOUR_SOUTH - 0.6), 1))
    x = HARBOUR_WEST + 6
    while x < HARBOUR_EAST - 2:
        parts.append(part("Cylinder", (x, -0.6, HARBOUR_NORTH - 0.25), (0.7, 0.35, 0.7), 3, rot=(90, 0, 0)))
        x += 7
    x = MOLE_WEST + 5
    while x < HARBOUR_EAST - 2:
        parts.append(part("Cylinder", (x, -0.6, MOLE_NORTH + 0.25), (0.7, 0.35, 0.7), 3, rot=(90, 0, 0)))
        x += 8
    return obj("QuayWalls", components=[mesh(parts, [QUAY, QUAY_TOP, QUAY_EDGE, FENDER])])


def _bollards():
    spots = [(x, HARBOUR_NORTH + 0.8) for x in range(-38, 40, 10)]
    spots += [(x, (HARBOUR_SOUTH + MOLE_NORTH) / 2) for x in range(-10, 40, 12)]
    spots += [(HARBOUR_WEST - 0.8, z) for z in (56, 66)]
    parts = []
    for x, z in spots:
        parts += [part("Cylinder", (x, 0.3, z), (0.36, 0.6, 0.36), 0), part("Cylinder", (x, 0.62, z), (0.5, 0.08, 0.5), 0)]
    return obj("Bollards", components=[mesh(parts, [FENDER])])


def _harbour_light():
    """A red and white light tower on the mole's head: the mark of the harbour mouth."""
    x, z = MOLE_WEST + 1.6, (HARBOUR_SOUTH + MOLE_NORTH) / 2
    return obj("HarbourLight", pos=(x, 0, z), components=[
        mesh([part("Cylinder", (0, 0.3, 0), (2.2, 0.6, 2.2), 0),
              part("Cylinder", (0, 1.7, 0), (1.3, 2.2, 1.3), 1),
              part("Cylinder", (0, 3.6, 0), (1.15, 1.6, 1.15), 0),
              part("Cylinder", (0, 5.0, 0), (1.2, 1.2, 1.2), 2),
              part("Cylinder", (0, 5.75, 0), (1.5, 0.3, 1.5), 1)], [WHITE, RED, LAMP]),
        box_collider((1.6, 6.0, 1.6), center=(0, 3.0, 0)),
    ])


def _water():
    """The basin's surface (level with the river's) and the trigger below it."""
    mouth_w = MOLE_WEST - HARBOUR_WEST
    wide = HARBOUR_EAST - HARBOUR_WEST
    inner = HARBOUR_NORTH - MOLE_NORTH
    cx = (HARBOUR_WEST + HARBOUR_EAST) / 2
    cz = (HARBOUR_SOUTH + HARBOUR_NORTH) / 2
    return obj("Water", pos=(cx, WATERLINE - 1.5, cz),
               comment="Anything tagged Player or LevelFailTrigger that falls in fails the level.",
               components=[
                   box_collider((wide, 3, HARBOUR_NORTH - HARBOUR_SOUTH), trigger=True),
                   comp("Water_TriggreScript", Gameplay_Script_handler="GameController",
                        reason="You drove into the harbour", surface="./Surface"),
               ],
               children=[obj("Surface", pos=(0, 1.5, 0), components=[mesh([
                   part("Plane", (0, 0, (MOLE_NORTH + HARBOUR_NORTH) / 2 - cz), (wide, 1, inner)),
                   part("Plane", (HARBOUR_WEST + mouth_w / 2 - cx, 0, (HARBOUR_SOUTH + MOLE_NORTH) / 2 - cz),
                        (mouth_w, 1, MOLE_NORTH - HARBOUR_SOUTH)),
               ], [{"name": "Water", "color": WATER, "water": True}])])])


def _bed():
    cx = (HARBOUR_WEST + HARBOUR_EAST) / 2
    cz = (HARBOUR_SOUTH + HARBOUR_NORTH) / 2
    size = (HARBOUR_EAST - HARBOUR_WEST, 2, HARBOUR_NORTH - HARBOUR_SOUTH)
    return obj("Bed", pos=(cx, -DEPTH - 1, cz), tag="Terren", components=[
        box_collider(size),
        mesh([part("Plane", (0, 1.05, 0), (size[0], 1, size[2]))], [SAND]),
    ])


def _dock():
    """The pier along the east quay where the ship lands its prisoners, and the apron behind it."""
    x0, z0, x1, z1 = APRON
    dz = DOCK[1]
    pier_x = HARBOUR_EAST - 1.2
    pier = obj("Pier", pos=(pier_x, 0, dz), components=[
        mesh([part("Box", (0, -0.25, 0), (2.4, 0.3, 14), 0)]
             + [part("Cylinder", (-1.0, -1.6, z), (0.35, 3, 0.35), 1) for z in (-6.5, 0, 6.5)]
             + [part("Cylinder", (0.6, 0.1, z), (0.3, 0.5, 0.3), 2) for z in (-4, 4)], [WOOD, WOOD_DARK, FENDER]),
        # Level with the deck and deep enough for the ship's keel to meet it.
        box_collider((2.4, 2.2, 14), center=(0, -1.2, 0)),
    ])
    apron = obj("Apron", components=[mesh([
        part("Plane", ((x0 + x1) / 2, 0.03, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0), 0),
        # The lane out to Harbour Avenue, marked as the yards' lanes are.
        part("Plane", ((DOCK_TRUCK[0] + x1) / 2, 0.06, DOCK_TRUCK[1] + 3.5), (x1 - DOCK_TRUCK[0], 1, 0.3), 1),
        part("Plane", ((DOCK_TRUCK[0] + x1) / 2, 0.06, DOCK_TRUCK[1] - 3.5), (x1 - DOCK_TRUCK[0], 1, 0.3), 1),
    ], [QUAY_TOP, QUAY_EDGE])])
    shed = obj("DockShed", pos=(x1 - 10, 0, z1 - 2.2), components=[
        mesh([part("Box", (0, 1.6, 0), (8, 3.2, 3.6), 0), part("Box", (0, 3.3, 0), (8.6, 0.2, 4.2), 1),
              part("Box", (0, 1.2, -1.82), (2.4, 2.4, 0.05), 1)], [[0.62, 0.58, 0.5], [0.35, 0.3, 0.25]]),
        box_collider((8, 3.2, 3.6), center=(0, 1.6, 0)),
    ])
    crates = obj("Crates", pos=(x0 + 4, 0, z1 - 2.5), components=[
        mesh([part("Box", (0, 0.6, 0), (1.2, 1.2, 1.2)), part("Box", (1.4, 0.6, 0.1), (1.2, 1.2, 1.2)),
              part("Box", (0.7, 1.8, 0.05), (1.2, 1.2, 1.2))], [WOOD]),
        box_collider((2.6, 2.4, 1.3), center=(0.7, 1.2, 0)),
    ])
    return obj("Dock", children=[pier, apron, shed, crates])


def basin():
    """The harbour: water, bed, quay walls, the mole's light, bollards and the dock."""
    # A point over the basin's water, for playtests that drive into the harbour.
    fail_point = obj("FailPoint", pos=(-20, 1.5, (MOLE_NORTH + HARBOUR_NORTH) / 2))
    return obj("Harbour", comment="The basin behind the mole; its mouth opens on the river at the west end.",
               children=[_water(), _bed(), _quay_walls(), _bollards(), _harbour_light(), _dock(), fail_point])


def quay_rails(rail):
    """Rails along the quays a vehicle can reach (the west, the north and the east quay with the
    mole's root), 0.4 m back from the edge, meeting the river's bank rails at the corners."""
    back = 0.4
    w, e, n = HARBOUR_WEST - back, HARBOUR_EAST + back, HARBOUR_NORTH + back
    south = HARBOUR_SOUTH + 0.5
    return [rail("QuayWest", w, south, w, n), rail("QuayNorth", w, n, e, n), rail("QuayEast", e, south, e, n)]


def clear_grounds(root):
    """Drops the trees and decorations of `root`'s children that would stand in the harbour."""
    def keep(o):
        p = o.get("position", [0, 0, 0])
        return not in_harbour_grounds(p[0], p[2])
    root["children"] = [c for c in root.get("children", []) if keep(c)]
    return root
