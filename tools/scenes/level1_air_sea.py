"""The helicopter and the ship of the gameplay scene, and transport levels 3, 4 and 9.

- `helicopter_rig(prefix)`: the flying helicopter (`HeliModal` under `HelicopterData`) with its
  rotors, its wreck, its engine sound and guide arrow; `helicopter_camera(prefix)` its chase rig.
- `ship(name)`: the ship (vehicle 5) with `SubmarineController`, `Boat`, its camera rig and the
  radar (`RadarSystem` on its child `Radar`). The ship is shared by the levels that sail it (it
  lives in `Vehicles/Ship`); a level places it at its own spawn point.
- `controls()`: the HUD's helicopter controls (`Helicontrol`) and ship controls
  (`submarineControls`), each with a movement joystick, held buttons and their keys.
- `water_props()`: level 4's moored boats and buoys on the river and in the harbour
  (tools/scenes/level1_harbour.py), and the marks its radar shows.
- `air_sea_levels()`: levels 3, 9 (helicopter over the landslides) and 4 (ship, then trailer
  truck).

The helicopter may touch down only on colliders that are not tagged "Terren": the pads built
here (`landing_pad`). Everything else on the ground is "Terren", so a careless landing crashes.
"""

import math

import level1_harbour as harbour
from level1_levels import (BAR, CUTSCENE_SECONDS, ROUTES, STAGE_TEXTS, TIME_LIMITS, TITLES, flyover,
                           parking, scene_start, spawn)
from level1_map import (BLACK, CONCRETE_DARK, GLASS, JAIL_STOP, OLIVE, OLIVE_DARK, RED, RIVER_NORTH,
                        RIVER_SOUTH, ROCK, STEEL, WHITE, WOOD, YELLOW)
from level1_vehicles import ARROW_YELLOW, arrow_model, dummy_truck, trailer_truck
from scenelib import bind, box_collider, comp, image, mesh, obj, part, rect, text

SHIP = "Vehicles/Ship"
HELI_CONTROLS = "HUD/Helicontrol"
SHIP_CONTROLS = "HUD/submarineControls"
WATERLINE = -1.0          # the river's surface
RIVER_MID = (RIVER_SOUTH + RIVER_NORTH) / 2
HELI_MASS = 2000.0
FIXED_STEP = 0.02
# The flight tuning (tests/HelicopterFlightTest.cpp measures it). The drag is what stops a climb,
# a descent or a forward push within a metre or two of letting go: every speed falls by e in
# 1/HELI_DRAG seconds, so a climb at v m/s goes on v / HELI_DRAG metres.
HELI_DRAG = 6.5
HELI_FORWARD = 90           # full forward: about 15 m/s
HELI_DESCENT = 0.5          # DOWN: the engine force's share that pushes down, on top of the weight
HELI_ANGULAR_DRAG = 10      # a yaw goes on ω / 10 radians after letting go
HELI_YAW = 28               # YAW L / YAW R: about 40 degrees a second
HELI_STICK_TURN = 12        # the stick turns about 16 degrees a second either way
HELI_STICK_RATE = 8         # the stick's share of a full push per second, winding in and back

HULL_GREY = [0.42, 0.46, 0.50]
DECK = [0.55, 0.50, 0.42]
PAD_GREY = [0.30, 0.31, 0.30]
LANDING_YELLOW = {"name": "LandingZone", "color": [1.0, 0.85, 0.1, 0.35], "unlit": True}

# --- Where things are ---------------------------------------------------------------------------

HELI_BASE_PAD = (0.0, -190.0)        # level 3: the army base yard
HELI_CAMP_PAD = (130.0, -102.0)      # level 9: the south end of East Avenue
JAIL_LANDING = (-60.0, 86.0)         # level 3: Bridge Street, north of the blocked West Bridge
NORTHWEST_LANDING = (-122.0, 100.0)  # level 9: the west end of North Road
SHIP_SPAWN = (64.0, RIVER_MID)       # level 4: by the East Bridge, heading west
SHIP_YAW = 270
DOCK_STOP = harbour.DOCK             # level 4: the dock at the harbour's east quay
TRUCK_AT_DOCK = harbour.DOCK_TRUCK   # level 4: the trailer truck waits on the quay's apron

ROUTES_AIR_SEA = {
    3: [[HELI_BASE_PAD, JAIL_LANDING]],
    9: [[HELI_CAMP_PAD, (20.0, 20.0), NORTHWEST_LANDING]],
    # West along the river past the buoys, north through the harbour mouth, east to the dock;
    # then the truck off the apron, north on Harbour Avenue, west through the tunnel to the jail.
    4: [[SHIP_SPAWN, (36.0, 38.0), (6.0, 36.0), (-26.0, 42.0), (-30.0, 60.0), (-4.0, 63.0), DOCK_STOP],
        [TRUCK_AT_DOCK, (80.0, TRUCK_AT_DOCK[1]), (80.0, 100.0), (-60.0, 100.0), JAIL_STOP]],
}
TIME_LIMITS_AIR_SEA = {3: 150, 9: 160, 4: 170}
STAGE_TEXTS_AIR_SEA = {
    3: ("The vehicles are hooked on. Fly the helicopter over the landslide to the pad on Bridge Street, "
        "north of the river!"),
    9: "The vehicles are hooked on. Fly the helicopter across the map to the pad at the west end of North Road!",
    4: "The prisoners are ashore. Take them to the Central Jail in the trailer truck!",
}
TITLES_AIR_SEA = {
    3: ("Landslide", "Helicopter - base to Bridge Street"),
    9: ("Rockfall", "Helicopter - East Avenue to North Road"),
    4: ("River Patrol", "Ship up the river to the harbour, trailer truck to the jail"),
}


