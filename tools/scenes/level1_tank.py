"""Transport levels 6 and 10, the tank levels, with their vehicles: the tank, the tank transporter
(and its static look-alike), the army truck, and the paint of the truck models.

Level 6: the tank drives from the army base to the truck depot, where the tank transporter waits;
after the loading pause the transporter carries the tank over the West Bridge and along North Road,
through the tunnel, to the forward base at its east end (the way the map's route shows: as short as
the way over the East Bridge, and the one the road graph plans).

Level 10: the army truck drives from the base to the river quay behind the town, where the tank
transporter stands; the ship takes over on the river there and sails east to the jetty by the East
Bridge, where the prisoners walk ashore.

Neither level has an opening fly-over: the vehicle is in place when the level starts. The level
lists and routes join those of level1_levels (ROUTES, TIME_LIMITS, STAGE_TEXTS, TITLES).
"""

from level1_levels import (ROUTES, STAGE_TEXTS, TIME_LIMITS, TITLES, architecture, closing_walkers,
                           level_object, parking, spawn)
from level1_map import (BASE_SPAWN, BLACK, CONCRETE, CONCRETE_DARK, DEPOT_STOP, DEPOT_TRUCK, GLASS, OLIVE,
                        OLIVE_DARK, STEEL, TYRE, WHITE)
from level1_air_sea import SHIP, SHIP_CONTROLS, WATERLINE
from level1_vehicles import BODY_FRICTION, guide_arrow, intro_camera, placeholder, wheel
from scenelib import box_collider, comp, image, mesh, obj, part, rect, text

FORWARD_BASE = (118.0, 100.0)
QUAY_STOP = (0.0, 16.0)
SHIP_SPAWN = (-6.0, 40.0)
JETTY_STOP = (50.0, 41.0)

ROUTES[6] = [[BASE_SPAWN, (0, -110), (-130, -110), DEPOT_STOP],
             [DEPOT_TRUCK, (-112, -20), (-60, -20), (-60, 100), FORWARD_BASE]]
ROUTES[10] = [[BASE_SPAWN, (0, -20), QUAY_STOP],
              [SHIP_SPAWN, JETTY_STOP]]
TIME_LIMITS[6] = 240
TIME_LIMITS[10] = 100
STAGE_TEXTS[6] = ("The tank is on the transporter. Drive the transporter over the West Bridge and east through the "
                  "tunnel to the forward base!")
STAGE_TEXTS[10] = "The ship is ready at the quay. Sail the prisoners east to the jetty on the north bank!"
TITLES[6] = ("Heavy Load", "Tank to the depot, tank transporter to the forward base")
TITLES[10] = ("River Escort", "Army truck to the quay, ship to the jetty")

# --- Paint -------------------------------------------------------------------------------------

SAND = [0.66, 0.58, 0.40]
SAND_DARK = [0.52, 0.45, 0.30]
FOREST = [0.18, 0.26, 0.16]
FOREST_DARK = [0.12, 0.17, 0.11]
GREY = [0.42, 0.44, 0.44]
GREY_DARK = [0.30, 0.31, 0.32]

# The paint of the three trucks of the truck selection (0 army green, 1 desert, 2 forest), by the
# paint component and the slot of the model's material list it paints.
PAINT = [
    ("truckcolor", 0, [OLIVE, SAND, FOREST]),
    ("front_BodyColorChange", 1, [OLIVE_DARK, SAND_DARK, GREY]),
    ("BackColorchange", 3, [[0.42, 0.46, 0.30], [0.74, 0.66, 0.48], FOREST_DARK]),
    ("SideBarColorChange", 4, [[0.95, 0.78, 0.10], [0.60, 0.20, 0.12], WHITE]),
    ("BackColor", 6, [OLIVE_DARK, SAND_DARK, GREY_DARK]),
]


def paint_components():
    return [comp(name, colors=[{"name": "%sTruck%d" % (name, i), "color": c} for i, c in enumerate(colors)])
            for name, _, colors in PAINT]


def painted_materials():
    """Slots: 0 body, 1 cab, 2 glass, 3 load bed, 4 side bars, 5 lamps, 6 back, 7 steel, 8 tyres."""
    return [OLIVE, OLIVE_DARK, GLASS, [0.42, 0.46, 0.30], [0.95, 0.78, 0.10], [1.0, 0.95, 0.7], OLIVE_DARK,
            STEEL, TYRE]


