"""The transport levels of the gameplay scene: one inactive level object per level, each with its
LevelsArchitecture, spawn points, opening fly-over, parking targets, walkers and level-only
scenery. Levels 3, 4 and 9 come from level1_air_sea; 6 and 10 are empty objects until their content is made.

ROUTES lists each level's drive, one leg per vehicle stage, from the spawn point to each parking
target in mission order; the fly-over and tools/scenes/drive_level.py follow them.
"""

import math

from level1_map import (BLACK, CONCRETE_DARK, DEPOT_STOP, DEPOT_TRUCK, HARBOUR_STOP,
                        HELIPAD_STOP, JAIL_STOP, ORANGE, PRISON_STOP, STEEL, SUPPLY_STOP, WHITE,
                        BRIDGE_NORTH_STOP, BASE_SPAWN)
from level1_vehicles import bus, dummy_truck, jeep, trailer_truck, walker
from scenelib import box_collider, comp, image, mesh, obj, part, rect, text, yaw_towards

HUD = "HUD"
BAR = "HUD/ParkingBar"
CUTSCENE_SECONDS = 6.0
SHARED_BUS = "Vehicles/ArmyBus"

PARKING_YELLOW = {"name": "ParkingZone", "color": [1.0, 0.85, 0.1, 0.45], "unlit": True}
BEACON = {"name": "Beacon", "color": [1.0, 0.85, 0.1, 0.35], "unlit": True}
CHECKPOINT_GREEN = {"name": "CheckpointGate", "color": [0.2, 0.9, 0.35, 0.9], "unlit": True}

# Each level: its vehicle stages, each a list of (x, z) points ending at a parking target.
ROUTES = {
    1: [[BASE_SPAWN, (0, -110), (130, -110), PRISON_STOP],
        [PRISON_STOP, (130, -20), (-60, -20), JAIL_STOP]],
    2: [[BASE_SPAWN, (0, -20), SUPPLY_STOP],
        [SUPPLY_STOP, (80, -20), HELIPAD_STOP]],
    5: [[BASE_SPAWN, (0, -110), (-130, -110), DEPOT_STOP],
        [DEPOT_TRUCK, (-112, -20), (-60, -20), JAIL_STOP]],
    7: [[(125, 100), (80, 100), HARBOUR_STOP],
        [HARBOUR_STOP, (80, -20), (-60, -20), JAIL_STOP]],
    8: [[(-122, -20), (-60, -20), BRIDGE_NORTH_STOP],
        [BRIDGE_NORTH_STOP, (-60, 100), (80, 100), HELIPAD_STOP]],
}

# Seconds on the clock: the opening (fly-over, 3 s, reading the briefing) counts too.
TIME_LIMITS = {1: 200, 2: 120, 5: 180, 7: 150, 8: 140}

STAGE_TEXTS = {
    1: "Prisoners are on board. Drive the bus to the Central Jail across the East Bridge!",
    2: "Supplies are loaded. Drive the jeep to the helicopter at the helipad!",
    5: "The trailer truck is ready. Take the prisoner container to the Central Jail!",
    7: "Prisoners are on board. Drive the bus across the West Bridge to the Central Jail!",
    8: "Bridge checkpoint cleared. Take the jeep through the tunnel to the helipad!",
}

# The line under each level's opening briefing (OpeningOrders): the mission's own text does not
# always say what the player drives first and where to (level 10's speaks of the tank). The
# helicopter levels have none: their pickup counts before the opening briefing shows, and the
# stage text that follows it says where to fly.
OPENING_ORDERS = {
    1: "Drive the bus to the prison camp on East Avenue.",
    2: "Drive the jeep to the supply yard in town.",
    4: "Sail the ship into the harbour, to the dock.",
    5: "Drive the jeep to the truck depot on West Avenue.",
    6: "Drive the tank to the truck depot on West Avenue.",
    7: "Drive the bus to the stop south of the East Bridge.",
    8: "Drive the jeep through the green gates to the stop.",
    10: "Drive the army truck to the quay behind the town.",
}
BRIEFING_ORDERS_LINE = "HUD/ObjectivePanel/MessageBox/Orders"

TITLES = {
    1: ("Prison Transfer", "Army bus - base to the Central Jail"),
    2: ("Airlift", "Army jeep - base to the helipad"),
    5: ("High Profile", "Jeep to the depot, trailer truck to the jail"),
    7: ("River Crossing", "Army bus - over both bridges"),
    8: ("Checkpoint Run", "Army jeep - bridge checkpoints to the helipad"),
}