def register():
    """Adds these levels' routes, limits, texts and titles to the shared tables."""
    ROUTES.update(ROUTES_AIR_SEA)
    TIME_LIMITS.update(TIME_LIMITS_AIR_SEA)
    STAGE_TEXTS.update(STAGE_TEXTS_AIR_SEA)
    TITLES.update(TITLES_AIR_SEA)


# --- The helicopter -----------------------------------------------------------------------------

def heli_body_parts(colors):
    body, dark, glass = colors
    return [
        part("Box", (0, 1.6, 0.4), (2.6, 2.2, 6.0), 0),
        part("Sphere", (0, 1.7, 3.6), (2.5, 2.2, 2.4), 0),
        part("Box", (0, 1.9, 4.3), (2.0, 1.0, 0.9), 2),
        part("Box", (0, 2.0, -4.6), (0.6, 0.8, 6.0), 0),
        part("Box", (0, 2.9, -7.5), (0.2, 1.8, 1.2), 1),
        part("Box", (0, 2.85, -0.4), (0.4, 0.5, 0.4), 1),
        part("Box", (-1.2, 0.15, 0.4), (0.16, 0.16, 5.4), 1),
        part("Box", (1.2, 0.15, 0.4), (0.16, 0.16, 5.4), 1),
        part("Box", (-1.2, 0.4, 1.6), (0.1, 0.5, 0.1), 1), part("Box", (1.2, 0.4, 1.6), (0.1, 0.5, 0.1), 1),
        part("Box", (-1.2, 0.4, -0.8), (0.1, 0.5, 0.1), 1), part("Box", (1.2, 0.4, -0.8), (0.1, 0.5, 0.1), 1),
        part("Box", (0, 1.3, -0.8), (0.05, 1.6, 2.6), 1),
    ], [body, dark, glass]


def rotor_parts(blade):
    return [part("Box", (0, 0, 0), (12.0, 0.08, 0.4), 0), part("Box", (0, 0, 0), (0.4, 0.08, 12.0), 0),
            part("Cylinder", (0, -0.1, 0), (0.5, 0.3, 0.5), 0)], [blade]


def helicopter_rig(prefix):
    """HelicopterData: the flying helicopter. `prefix` is the level object's path."""
    body_parts, body_mats = heli_body_parts([OLIVE, OLIVE_DARK, GLASS])
    wreck_parts, wreck_mats = heli_body_parts([[0.16, 0.15, 0.13], BLACK, [0.25, 0.22, 0.2]])
    rotor, rotor_mats = rotor_parts([0.12, 0.12, 0.12])
    controller = comp(
        "HelicopterController", HelicopterSound=".", ControlPanel=HELI_CONTROLS, HelicopterModel=".",
        MainRotorController="./Router", SubRotorController="./TailRotor", TurnForce=HELI_STICK_TURN,
        ForwardForce=HELI_FORWARD, EffectiveHeight=100, downSpeed=HELI_DESCENT, turnForcePercent=HELI_YAW,
        turnTiltForcePercent=2.0,
        Router="./Router", HeliBody="./HeliBody", BlastRouter="./BlastRouter", BlastBody="./BlastBody",
        Gameplay_Script_handler="GameController", maxHeight=70,
        # The hover holds the weight exactly: dt x floatStrength = mass x g.
        floatStrength=HELI_MASS * 9.81 / FIXED_STEP, speed=HELI_STICK_RATE)
    model = obj("HeliModal", tag="Player", comment="The flying helicopter: touching Terren ground crashes it.",
                components=[
                    comp("Rigidbody", mass=HELI_MASS, drag=HELI_DRAG, angularDrag=HELI_ANGULAR_DRAG,
                         centerOfMass=[0, 0.6, 0]),
                    box_collider((2.8, 2.6, 7.0), center=(0, 1.3, 0.5)),
                    comp("AudioSource", clip="audio/helicopter.ogg", loop=True, volume=0.8),
                    controller,
                ], children=[
                    obj("HeliBody", components=[mesh(body_parts, body_mats)]),
                    obj("Router", pos=(0, 3.15, -0.4), components=[mesh(rotor, rotor_mats),
                                                                   comp("HeliRotorController", RotateAxis="Y")]),
                    obj("TailRotor", pos=(0.2, 2.9, -7.5), rot=(0, 0, 90), components=[
                        mesh([part("Box", (0, 0, 0), (2.2, 0.06, 0.25), 0), part("Box", (0, 0, 0), (0.25, 0.06, 2.2), 0)],
                             [[0.12, 0.12, 0.12]]),
                        comp("HeliRotorController", RotateAxis="Y")]),
                    obj("BlastBody", active=False, comment="The wreck, shown after a crash.",
                        components=[mesh(wreck_parts, wreck_mats)], children=[
                            obj("Smoke", components=[mesh([
                                part("Sphere", (0, 3.5, 0.5), (3.0, 2.4, 3.0), 0), part("Sphere", (0.6, 5.4, 0.2), (3.6, 2.8, 3.6), 0),
                                part("Sphere", (-0.4, 7.6, 0.6), (4.4, 3.2, 4.4), 0), part("Sphere", (0, 2.2, 2.4), (1.6, 1.2, 1.6), 1),
                            ], [[0.18, 0.18, 0.18, 0.8], {"name": "Fire", "color": [1.0, 0.45, 0.05], "unlit": True}])]),
                        ]),
                    obj("BlastRouter", active=False, pos=(0, 3.3, -0.4), rot=(0, 30, 12),
                        comment="The broken rotor; it falls away on its own body.",
                        components=[mesh(rotor, [[0.1, 0.09, 0.08]]), comp("Rigidbody", mass=80, drag=0.2),
                                    box_collider((6, 0.2, 6))]),
                    obj("GuideArrow", pos=(0, 6.0, 2.0), comment="Aims at the landing spot.",
                        components=[comp("Arrowm"), comp("LookAtTargetController", smooth=False)],
                        children=[arrow_model(ARROW_YELLOW, 0.9)]),
                ])
    shadow = obj("Shadow", active=False, comment="Laid on the ground under the helicopter by HelicopterShadow.",
                 components=[mesh([part("Cylinder", (0, 0, 0.4), (4.6, 0.02, 8.4), 0),
                                   part("Cylinder", (0, 0.005, -0.4), (9.0, 0.02, 9.0), 1)],
                                  [{"name": "HeliShadow", "color": [0, 0, 0, 0.5], "unlit": True},
                                   {"name": "RotorShadow", "color": [0, 0, 0, 0.18], "unlit": True}])])
    return obj("HelicopterData", active=False, comment="The helicopter rig, switched on at the helicopter stage.",
               components=[comp("HelicopterShadow", Helicopter="./HeliModal", Shadow="./Shadow",
                                HeightText=HELI_CONTROLS + "/Height/Value")],
               children=[model, shadow])