def loading_sign(label):
    return obj("LoadingSign", active=False, comment="Shown at the loading stop.", children=[
        # Under the HUD's canvas (order 1): a briefing, an end panel or a card covers the banner.
        obj("Banner", components=[comp("Canvas", sortOrder=0)], children=[
            obj("Box", components=[rect((0.5, 0.0), (0, 150), (520, 56), pivot=(0.5, 0.0)),
                                   image([0.08, 0.08, 0.06, 0.8], corner=10, raycast=False)],
                children=[obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                                   text(label, 26, [1, 0.85, 0.2, 1])])]),
        ]),
    ])


# --- The tank ----------------------------------------------------------------------------------

def tank_parts(lift=0.0, steel=1, olive=0, dark=2, tyre=3):
    """Hull, turret, barrel and tracks of a battle tank, 3.6 m wide and 7.4 m long, facing +Z."""
    y = lift
    parts = [
        part("Box", (0, y + 0.55, 0), (2.5, 0.9, 6.6), olive),
        part("Wedge", (0, y + 0.55, 3.6), (2.5, 0.9, 0.8), olive),
        part("Box", (0, y + 1.15, -0.3), (3.3, 0.3, 6.8), dark),
        part("Box", (0, y + 1.6, -0.4), (2.2, 0.7, 2.8), olive),
        part("Box", (0, y + 2.05, -0.4), (1.8, 0.2, 2.2), dark),
        part("Cylinder", (0, y + 1.65, 2.9), (0.22, 4.0, 0.22), steel, rot=(90, 0, 0)),
        part("Cylinder", (0, y + 1.65, 1.2), (0.42, 0.6, 0.42), dark, rot=(90, 0, 0)),
        part("Cylinder", (0.55, y + 2.25, -1.0), (0.6, 0.25, 0.6), dark),
    ]
    for side in (-1, 1):
        parts.append(part("Box", (side * 1.45, y + 0.5, -0.2), (0.7, 1.0, 7.0), tyre))
        parts.append(part("Box", (side * 1.45, y + 1.02, -0.2), (0.74, 0.06, 7.1), dark))
    return parts


def road_wheels(radius):
    """The wheels seen between the tracks; they turn with the car's front-left physics wheel."""
    out = []
    for i, z in enumerate((2.4, 1.2, 0.0, -1.2, -2.4)):
        for side in (-1, 1):
            out.append(obj("RoadWheel%d%s" % (i, "L" if side < 0 else "R"), pos=(side * 1.82, -0.35, z), components=[
                mesh([part("Cylinder", (0, 0, 0), (radius * 2, 0.12, radius * 2), 0, rot=(0, 0, 90)),
                      part("Box", (0, 0, 0), (0.14, radius * 1.3, 0.16), 1)], [[0.20, 0.22, 0.14], STEEL]),
                comp("TireRotation", Wheel="../WheelFL", OnWayPoint=False),
            ]))
    return out


def tank(name):
    """The battle tank: heavy and slow, steered like a car by the car package."""
    r = 0.5
    model = obj("Model", pos=(0, -0.85, 0), components=[mesh(tank_parts(), [OLIVE, STEEL, OLIVE_DARK, TYRE])])
    children = [
        obj("Body", tag="Player", components=[box_collider((3.4, 1.6, 7.2), center=(0, 0.15, 0), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", (-1.3, -0.3, 2.3), r, 0.5, steer=True, motor=True),
        wheel("WheelFR", (1.3, -0.3, 2.3), r, 0.5, steer=True, motor=True),
        wheel("WheelRL", (-1.3, -0.3, -2.3), r, 0.5, motor=True, handbrake=True),
        wheel("WheelRR", (1.3, -0.3, -2.3), r, 0.5, motor=True, handbrake=True),
        placeholder(6),
        intro_camera((6.5, 2.4, 9.5), 212, 9, True),
        loading_sign("The tank drives onto the transporter..."),
        guide_arrow("GuideArrow", 3.8, 0.0, controller=True, arrowm=True, size=0.75),
    ] + road_wheels(0.34)
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=16000, angularDrag=1.2, centerOfMass=[0, -0.6, 0]),
        comp("CarController", motorForce=90000, reverseForce=45000, brakeForce=160000, handbrakeForce=80000,
             maxSpeed=13, maxReverseSpeed=5, maxSteerAngle=34, steerSpeed=48, suspensionDistance=0.3,
             spring=260000, damper=24000, grip=1.35, antiRoll=0.9),
        comp("VehicleTrail"),
    ], children=children)


# --- The tank transporter -----------------------------------------------------------------------