def route_length(points):
    return sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))


def heading(points, i):
    """Yaw of the road from points[i] to points[i + 1]."""
    (x0, z0), (x1, z1) = points[i], points[i + 1]
    return yaw_towards(x1 - x0, z1 - z0)


# --- Parts of a level ------------------------------------------------------------------------

def parking(name, x, z, yaw, width, length, last, active, walkers=None):
    """A parking target: the vehicle stays inside until the HUD bar is full."""
    marker = obj("Marker", pos=(0, -0.88, 0), components=[mesh([
        part("Plane", (0, 0, 0), (width, 1, length), 0),
        part("Box", (-width / 2, 0.05, 0), (0.25, 0.1, length), 1), part("Box", (width / 2, 0.05, 0), (0.25, 0.1, length), 1),
        part("Box", (0, 0.05, -length / 2), (width, 0.1, 0.25), 1), part("Box", (0, 0.05, length / 2), (width, 0.1, 0.25), 1),
        part("Cylinder", (-width / 2, 0.6, length / 2), (0.25, 1.2, 0.25), 2),
        part("Cylinder", (width / 2, 0.6, length / 2), (0.25, 1.2, 0.25), 2),
        part("Cylinder", (-width / 2, 0.6, -length / 2), (0.25, 1.2, 0.25), 2),
        part("Cylinder", (width / 2, 0.6, -length / 2), (0.25, 1.2, 0.25), 2),
        part("Cylinder", (0, 12, 0), (1.6, 24, 1.6), 3),
    ], [PARKING_YELLOW, {"name": "ZoneEdge", "color": [1, 0.85, 0.1], "unlit": True}, WHITE, BEACON])])
    fields = dict(last=last, ParkingBar=BAR, speed=0.01)
    if walkers:
        fields.update(criminal=True, criminals=walkers)
    return obj(name, pos=(x, 1.0, z), rot=(0, yaw, 0), active=active,
               comment="Final parking." if last else "Intermediate parking.",
               components=[box_collider((width, 3.0, length), center=(0, 0.5, 0), trigger=True),
                           comp("Parking", **fields)],
               children=[marker])


def spawn(name, x, z, yaw):
    return obj(name, pos=(x, 1.2, z), rot=(0, yaw, 0))


def flyover(number, points):
    """The opening cut-scene: a camera sweeping over the whole route, with the level's title."""
    path = [[x, 38.0, z] for x, z in points]
    speed = route_length(points) / CUTSCENE_SECONDS
    start = points[0]
    back = heading(points, 0) + 180
    sx = start[0] + 30 * math.sin(math.radians(back))
    sz = start[1] + 30 * math.cos(math.radians(back))
    title, subtitle = TITLES[number]
    caption = obj("Caption", components=[comp("Canvas", sortOrder=4)], children=[
        obj("BarTop", components=[rect((0, 0), anchor_max=(1, 0), size=(0, 70), pivot=(0.5, 0)), image([0, 0, 0, 0.85])]),
        obj("BarBottom", components=[rect((0, 1), anchor_max=(1, 1), size=(0, 70), pivot=(0.5, 1)), image([0, 0, 0, 0.85])]),
        obj("Title", components=[rect((0.5, 1), (0, -150), (900, 60), pivot=(0.5, 1)),
                                 text("LEVEL %d - %s" % (number, title.upper()), 44, [1, 0.85, 0.2, 1], bold=True)]),
        obj("Subtitle", components=[rect((0.5, 1), (0, -110), (900, 36), pivot=(0.5, 1)),
                                    text(subtitle, 26, [1, 1, 1, 0.95])]),
    ])
    return obj("CutScene", children=[
        obj("Flyover", pos=(sx, 44, sz), components=[comp("PathFollower", points=path, speed=speed)], children=[
            obj("Camera", rot=(32, 0, 0), components=[comp("Camera", fieldOfView=58, depth=5), comp("AudioListener")]),
        ]),
        caption,
    ])