def helicopter_camera(prefix):
    """Helicopter: its first child is the chase rig that follows the flying helicopter."""
    rig = obj("HeliCameraRig", active=False, components=[
        comp("CarCamera", target=prefix + "/HelicopterData/HeliModal", distance=20, height=8, rotationDamping=2.2,
             heightDamping=2.5, lookAtHeight=2.0),
    ], children=[obj("Camera", components=[comp("Camera", fieldOfView=62, farClipPlane=500, depth=1),
                                           comp("AudioListener")])])
    return obj("Helicopter", children=[rig])


def dummy_heli(x, z, yaw):
    body_parts, body_mats = heli_body_parts([OLIVE, OLIVE_DARK, GLASS])
    rotor, _ = rotor_parts(BLACK)
    for p in rotor:
        p["position"] = [p["position"][0], p["position"][1] + 3.15, p["position"][2] - 0.4]
    return obj("DummyHeli", pos=(x, 0.3, z), rot=(0, yaw, 0), comment="The parked helicopter of the opening.",
               components=[mesh(body_parts + [dict(p, material=3) for p in rotor], body_mats + [BLACK])])


def landing_pad(name, x, z, size=18.0, marked=True):
    """A pad the helicopter may touch: a low slab that is not tagged Terren."""
    parts = [part("Box", (0, 0.15, 0), (size, 0.3, size), 0)]
    if marked:
        parts += [part("Box", (-2.6, 0.31, 0), (1.0, 0.02, 7), 1), part("Box", (2.6, 0.31, 0), (1.0, 0.02, 7), 1),
                  part("Box", (0, 0.31, 0), (5.2, 0.02, 1.0), 1),
                  part("Box", (0, 0.31, size / 2 - 0.4), (size, 0.02, 0.5), 1),
                  part("Box", (0, 0.31, -size / 2 + 0.4), (size, 0.02, 0.5), 1)]
    return obj(name, pos=(x, 0, z), comment="Safe to land on: not tagged Terren.", components=[
        mesh(parts, [PAD_GREY, YELLOW]), box_collider((size, 0.3, size), center=(0, 0.15, 0)),
    ])


HELI_TARGET_REACH = 5.0  # a landing target reaches this high over the ground: the pad and a few metres


def heli_parking(name, x, z, last, active, speed=0.01):
    """A landing spot: standing on its pad (or hovering a few metres over it) fills the bar."""
    p = parking(name, x, z, 0, 16, 16, last=last, active=active)
    p["position"] = [x, HELI_TARGET_REACH / 2, z]
    for c in p["components"]:
        if c["type"] == "BoxCollider":
            c["size"] = [16, HELI_TARGET_REACH, 16]
            c["center"] = [0, 0, 0]
        if c["type"] == "Parking":
            c["speed"] = speed
    p["children"][0]["position"] = [0, 0.4 - HELI_TARGET_REACH / 2, 0]
    p["tag"] = "RadarTarget"
    return p