def transporter_parts(lift=0.0):
    """Cab at the front, a low trailer bed with the tank on it. Uses the painted slots."""
    y = lift
    parts = [
        part("Box", (0, y + 1.35, 6.7), (2.6, 2.4, 2.4), 0),
        part("Box", (0, y + 2.0, 7.92), (2.3, 0.9, 0.04), 2),
        part("Box", (0, y + 2.75, 6.0), (2.4, 0.5, 0.8), 1),
        part("Box", (0, y + 0.15, 0), (1.2, 0.35, 16.6), 7),
        part("Box", (0, y + 0.55, 3.4), (2.6, 0.4, 3.0), 1),
        part("Box", (0, y + 0.42, -2.4), (3.1, 0.25, 9.8), 3),
        part("Box", (-1.58, y + 0.62, -2.4), (0.06, 0.3, 9.8), 4), part("Box", (1.58, y + 0.62, -2.4), (0.06, 0.3, 9.8), 4),
        part("Wedge", (0, y + 0.5, -8.2), (3.0, 0.8, 1.8), 6, rot=(0, 180, 0)),
        part("Box", (-0.85, y + 0.6, 7.93), (0.35, 0.22, 0.04), 5), part("Box", (0.85, y + 0.6, 7.93), (0.35, 0.22, 0.04), 5),
        part("Cylinder", (-1.15, y + 2.8, 5.3), (0.18, 1.6, 0.18), 7), part("Cylinder", (1.15, y + 2.8, 5.3), (0.18, 1.6, 0.18), 7),
    ]
    # The tank chained onto the bed, in the army's own colours (it is not the truck's paint).
    for p in tank_parts(lift=y + 0.55, steel=7, olive=9, dark=10, tyre=8):
        p["position"][2] -= 2.4
        parts.append(p)
    return parts


def transporter_materials():
    return painted_materials() + [OLIVE, OLIVE_DARK]


def tank_transporter(name, offset=(0.0, 0.0, 0.0)):
    """The tank transporter, carrying the tank. `offset` moves everything off its origin (level 10
    places it at the ship's spawn point on the river, and it stands on the quay beside it)."""
    ox, oy, oz = offset
    r = 0.55

    def at(x, y, z):
        return (x + ox, y + oy, z + oz)

    model = obj("Model", pos=at(0, -1.05, 0), components=[mesh(transporter_parts(), transporter_materials())]
                + paint_components())
    children = [
        obj("Body", tag="Player", pos=at(0, 0, 0),
            components=[box_collider((3.1, 2.0, 16.8), center=(0, 0.6, -0.1), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", at(-1.1, -0.5, 6.4), r, 0.42, steer=True),
        wheel("WheelFR", at(1.1, -0.5, 6.4), r, 0.42, steer=True),
        wheel("WheelML", at(-1.2, -0.5, -3.0), r, 0.5, motor=True, handbrake=True),
        wheel("WheelMR", at(1.2, -0.5, -3.0), r, 0.5, motor=True, handbrake=True),
        placeholder(6),
        intro_camera(at(7, 3.5, 16), 205, 10, False),
        loading_sign("The tank transporter is being loaded..."),
        guide_arrow("GuideArrow", 5.4, 5.0, controller=True, smooth=True, size=0.9),
        wheel("WheelRL", at(-1.2, -0.5, -4.4), r, 0.5, motor=True, handbrake=True),
        wheel("WheelRR", at(1.2, -0.5, -4.4), r, 0.5, motor=True, handbrake=True),
    ]
    children[9]["position"] = [round(v, 3) for v in at(0, 5.4, 5.0)]
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=26000, angularDrag=0.9, centerOfMass=[ox, oy - 0.7, oz + 0.8]),
        comp("CarController", motorForce=125000, reverseForce=60000, brakeForce=230000, handbrakeForce=100000,
             maxSpeed=15, maxReverseSpeed=5, maxSteerAngle=42, steerSpeed=60, suspensionDistance=0.35,
             spring=230000, damper=21000, grip=1.25, antiRoll=0.85),
        comp("VehicleTrail"),
    ], children=children)


def dummy_transporter(name, pos, yaw):
    """A static look-alike of the tank transporter with its tank, until the drivable one takes over."""
    wheels = [part("Cylinder", (side * 1.1, 0.55, z), (1.1, 0.45, 1.1), 8, rot=(0, 0, 90))
              for z in (6.4, -3.0, -4.4) for side in (-1, 1)]
    return obj(name, pos=pos, rot=(0, yaw, 0), components=[
        mesh(transporter_parts(lift=1.15 - 0.05) + wheels, transporter_materials()),
        box_collider((3.1, 3.4, 16.8), center=(0, 1.8, 0)),
    ])