def route_cones(points):
    """Cones on the outer corner of every turn of the route, shown once the fly-over ends."""
    parts = []
    for i in range(1, len(points) - 1):
        a, b, c = points[i - 1], points[i], points[i + 1]
        din = ((b[0] - a[0]), (b[1] - a[1]))
        dout = ((c[0] - b[0]), (c[1] - b[1]))
        ni = math.hypot(*din) or 1
        no = math.hypot(*dout) or 1
        din = (din[0] / ni, din[1] / ni)
        dout = (dout[0] / no, dout[1] / no)
        if abs(din[0] * dout[1] - din[1] * dout[0]) < 0.5:
            continue
        # The outer corner lies ahead along the way in and behind along the way out.
        cx = b[0] + din[0] * 7.5 - dout[0] * 7.5
        cz = b[1] + din[1] * 7.5 - dout[1] * 7.5
        for k in range(-2, 3):
            px = cx + dout[0] * k * 2.2
            pz = cz + dout[1] * k * 2.2
            parts.append(part("Cylinder", (px, 0.6, pz), (0.7, 1.2, 0.7), 0))
            parts.append(part("Cylinder", (px, 0.7, pz), (0.74, 0.2, 0.74), 1))
    return obj("RouteCones", components=[mesh(parts, [ORANGE, WHITE])]) if parts else None


def scene_start(points_all):
    cones = [route_cones(leg) for leg in points_all]
    return obj("SceneStart", active=False, comment="Route markers, shown when the fly-over ends.",
               children=[c for c in cones if c])


def closing_walkers(base_x, base_z):
    """The prisoners who leave the bus at the jail and walk in through its gate."""
    return obj("Delivered", active=False, children=[
        walker("Walker0", (base_x, 0, base_z - 2.2), 0, to_stand=True, animator_on=True, trigger=False),
        walker("Walker1", (base_x + 0.9, 0, base_z + 1.2), 0, to_stand=True, animator_on=True, trigger=False),
    ])


def waiting_prisoners(xs, zs, yaw):
    return obj("Prisoners", active=False, comment="Wait at the bus stop; walk to the bus when it has parked.",
               children=[walker("Prisoner%d" % i, (x, 0, z), yaw, to_stand=False, animator_on=False)
                         for i, (x, z) in enumerate(zip(xs, zs))])


def architecture(number, *, vehicles, truckspawn, trailerspawn, parkings, arrow, heli_arrow,
                 criminals=None, criminals_2=None, dummy_truck_path=None):
    vlist = [None] * 7
    for index, path in vehicles.items():
        vlist[index] = path
    return comp(
        "LevelsArchitecture",
        timerval=float(TIME_LIMITS[number]),
        DummyTruck=dummy_truck_path,
        vehicle=vlist,
        Zevcontrol="HUD/Zevcontrol",
        HeliArrow=heli_arrow,
        GamePlayScript="GameController",
        GpButtons=["HUD/gp_2/CameraButton", "HUD/gp_2/ResetButton", "HUD/gp_4/HornButton"],
        RcMainCam="RcMainCam",
        Total_Parkings=len(parkings),
        ParkingObjects=["./Parkings/" + p for p in parkings],
        Counter=1,
        middleparking=STAGE_TEXTS[number],
        truckspawn="./Spawns/" + truckspawn,
        trailertruckspawn="./Spawns/" + trailerspawn,
        arrow=arrow,
        resetButton="HUD/gp_2/ResetButton",
        SceneStart="./SceneStart",
        cutScene="./CutScene",
        cutSceneDelay=CUTSCENE_SECONDS,
        submarineControls="./NoShipControls",
        criminals=criminals,
        criminals_2=criminals_2,
        TotalNoEnemies=0,
        RemainingNoEnemies=0,
    )


def level_object(number, arch, children):
    legs = ROUTES[number]
    allpoints = [p for leg in legs for p in leg]
    return obj("Level%d" % number, active=False, components=[arch], children=[
        flyover(number, allpoints),
        scene_start(legs),
        obj("NoShipControls", active=False, comment="This level has no ship: the car controls stay in use."),
    ] + children)


# --- The levels ------------------------------------------------------------------------------

def level1():
    px, pz = PRISON_STOP
    jx, jz = JAIL_STOP
    prisoners = waiting_prisoners([px + 7.5] * 4, [pz - 6, pz - 3, pz, pz + 3], 270)
    arch = architecture(1, vehicles={6: SHARED_BUS}, truckspawn="BusSpawn", trailerspawn="BusSpawn",
                        parkings=["PrisonStop", "JailStop"],
                        arrow=SHARED_BUS + "/GuideArrow", heli_arrow=SHARED_BUS + "/GuideArrow",
                        criminals="./Delivered", criminals_2="./Prisoners")
    return level_object(1, arch, [
        obj("Spawns", children=[spawn("BusSpawn", BASE_SPAWN[0], BASE_SPAWN[1], 0)]),
        obj("Parkings", children=[
            parking("PrisonStop", px, pz, 0, 8, 14, last=False, active=True,
                    walkers=["../../Prisoners/Prisoner%d" % i for i in range(4)]),
            parking("JailStop", jx, jz, 0, 8, 14, last=True, active=False),
        ]),
        prisoners,
        closing_walkers(jx + 4.3, jz),
    ])