def landslide(name, x, z, along_x, length=16):
    """Rocks across a road: the reason the helicopter flies. Tagged Terren like all ground."""
    rocks = []
    for k in range(7):
        t = (k - 3) / 3.0
        ox, oz = (t * length / 2, (k % 3 - 1) * 1.6) if along_x else ((k % 3 - 1) * 1.6, t * length / 2)
        s = 3.4 + (k * 37 % 5) * 0.5
        rocks.append(part("Sphere", (ox, s * 0.35, oz), (s, s * 0.8, s * 0.9), k % 2))
    # As long as the rocks lie (their ends are rounded): the helicopter is wrecked by what it meets.
    size = (length + 3, 4, 6) if along_x else (6, 4, length + 3)
    return obj(name, pos=(x, 0, z), tag="Terren", comment="A landslide blocks the road.", components=[
        mesh(rocks, [ROCK, [0.44, 0.36, 0.26]]), box_collider(size, center=(0, 2, 0)),
    ])


# --- The ship -----------------------------------------------------------------------------------

def ship(name):
    """The ship (vehicle 5): a patrol boat moved by SubmarineController and floated by Boat.

    It needs no gravity: Boat holds it at its waterline every physics step, so the ship's up and
    down buttons only nudge it within that step. upLimit lies 30.5 m above the waterline, so the
    ship counts as under water (free to sail and turn) wherever it floats. Its solid collider
    starts 0.4 m above the waterline, clear of the river's water trigger (which fails anything tagged
    Player) even when the ship rolls and bobs.
    """
    hull = obj("Hull", components=[mesh([
        part("Box", (0, 0.2, 0), (3.6, 1.6, 10.0), 0),
        part("Wedge", (0, 0.2, 6.2), (3.6, 1.6, 2.4), 0),
        part("Box", (0, 1.02, 0.2), (3.4, 0.06, 11.4), 1),
        part("Box", (0, 1.9, -1.0), (2.6, 1.7, 3.6), 2),
        part("Box", (0, 2.2, 0.82), (2.4, 0.7, 0.05), 3),
        part("Box", (0, 2.8, -1.0), (2.8, 0.12, 3.8), 4),
        part("Cylinder", (0, 3.8, -1.6), (0.12, 2.0, 0.12), 4),
        part("Box", (0, 4.3, -1.6), (1.2, 0.1, 0.1), 4),
        part("Box", (0, 0.9, 5.6), (0.3, 0.5, 0.3), 5),
        part("Box", (-1.8, 1.25, 0), (0.08, 0.4, 9.6), 4), part("Box", (1.8, 1.25, 0), (0.08, 0.4, 9.6), 4),
        part("Box", (0, -0.35, 0), (3.62, 0.25, 10.02), 5),
    ], [HULL_GREY, DECK, WHITE, GLASS, STEEL, RED])], children=[
        # Below the waterline and untagged (the water's trigger lets it be): where the ship meets
        # a bank or a quay, this is what pushes it back, sideways. The Body alone overlaps the top
        # of the ground by only 0.6 m, so a ship held against a bank was soon pushed up and over.
        obj("Keel", components=[box_collider((3.2, 1.9, 11.0), center=(0, -1.25, 0.5))]),
    ])
    camera_rig = obj("ShipCameraRig", comment="Follows the ship; set in world space, so the ship's roll stays out.",
                     components=[comp("CarCamera", target="..", distance=22, height=9, rotationDamping=2.0,
                                      heightDamping=2.0, lookAtHeight=2.0)],
                     children=[obj("Camera", components=[comp("Camera", fieldOfView=60, farClipPlane=500, depth=1),
                                                         comp("AudioListener")])])
    radar = obj("Radar", comment="The ship's radar on the HUD: landing targets, boats and landmarks.", components=[
        comp("RadarSystem", Size=150, Distance=80, Scale=1.6, ScaleIndicator=1.0, MapRotation=True,
             PositionAlignment="LeftTop", PositionOffset=[14, 100], Player=SHIP, Show=True,
             ColorMult=[1, 1, 1, 0.92],
             EnemyTag=["RadarTarget", "Boat", "Landmark"],
             Navtexture=["ui/radar/blip_target.png", "ui/radar/blip_boat.png", "ui/radar/blip_landmark.png"],
             NavBG="ui/radar/background.png", NavCompass="ui/radar/compass.png", radarRotate="ui/radar/sweep.png"),
    ])
    children = [
        obj("Body", tag="Player", components=[box_collider((3.6, 1.8, 12.0), center=(0, 1.3, 0.6))]),
        hull,
        obj("Slot2"), obj("Slot3"), obj("Slot4"), obj("Slot5"), obj("Slot6"),
        obj("IntroCamera", active=False),
        obj("LoadingSign", active=False),
        obj("GuideArrow", pos=(0, 6.5, 3.0), components=[comp("Arrowm"), comp("LookAtTargetController", smooth=False)],
            children=[arrow_model(ARROW_YELLOW, 0.9)]),
        camera_rig,
        radar,
    ]
    return obj(name, tag="Player", active=False, pos=(SHIP_SPAWN[0], WATERLINE, SHIP_SPAWN[1]), rot=(0, SHIP_YAW, 0),
               comment="Vehicle 5. Child layout as the other vehicles: 0 the collider the parkings see.",
               components=[
                   # The centre of mass at the keel's middle: the keel is what meets buoys, boats and
                   # quays, and a push there through the centre turns the ship about no level axis
                   # (a push below it pitched the stern down into the water's fail volume).
                   comp("Rigidbody", mass=20000, drag=4, angularDrag=6, useGravity=False, isKinematic=True,
                        centerOfMass=[0, -1.25, 0.5]),
                   comp("SubmarineController", ForwardSpeed=8, BackWardSpeed=3, turnSpeed=24, UpSpeed=0.5,
                        DownSpeed=0.5, forwardStart=1.5, upLimit=WATERLINE + 30.5, subMarineCamera="./ShipCameraRig/Camera",
                        SpeedText=SHIP_CONTROLS + "/Speed/Value",
                        isSubmarine=False, Movable=".", Joystick=SHIP_CONTROLS + "/Joystick/Stick"),
                   comp("Boat", waveSpeed=1.1, moveDis=0.08, wake=5.3),
               ], children=children)