# --- The army truck ------------------------------------------------------------------------------

def army_truck(name, arrow_target=None):
    """The army cargo truck with a canvas back; painted by the truck selection."""
    r = 0.5
    model = obj("Model", pos=(0, -0.95, 0), components=[mesh([
        part("Box", (0, 1.45, 2.9), (2.4, 1.9, 1.9), 0),
        part("Box", (0, 1.85, 3.86), (2.1, 0.8, 0.04), 2),
        part("Box", (0, 0.85, 4.0), (2.3, 0.7, 0.6), 1),
        part("Box", (0, 0.55, 0), (1.1, 0.3, 7.6), 7),
        part("Box", (0, 0.95, -1.4), (2.5, 0.3, 4.8), 3),
        part("Box", (0, 2.1, -1.4), (2.4, 2.0, 4.6), 6),
        part("Box", (-1.26, 1.25, -1.4), (0.04, 0.3, 4.8), 4), part("Box", (1.26, 1.25, -1.4), (0.04, 0.3, 4.8), 4),
        part("Box", (-0.8, 0.95, 4.31), (0.32, 0.2, 0.04), 5), part("Box", (0.8, 0.95, 4.31), (0.32, 0.2, 0.04), 5),
    ], painted_materials())] + paint_components())
    children = [
        obj("Body", tag="Player", components=[box_collider((2.45, 2.2, 8.4), center=(0, 0.55, 0.2), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", (-1.0, -0.4, 2.8), r, 0.4, steer=True),
        wheel("WheelFR", (1.0, -0.4, 2.8), r, 0.4, steer=True),
        wheel("WheelRL", (-1.0, -0.4, -2.1), r, 0.45, motor=True, handbrake=True),
        wheel("WheelRR", (1.0, -0.4, -2.1), r, 0.45, motor=True, handbrake=True),
        placeholder(6),
        intro_camera((5, 2.6, 10), 205, 9, False),
        loading_sign("The prisoners are moved to the ship..."),
        guide_arrow("GuideArrow", 4.0, 1.0, controller=True, arrowm=arrow_target is None, size=0.75),
    ]
    if arrow_target:
        for c in children[9]["components"]:
            if c["type"] == "LookAtTargetController":
                c["Target"] = arrow_target
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=7000, angularDrag=0.8, centerOfMass=[0, -0.5, 0.4]),
        comp("CarController", motorForce=42000, reverseForce=20000, brakeForce=70000, handbrakeForce=35000,
             maxSpeed=19, maxReverseSpeed=6, maxSteerAngle=36, steerSpeed=50, suspensionDistance=0.35,
             spring=90000, damper=9000, grip=1.3, antiRoll=0.8),
        comp("VehicleTrail"),
    ], children=children)


# --- The levels --------------------------------------------------------------------------------

def level6():
    me = "TransportLevels/Level6/"
    dx, dz = DEPOT_STOP
    tx, tz = DEPOT_TRUCK
    fx, fz = FORWARD_BASE
    arch = architecture(6, vehicles={3: me + "Tank", 4: me + "TankTransporter"}, truckspawn="TankSpawn",
                        trailerspawn="TransporterSpawn", parkings=["LoadingPoint", "ForwardBase"],
                        arrow=me + "Tank/GuideArrow", heli_arrow=me + "TankTransporter/GuideArrow",
                        dummy_truck_path="./DummyTruck")
    return level_object(6, arch, [
        tank("Tank"),
        tank_transporter("TankTransporter"),
        dummy_transporter("DummyTruck", (tx, 0, tz), 0),
        obj("Spawns", children=[spawn("TankSpawn", BASE_SPAWN[0], BASE_SPAWN[1], 0),
                                spawn("TransporterSpawn", tx, tz, 0)]),
        obj("Parkings", children=[
            parking("LoadingPoint", dx, dz, 0, 8, 12, last=False, active=False),
            parking("ForwardBase", fx, fz, 90, 10, 20, last=True, active=False),
        ]),
        forward_base(fx, fz),
    ])


def forward_base(x, z):
    """Sandbags and a flag where the tank is delivered."""
    return obj("ForwardBaseCamp", pos=(x, 0, z + 12), components=[mesh([
        part("Box", (-8, 0.5, 0), (6, 1.0, 1.0), 0), part("Box", (8, 0.5, 0), (6, 1.0, 1.0), 0),
        part("Cylinder", (0, 3.5, 2), (0.15, 7, 0.15), 1), part("Box", (0.9, 6.3, 2), (1.8, 1.0, 0.05), 2),
    ], [[0.66, 0.58, 0.40], STEEL, OLIVE])])