def level7():
    hx, hz = HARBOUR_STOP
    jx, jz = JAIL_STOP
    prisoners = waiting_prisoners([hx - 7.5] * 4, [hz + 6, hz + 3, hz, hz - 3], 90)
    arch = architecture(7, vehicles={6: SHARED_BUS}, truckspawn="BusSpawn", trailerspawn="BusSpawn",
                        parkings=["HarbourStop", "JailStop"],
                        arrow=SHARED_BUS + "/GuideArrow", heli_arrow=SHARED_BUS + "/GuideArrow",
                        criminals="./Delivered", criminals_2="./Prisoners")
    return level_object(7, arch, [
        obj("Spawns", children=[spawn("BusSpawn", 125, 100, 270)]),
        obj("Parkings", children=[
            parking("HarbourStop", hx, hz, 180, 8, 14, last=False, active=True,
                    walkers=["../../Prisoners/Prisoner%d" % i for i in range(4)]),
            parking("JailStop", jx, jz, 0, 8, 14, last=True, active=False),
        ]),
        prisoners,
        closing_walkers(jx + 4.3, jz),
        obj("BusStopSign", pos=(hx - 9, 0, hz + 8), components=[mesh([
            part("Cylinder", (0, 1.5, 0), (0.12, 3, 0.12), 0), part("Box", (0, 3.0, 0), (0.1, 0.7, 0.7), 1),
        ], [STEEL, [0.95, 0.78, 0.1]])]),
    ])


def level2():
    sx, sz = SUPPLY_STOP
    hx, hz = HELIPAD_STOP
    me = "TransportLevels/Level2/ArmyJeep"
    arch = architecture(2, vehicles={1: me}, truckspawn="JeepSpawn", trailerspawn="JeepSpawn",
                        parkings=["SupplyStop", "HelipadStop"], arrow=me + "/GuideArrow", heli_arrow=me + "/GuideArrow")
    return level_object(2, arch, [
        jeep("ArmyJeep"),
        obj("Spawns", children=[spawn("JeepSpawn", BASE_SPAWN[0], BASE_SPAWN[1], 0)]),
        obj("Parkings", children=[
            parking("SupplyStop", sx, sz, 90, 7, 10, last=False, active=False),
            parking("HelipadStop", hx, hz, 0, 10, 10, last=True, active=False),
        ]),
    ])


def checkpoint_gate():
    """A gate to drive through: green posts banded white and a white diamond under the middle of
    its bar, so that it stands out from the grass and the scenery by its pattern and shape, not
    only by its colour."""
    parts = [part("Box", (-5.6, 2.5, 0), (0.5, 5, 0.5), 0), part("Box", (5.6, 2.5, 0), (0.5, 5, 0.5), 0),
             part("Box", (0, 5.2, 0), (11.7, 0.6, 0.5), 0), part("Box", (0, 5.2, 0), (11.8, 0.2, 0.2), 1)]
    for x in (-5.6, 5.6):
        parts += [part("Box", (x, y, 0), (0.56, 0.5, 0.56), 1) for y in (0.75, 2.0, 3.25, 4.5)]
    parts.append(part("Box", (0, 4.15, 0), (1.1, 1.1, 0.3), 1, rot=(0, 0, 45)))
    return parts


def level8():
    bx, bz = BRIDGE_NORTH_STOP
    hx, hz = HELIPAD_STOP
    me = "TransportLevels/Level8/ArmyJeep"
    arch = architecture(8, vehicles={1: me}, truckspawn="JeepSpawn", trailerspawn="JeepSpawn",
                        parkings=["BridgeStop", "HelipadStop"], arrow=me + "/GuideArrow", heli_arrow=me + "/GuideArrow")
    gates = []
    for i, (x, z, yaw) in enumerate(((-92, -20, 90), (-60, 2, 0), (-60, 40, 0))):
        gates.append(obj("Checkpoint%d" % (i + 1), pos=(x, 1.0, z), rot=(0, yaw, 0), components=[
            box_collider((10, 4, 3), center=(0, 1, 0), trigger=True), comp("Checkpoint"),
        ], children=[obj("Gate", pos=(0, -1.0, 0), components=[mesh(checkpoint_gate(), [CHECKPOINT_GREEN, WHITE])])]))
    chain = obj("CheckpointChain", comment="Green gates to pass on the way to the bridge.", components=[
        comp("CheckpointController", CheckpointsList=["./Checkpoint%d" % (i + 1) for i in range(3)],
             Arrow=me + "/CheckpointArrow", Guide=me + "/GuideArrow"),
    ], children=gates)
    return level_object(8, arch, [
        jeep("ArmyJeep", checkpoint_arrow=True),
        obj("Spawns", children=[spawn("JeepSpawn", -122, -20, 90)]),
        obj("Parkings", children=[
            parking("BridgeStop", bx, bz, 0, 7, 10, last=False, active=False),
            parking("HelipadStop", hx, hz, 0, 10, 10, last=True, active=False),
        ]),
        chain,
    ])