def moored_boat(name, x, z, yaw, color, wave=0.9):
    return obj(name, tag="Boat", pos=(x, WATERLINE + 0.1, z), rot=(0, yaw, 0), components=[
        mesh([part("Box", (0, 0, 0), (1.8, 0.7, 5.0), 0), part("Wedge", (0, 0, 3.1), (1.8, 0.7, 1.2), 0),
              part("Box", (0, 0.38, 0), (1.6, 0.05, 4.8), 1), part("Box", (0, 0.75, -1.0), (1.2, 0.7, 1.4), 2)],
             [color, WOOD, WHITE]),
        # Solid, down to the ship's keel: the ship has to sail round it.
        box_collider((1.8, 2.6, 6.2), center=(0, -0.5, 0.6)),
        comp("Boat", waveSpeed=wave, moveDis=0.12),
    ])


def buoy(name, x, z, color):
    return obj(name, tag="Boat", pos=(x, WATERLINE, z), components=[
        mesh([part("Cylinder", (0, 0.3, 0), (0.9, 0.9, 0.9), 0), part("Cylinder", (0, 1.1, 0), (0.2, 0.8, 0.2), 1),
              part("Sphere", (0, 1.6, 0), (0.45, 0.45, 0.45), 0)], [color, STEEL]),
        box_collider((0.9, 3.2, 0.9), center=(0, -0.4, 0)),
        comp("Boat", waveSpeed=1.6, moveDis=0.15),
    ])


# Where level 4's floating booms cross the river (x): short of the West Bridge's deck, west of the
# harbour's mouth, and short of the East Bridge's, east of the ship's start. No way of the ship
# passes them, and under a bridge the ship wedged between the piers.
BOOMS_X = (-50.0, 72.5)