def quay():
    """A concrete quay on the river's south bank behind the town, for level 10."""
    x, z = QUAY_STOP
    return obj("Quay", components=[mesh([
        part("Plane", (x - 8, 0.03, 19), (40, 1, 22), 0),
        part("Box", (x - 8, -1.2, 29.6), (40, 2.4, 0.8), 1),
        part("Box", (x + 10, 0.4, 29.0), (0.5, 0.8, 0.5), 2), part("Box", (x - 26, 0.4, 29.0), (0.5, 0.8, 0.5), 2),
    ], [CONCRETE, CONCRETE_DARK, BLACK])])


def jetty():
    x, z = JETTY_STOP
    return obj("Jetty", pos=(x, 0, 53.5), components=[mesh([
        part("Box", (0, -0.2, 0), (10, 0.4, 6), 0),
        part("Cylinder", (-4.5, -1.5, -2.6), (0.4, 3, 0.4), 1), part("Cylinder", (4.5, -1.5, -2.6), (0.4, 3, 0.4), 1),
    ], [[0.45, 0.30, 0.18], [0.30, 0.20, 0.12]])])


SHIP_Y = WATERLINE


def level10():
    me = "TransportLevels/Level10/"
    qx, qz = QUAY_STOP
    sx, sz = SHIP_SPAWN
    jx, jz = JETTY_STOP
    # The transporter stands on the quay: from the ship's spawn (facing east) 22 m to the south,
    # 12 m back to the west.
    transporter = tank_transporter("TankTransporter", offset=(22.0, 1.2 - SHIP_Y, -12.0))
    vehicles = {0: me + "ArmyTruck", 4: me + "TankTransporter", 5: SHIP}
    # The ship's guide arrow is the level's Arrowm (it has one); the truck's own arrow is aimed at
    # the quay in the scene, and the ship's arrow turns to the jetty when the quay is done.
    arch = architecture(10, vehicles=vehicles, truckspawn="TruckSpawn", trailerspawn="ShipSpawn",
                        parkings=["Quay", "Jetty"], arrow=SHIP + "/GuideArrow",
                        heli_arrow=SHIP + "/GuideArrow", dummy_truck_path="./DummyTruck",
                        criminals="./Delivered")
    arch.update(Truck=me + "ArmyTruck", submarineControls=SHIP_CONTROLS, shipCamera=SHIP + "/ShipCameraRig",
                submarine=SHIP + "/Radar", shipGP_Buttons=["HUD/gp_2/CameraButton"])
    truck = army_truck("ArmyTruck", arrow_target="TransportLevels/Level10/Parkings/Quay")
    jetty_stop = parking("Jetty", jx, jz, 90, 12, 10, last=True, active=False)
    # The ship floats with its collider about the waterline: the zone reaches down to the water.
    jetty_stop["position"] = [jx, 0.0, jz]
    jetty_stop["tag"] = "RadarTarget"
    for c in jetty_stop["components"]:
        if c["type"] == "BoxCollider":
            c["size"] = [16, 5, 12]
    jetty_stop["children"][0]["position"] = [0, -0.9, 0]
    return level_object(10, arch, [
        truck,
        transporter,
        dummy_transporter("DummyTruck", (sx - 12, 0, sz - 22), 90),
        obj("Spawns", children=[spawn("TruckSpawn", BASE_SPAWN[0], BASE_SPAWN[1], 0),
                                obj("ShipSpawn", pos=(sx, SHIP_Y, sz), rot=(0, 90, 0))]),
        obj("Parkings", children=[
            parking("Quay", qx, qz, 0, 8, 12, last=False, active=False),
            jetty_stop,
        ]),
        quay(), jetty(),
        closing_walkers(jx - 2, 55),
    ])


def without_flyover(level):
    """Levels 6 and 10 open on their vehicle: no fly-over camera (nothing would ever switch it
    off), and the route's cones are out from the start."""
    kids = []
    for c in level["children"]:
        if c["name"] == "CutScene":
            kids.append({"name": "CutScene", "active": False, "comment": "No opening fly-over in this level."})
        elif c["name"] == "SceneStart":
            c.pop("active", None)
            kids.append(c)
        else:
            kids.append(c)
    level["children"] = kids
    return level


def tank_levels(levels_root):
    """Puts levels 6 and 10 in the place of their placeholders."""
    made = {"Level6": without_flyover(level6()), "Level10": without_flyover(level10())}
    levels_root["children"] = [made.get(c["name"], c) for c in levels_root["children"]]
    return levels_root