def level5():
    dx, dz = DEPOT_STOP
    tx, tz = DEPOT_TRUCK
    jx, jz = JAIL_STOP
    me = "TransportLevels/Level5/"
    arch = architecture(5, vehicles={1: me + "ArmyJeep", 2: me + "TrailerTruck"}, truckspawn="JeepSpawn",
                        trailerspawn="TruckSpawn", parkings=["DepotStop", "JailStop"],
                        arrow=me + "ArmyJeep/GuideArrow", heli_arrow=me + "TrailerTruck/GuideArrow",
                        dummy_truck_path="./DummyTruck")
    ramp = obj("Ramp", active=False, pos=(tx, 0, tz - 9.5), components=[mesh([
        part("Wedge", (0, 0.6, 0), (2.4, 1.2, 3.0), 0, rot=(0, 180, 0)),
        part("Box", (-1.25, 0.7, 0), (0.1, 0.3, 3.0), 1), part("Box", (1.25, 0.7, 0), (0.1, 0.3, 3.0), 1),
    ], [STEEL, [0.95, 0.78, 0.1]])])
    slider = obj("SliderPlane", active=False, pos=(tx, 0.04, tz - 14.5), components=[mesh([
        part("Plane", (0, 0, 0), (4, 1, 7), 0), part("Box", (0, 0.03, -3.4), (4, 0.06, 0.25), 1),
    ], [CONCRETE_DARK, [0.95, 0.78, 0.1]])])
    depot_gate = obj("DepotGateZone", pos=(dx, 1.0, dz - 26),
                     comment="The depot's loading ramp comes out as the jeep arrives (once).",
                     components=[box_collider((10, 4, 6), center=(0, 1, 0), trigger=True),
                                 comp("truckAnimScript", Ramp="../Ramp", SliderPlane="../SliderPlane")])
    return level_object(5, arch, [
        jeep("ArmyJeep"),
        trailer_truck("TrailerTruck"),
        dummy_truck("DummyTruck", (tx, 0, tz), 0),
        obj("Spawns", children=[spawn("JeepSpawn", BASE_SPAWN[0], BASE_SPAWN[1], 0), spawn("TruckSpawn", tx, tz, 0)]),
        obj("Parkings", children=[
            parking("DepotStop", dx, dz, 0, 7, 10, last=False, active=False),
            parking("JailStop", jx, jz, 0, 8, 16, last=True, active=False),
        ]),
        ramp, slider, depot_gate,
    ])


def placeholder_level(number):
    return obj("Level%d" % number, active=False,
               comment="This level's content comes later; playing it shows the map and the HUD only.")


def levels_root():
    made = {1: level1(), 2: level2(), 5: level5(), 7: level7(), 8: level8()}
    made.update(level1_air_sea.air_sea_levels())
    children = [made.get(n) or placeholder_level(n) for n in range(1, 11)]
    return obj("TransportLevels", children=children)


def with_opening_orders(root):
    """Gives every transport level with content its line under the opening briefing."""
    for level in root["children"]:
        number = int(level["name"][len("Level"):])
        if number in OPENING_ORDERS:
            level["components"].append(comp("OpeningOrders", orders=OPENING_ORDERS[number], line=BRIEFING_ORDERS_LINE))
    return root


def level_paths():
    """totalLevels_Transport: entry 0 belongs to no level."""
    return [None] + ["TransportLevels/Level%d" % n for n in range(1, 11)]


def shared_vehicles():
    return obj("Vehicles", comment="The army bus of levels 1 and 7, the ship of the levels that sail.",
               children=[bus("ArmyBus"), level1_air_sea.shared_ship()])


# The helicopter and ship levels (levels 3, 4 and 9) add their routes, limits and texts to the
# tables above as they load; they build on this module's names, so they come last.
import level1_air_sea  # noqa: E402