def boom(name, x):
    """A floating boom from bank to bank: red and white floats on a cable, solid from its floats'
    tops down to the ship's keel."""
    length = RIVER_NORTH - RIVER_SOUTH
    n = int(length // 1.6)
    parts = [part("Box", (0, 0.35, 0), (0.12, 0.12, length), 2)]
    for k in range(n):
        z = -length / 2 + (k + 0.5) * length / n
        parts.append(part("Cylinder", (0, 0.2, z), (0.8, 0.6, 0.8), k % 2))
    return obj(name, tag="Boat", pos=(x, WATERLINE, (RIVER_SOUTH + RIVER_NORTH) / 2), components=[
        mesh(parts, [[0.9, 0.15, 0.1], [0.95, 0.95, 0.95], STEEL]),
        box_collider((0.8, 3.0, length), center=(0, -1.0, 0)),
        comp("Boat", waveSpeed=0.9, moveDis=0.05),
    ])


# How far the moored boats and the pontoon keep from the line of level 4's way in (m): the ship's
# half beam and room for a person's steering either side.
SHIP_WAY_CLEAR = 5.5
PONTOON_LENGTH = 3.5


def water_props():
    """Level 4's boats and buoys: buoys to weave past on the river and two that mark the harbour's
    mouth, boats moored along the mole and
    at the harbour's quays and pontoon; and the marks of the shore that its radar shows."""
    hz = harbour.DOCK[1]
    boats = [
        moored_boat("BoatRed", -20, 31.3, 90, [0.7, 0.15, 0.12]),
        moored_boat("BoatWhite", 26, 48.7, 270, [0.9, 0.9, 0.88], 0.8),
        moored_boat("BoatBlue", -2, 48.7, 270, [0.15, 0.3, 0.6], 1.1),
        buoy("BuoyEast", 50, 44, [0.2, 0.75, 0.3]),
        buoy("BuoyMid", 22, 41.5, [0.95, 0.3, 0.1]),
        buoy("BuoyWest", -10, 35, [0.2, 0.75, 0.3]),
        # A pair on the river before the harbour's mouth: in between them, and past the light on the
        # mole's head, is the way in.
        buoy("MouthRed", -19, 46, [0.95, 0.3, 0.1]),
        buoy("MouthGreen", -38, 46, [0.2, 0.75, 0.3]),
        moored_boat("BoatGreen", -36, harbour.HARBOUR_NORTH - 1.4, 90, [0.2, 0.5, 0.3], 1.0),
        moored_boat("BoatYellow", -16, harbour.HARBOUR_NORTH - 1.4, 270, [0.9, 0.75, 0.2], 1.2),
        # Moored where the ship never sails: along the west quay, north of the mouth, and along the
        # north quay either side of a short pontoon, all more than SHIP_WAY_CLEAR off its way in
        # (tools/scenes/check_colliders.py).
        moored_boat("BoatGrey", harbour.HARBOUR_WEST + 1.4, 68, 0, [0.5, 0.52, 0.55], 0.9),
        moored_boat("BoatOrange", 2.6, harbour.HARBOUR_NORTH - 1.4, 90, [0.9, 0.45, 0.12], 1.0),
        moored_boat("BoatTeal", 13.4, harbour.HARBOUR_NORTH - 1.4, 270, [0.15, 0.55, 0.55], 1.3),
    ]
    pontoon_south = harbour.HARBOUR_NORTH - PONTOON_LENGTH
    pontoon = obj("Pontoon", pos=(8, WATERLINE + 0.25, harbour.HARBOUR_NORTH - PONTOON_LENGTH / 2),
                  comment="A floating walkway off the north quay, boats either side.", components=[
                      mesh([part("Box", (0, 0, 0), (2.0, 0.3, PONTOON_LENGTH), 0),
                            part("Box", (0, -0.3, 0), (1.8, 0.4, PONTOON_LENGTH - 0.4), 1)],
                           [WOOD, [0.35, 0.36, 0.38]]),
                      # Up to its deck and no higher, down to the ship's keel.
                      box_collider((2.0, 2.15, harbour.HARBOUR_NORTH - pontoon_south), center=(0, -0.925, 0)),
                      comp("Boat", waveSpeed=0.7, moveDis=0.04),
                  ])
    marks = obj("RadarLandmarks", comment="What the radar shows of the shore.", children=[
        obj("WestBridgeMark", tag="Landmark", pos=(-60, 0, RIVER_MID)),
        obj("EastBridgeMark", tag="Landmark", pos=(80, 0, RIVER_MID)),
        obj("HarbourLightMark", tag="Landmark", pos=(harbour.MOLE_WEST + 1.6, 0, 51.5)),
        obj("DockMark", tag="Landmark", pos=(harbour.HARBOUR_EAST + 1.5, 0, hz)),
    ])
    booms = [boom("BoomWest", BOOMS_X[0]), boom("BoomEast", BOOMS_X[1])]
    return obj("RiverTraffic", children=boats + booms + [pontoon, marks])


# --- On-screen controls -------------------------------------------------------------------------

HUD_BUTTON = [0.08, 0.09, 0.07, 0.62]
# The key action (the controls screen's table) of each key an on-screen control holds, so that its
# label names the key the player bound.
KEY_ACTIONS = {"space": "brake", "c": "descend", "q": "yawleft", "e": "yawright"}


def held_button(name, label_text, key, anchor, pos, size, target, component, press, release, pivot):
    return obj(name, components=[
        rect(anchor, pos, size, pivot=pivot), image(HUD_BUTTON, corner=10),
        # The key holds the button as a finger does, so it works the same handlers.
        comp("Button", onPress=[bind(target, component, press)], onRelease=[bind(target, component, release)], keys=key),
    ], children=[
        obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, -18)), text(label_text, 22, bold=True)]),
        obj("Key", components=[rect((0.5, 1), (0, -4), (110, 20), pivot=(0.5, 1)),
                               text("[" + key.upper() + "]", 15, [1, 0.84, 0.25, 1]),
                               comp("KeyLabel", text="[{%s}]" % KEY_ACTIONS[key], upperCase=True)]),
    ])


def joystick(hint):
    """A movement stick, bottom left: the arrows or WASD push it fully."""
    return obj("Joystick", components=[rect((0, 1), (30, -30), (170, 170), pivot=(0, 1)),
                                       image([0.05, 0.06, 0.05, 0.45], corner=85)], children=[
        obj("Stick", components=[rect((0.5, 0.5), (0, 0), (74, 74)), image([0.85, 0.85, 0.8, 0.7], corner=37, raycast=False),
                                 comp("Joystick", MovementRange=60, useKeys=True)]),
        # Under the stick, at the screen's foot: above it the briefing panel would cover the hint
        # while the briefing is up, when a first-time pilot reads it.
        obj("Hint", components=[rect((0, 1), (0, 3), (420, 24), pivot=(0, 0)),
                                text(hint.replace("{forward}/{back}", "W/S").replace("{left}/{right}", "A/D"), 16,
                                     [1, 1, 1, 0.85], align="Left"),
                                comp("KeyLabel", text=hint)]),
    ])


def controls():
    heli = obj("Helicontrol", active=False, comment="The helicopter's controls; the keys work the same buttons.",
               components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                           comp("ControlPanel", joystickValue=HELI_CONTROLS + "/Joystick/Stick")],
               children=[
                   joystick("{forward}/{back}: fly forward / slow down   {left}/{right}: turn"),
                   obj("Height", comment="The helicopter's height over the ground below it (HelicopterShadow).",
                       components=[rect((0.5, 1), (0, -20), (230, 44), pivot=(0.5, 1)),
                                   image([0.05, 0.06, 0.05, 0.55], corner=10, raycast=False)],
                       children=[obj("Value", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                                          text("HEIGHT --", 24, [1, 0.84, 0.25, 1], bold=True)])]),
                   held_button("SpeedUp", "UP", "space", (1, 1), (-24, -150), (110, 96), HELI_CONTROLS, "ControlPanel",
                               "SpeedUpPressed", "SpeedUpReleaseed", (1, 1)),
                   held_button("SpeedDown", "DOWN", "c", (1, 1), (-24, -30), (110, 96), HELI_CONTROLS, "ControlPanel",
                               "SpeedDownPressed", "SpeedDownReleased", (1, 1)),
                   held_button("TurnLeft", "YAW L", "q", (1, 1), (-148, -30), (96, 80), HELI_CONTROLS, "ControlPanel",
                               "TrunedLeftButtonPressed", "TrunedLeftButtonReleased", (1, 1)),
                   held_button("TurnRight", "YAW R", "e", (1, 1), (-148, -124), (96, 80), HELI_CONTROLS, "ControlPanel",
                               "TrunedRightButtonPressed", "TrunedRightButtonReleased", (1, 1)),
               ])
    # The ship floats at its waterline (Boat holds it there every step), so it has no up and down
    # controls: only the stick, and the speed it makes.
    ship_controls = obj("submarineControls", active=False, comment="The ship's controls; the keys work the stick.",
                        components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
                            joystick("{forward}/{back}: ahead / astern   {left}/{right}: steer"),
                            obj("Speed", comment="The ship's speed through the water (SubmarineController).",
                                components=[rect((0.5, 1), (0, -20), (230, 44), pivot=(0.5, 1)),
                                            image([0.05, 0.06, 0.05, 0.55], corner=10, raycast=False)],
                                children=[obj("Value", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                                                   text("SPEED 0 km/h", 24, [1, 0.84, 0.25, 1], bold=True)])]),
                        ])
    return [heli, ship_controls]


# --- The levels ---------------------------------------------------------------------------------

def air_architecture(number, prefix, parkings):
    heli = prefix + "/HelicopterData/HeliModal"
    return comp(
        "LevelsArchitecture", timerval=float(TIME_LIMITS[number]), jeep="./Pickup/WaitingJeep",
        vehicle=[None] * 7, HelicopterSpawnPos="./Spawns/HeliSpawn", HeliModal=heli, HelicopterData="./HelicopterData",
        DummyHeli="./DummyHeli", Helicopter="./Helicopter", HeliSound=heli, Helicontrol=HELI_CONTROLS,
        Zevcontrol="HUD/Zevcontrol", HeliArrow=heli + "/GuideArrow", GamePlayScript="GameController",
        GpButtons=["HUD/gp_2/CameraButton", "HUD/gp_2/ResetButton", "HUD/gp_4/HornButton"], RcMainCam="RcMainCam",
        Total_Parkings=len(parkings) - 1, ParkingObjects=["./Parkings/" + p for p in parkings], Counter=1,
        middleparking=STAGE_TEXTS[number], truckspawn="./Spawns/HeliSpawn", trailertruckspawn="./Spawns/HeliSpawn",
        arrow=heli + "/GuideArrow", resetButton="HUD/gp_2/ResetButton", SceneStart="./SceneStart",
        cutScene="./CutScene", cutSceneDelay=CUTSCENE_SECONDS, submarineControls="./NoShipControls",
        shipGP_Buttons=["HUD/gp_2/CameraButton"], TotalNoEnemies=0, RemainingNoEnemies=0)


def heli_level(number, start, landing, yaw, slides):
    """A helicopter level. Its targets: the pick-up at the start pad (the helicopter stands in it,
    so it completes at once), the landing spot, and the landing spot again as the guide arrow's
    aim after the pick-up (the arrow always looks at the target after the one shown)."""
    prefix = "TransportLevels/Level%d" % number
    arch = air_architecture(number, prefix, ["Pickup", "Landing", "Landing"])
    sx, sz = start
    lx, lz = landing
    pickup = heli_parking("Pickup", sx, sz, last=False, active=True, speed=0.1)
    return obj("Level%d" % number, active=False, components=[arch], children=[
        flyover(number, [p for leg in ROUTES[number] for p in leg]),
        scene_start([]),
        obj("NoShipControls", active=False, comment="No ship here: the car controls are the ones hidden."),
        obj("Spawns", children=[obj("HeliSpawn", pos=(sx, 0.35, sz), rot=(0, yaw, 0))]),
        obj("Parkings", children=[pickup, heli_parking("Landing", lx, lz, last=True, active=False)]),
        obj("Pads", children=[landing_pad("StartPad", sx, sz), landing_pad("LandingPad", lx, lz)]),
        obj("Pickup", comment="What the helicopter carries over; the jeep is hidden when it takes off.", children=[
            obj("WaitingJeep", pos=(sx - 12, 0, sz + 2), rot=(0, 200, 0), components=[mesh([
                part("Box", (0, 0.85, 0), (1.9, 0.9, 4.0), 0), part("Box", (0, 1.45, -0.4), (1.8, 0.4, 1.8), 1),
                part("Cylinder", (-0.85, 0.4, 1.3), (0.8, 0.3, 0.8), 2, rot=(0, 0, 90)),
                part("Cylinder", (0.85, 0.4, 1.3), (0.8, 0.3, 0.8), 2, rot=(0, 0, 90)),
                part("Cylinder", (-0.85, 0.4, -1.3), (0.8, 0.3, 0.8), 2, rot=(0, 0, 90)),
                part("Cylinder", (0.85, 0.4, -1.3), (0.8, 0.3, 0.8), 2, rot=(0, 0, 90)),
            ], [OLIVE, OLIVE_DARK, BLACK])]),
        ]),
        obj("Landslides", children=[landslide("Slide%d" % i, *s) for i, s in enumerate(slides)]),
        dummy_heli(sx, sz, yaw),
        helicopter_rig(prefix),
        helicopter_camera(prefix),
    ])


# The dock's parking box on the water: long and wide enough for the whole ship with room to
# spare, drawn with floats along its edges so that it shows at the water's surface.
DOCK_BOX = (8.0, 17.0)  # across and along the way in (m)
# The ship's parking collider (child 0, `Body`) spans 12 m from 5.4 m behind its origin and 3.6 m
# across, the hull as drawn 12.4 m from 5 m behind it. The zone that counts is a thin slice across
# the box, so the Body overlaps it only while the ship's middle lies within 6 m of the box's middle
# (at least two thirds of the hull inside the box) and its centre line within the box (it may lie
# against a long edge: a player in the window brought it in along the north edge and took it for
# parked). Its 12.3 m of travel take 1.5 s at full speed, less than the bar needs, so a ship
# sailing through does not count; one that stops in the box does.
DOCK_ZONE = (4.4, 0.5)  # across and along (m)
DOCK_ZONE_OFFSET = -0.6  # along the way (m): the slice that centres the hull as drawn on the box


def dock_parking():
    dx, dz = DOCK_STOP
    across, along = DOCK_BOX
    dock = parking("DockStop", dx, dz, 90, across, along, last=False, active=False)
    dock["position"] = [dx, 0.0, dz]
    dock["tag"] = "RadarTarget"
    for c in dock["components"]:
        if c["type"] == "BoxCollider":
            c["size"] = [DOCK_ZONE[0], 5, DOCK_ZONE[1]]
            c["center"] = [0, 0.5, DOCK_ZONE_OFFSET]
    marker = dock["children"][0]
    marker["position"] = [0, -0.9, 0]
    floats = [(sx * across / 2, along / 2 * t) for sx in (-1, 1) for t in (-1, -0.5, 0, 0.5, 1)]
    floats += [(across / 2 * t, sz * along / 2) for sz in (-1, 1) for t in (-0.5, 0, 0.5)]
    marker["children"] = [obj("Floats", comment="Yellow floats mark the box's edges on the water.", components=[
        mesh([part("Sphere", (x, 0.15, z), (0.7, 0.5, 0.7), 0) for x, z in floats],
             [{"name": "DockFloat", "color": [1, 0.8, 0.1], "unlit": True}]),
    ])]
    return dock


def level4():
    prefix = "TransportLevels/Level4"
    tx, tz = TRUCK_AT_DOCK
    jx, jz = JAIL_STOP
    dock = dock_parking()
    jail = parking("JailStop", jx, jz, 0, 8, 16, last=True, active=False)
    jail["tag"] = "RadarTarget"
    arch = comp(
        "LevelsArchitecture", timerval=float(TIME_LIMITS[4]), DummyTruck="./DummyTruck",
        vehicle=[None, None, prefix + "/TrailerTruck", None, None, SHIP, None],
        Zevcontrol="HUD/Zevcontrol", HeliArrow=prefix + "/TrailerTruck/GuideArrow", GamePlayScript="GameController",
        GpButtons=["HUD/gp_2/CameraButton", "HUD/gp_2/ResetButton", "HUD/gp_4/HornButton"], RcMainCam="RcMainCam",
        Total_Parkings=2, ParkingObjects=["./Parkings/DockStop", "./Parkings/JailStop"], Counter=1,
        middleparking=STAGE_TEXTS[4], truckspawn="./Spawns/ShipSpawn", trailertruckspawn="./Spawns/TruckSpawn",
        arrow=SHIP + "/GuideArrow", resetButton="HUD/gp_2/ResetButton", SceneStart="./SceneStart",
        cutScene="./CutScene", cutSceneDelay=CUTSCENE_SECONDS, submarine=SHIP + "/Radar",
        submarineControls=SHIP_CONTROLS, shipCamera=SHIP + "/ShipCameraRig", shipGP_Buttons=["HUD/gp_2/CameraButton"],
        TotalNoEnemies=0, RemainingNoEnemies=0)
    return obj("Level4", active=False, components=[arch], children=[
        flyover(4, [p for leg in ROUTES[4] for p in leg]),
        scene_start(ROUTES[4][1:]),
        obj("Spawns", children=[obj("ShipSpawn", pos=(SHIP_SPAWN[0], WATERLINE, SHIP_SPAWN[1]), rot=(0, SHIP_YAW, 0)),
                                spawn("TruckSpawn", tx, tz, 90),
                                # On the way in, 15 m short of the dock's middle, heading for it:
                                # for playtests that sail into the box.
                                obj("DockApproach", pos=(DOCK_STOP[0] - 15, WATERLINE, DOCK_STOP[1]),
                                    rot=(0, 90, 0))]),
        obj("Parkings", children=[dock, jail]),
        trailer_truck("TrailerTruck"),
        dummy_truck("DummyTruck", (tx, 0, tz), 90),
        water_props(),
    ])


def air_sea_levels():
    """Levels 3, 4 and 9 by number."""
    return {
        3: heli_level(3, HELI_BASE_PAD, JAIL_LANDING, 0,
                      [(-60, 10, False), (-60, -4, False)]),
        9: heli_level(9, HELI_CAMP_PAD, NORTHWEST_LANDING, 300,
                      [(-100, 100, True), (80, 62, False), (130, -60, False)]),
        4: level4(),
    }


def shared_ship():
    return ship("Ship")


register()
