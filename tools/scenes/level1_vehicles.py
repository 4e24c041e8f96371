"""The drivable vehicles of the transport levels and the walking prisoners.

A vehicle's children follow the layout the level set-up relies on: 0 the body collider (tagged
"Player", so that parkings and water see it without touching the body itself), 1 the model,
2..5 the wheels, 6 a level-specific part (the bus's boarding trigger, the truck's cargo), 7 the
intro camera, 8 what the loading stage shows, and from 9 on the guide arrows and the rest.
"""

from level1_map import (BLACK, GLASS, OLIVE, OLIVE_DARK, ORANGE, RED, SKIN, STEEL, TYRE, WHITE,
                        YELLOW, CONCRETE_DARK)
from scenelib import box_collider, comp, mesh, obj, part, rect, image, text

# The body's friction against what it meets: a vehicle driven into a guard rail, a wall or a kerb
# stone scrapes along it and steers off it with the throttle held, instead of sticking where its
# nose touched (friction is the product of the two sides', the scenery's being 0.6 or more).
BODY_FRICTION = 0.05

ARROW_YELLOW = {"name": "ArrowYellow", "color": [1.0, 0.82, 0.05], "unlit": True}
ARROW_GREEN = {"name": "ArrowGreen", "color": [0.2, 0.95, 0.35], "unlit": True}


def arrow_model(material, size):
    """A chunky chevron pointing along +Z, tipped nose-down so the chase camera sees its top."""
    return obj("Model", rot=(22, 0, 0), scale=(size, size, size), components=[mesh([
        part("Box", (0, 0, -0.9), (0.7, 0.45, 2.4)),
        part("Box", (-0.62, 0, 0.7), (0.62, 0.45, 2.1), rot=(0, 40, 0)),
        part("Box", (0.62, 0, 0.7), (0.62, 0.45, 2.1), rot=(0, -40, 0)),
    ], [material])])


def wheel(name, pos, radius, width, steer=False, motor=False, handbrake=False):
    return obj(name, pos=pos, components=[
        comp("CarWheel", radius=radius, steer=steer or None, motor=motor or None, handbrake=handbrake or None,
             model="./Tyre"),
    ], children=[obj("Tyre", components=[mesh([
        part("Cylinder", (0, 0, 0), (radius * 2, width, radius * 2), 0, rot=(0, 0, 90)),
        part("Cylinder", (0, 0, 0), (radius * 1.1, width + 0.04, radius * 1.1), 1, rot=(0, 0, 90)),
    ], [TYRE, STEEL])])])


def intro_camera(pos, yaw, pitch, active):
    return obj("IntroCamera", pos=pos, rot=(pitch, yaw, 0), active=active,
               components=[comp("Camera", fieldOfView=50, depth=2), comp("AudioListener")])


def guide_arrow(name, height, forward, controller=True, arrowm=False, smooth=False, material=ARROW_YELLOW, size=1.0):
    comps = []
    if arrowm:
        comps.append(comp("Arrowm"))
    if controller:
        comps.append(comp("LookAtTargetController", smooth=smooth, damping=6))
    return obj(name, pos=(0, height, forward), components=comps, children=[arrow_model(material, size)])


def camera_mounts(length, top):
    """The close and the high view for a vehicle `length` metres long whose roof is `top` metres
    above its origin: the close camera a few metres behind the tail and above the roof, looking
    down over it at the road ahead; the high one well behind and above."""
    tail = length / 2
    return comp("CameraMounts", closeView=[0, top + 1.0, -(tail + 2.5)], closeViewAngles=[8, 0, 0],
                highView=[0, top + 12, -(tail + 12)], highViewAngles=[36, 0, 0])


def placeholder(index):
    return obj("Slot%d" % index, comment="Keeps the child indices of the vehicle layout.")


def jeep(name, checkpoint_arrow=False):
    """The army jeep: quick and light. Rests with its origin about 0.85 m above the ground."""
    r = 0.42
    model = obj("Model", components=[mesh([
        part("Box", (0, 0.05, 0), (1.9, 0.55, 4.1), 0),
        part("Box", (0, 0.45, 1.35), (1.8, 0.3, 1.4), 0),
        part("Box", (0, 0.45, -1.2), (1.86, 0.35, 1.7), 0),
        part("Box", (0, 0.92, 0.55), (1.7, 0.62, 0.08), 2, rot=(-12, 0, 0)),
        part("Box", (-0.45, 0.6, -0.2), (0.6, 0.25, 0.6), 1), part("Box", (0.45, 0.6, -0.2), (0.6, 0.25, 0.6), 1),
        part("Box", (0, 1.42, -0.7), (1.8, 0.08, 2.3), 1),
        part("Box", (-0.88, 1.0, -1.8), (0.08, 0.9, 0.08), 3), part("Box", (0.88, 1.0, -1.8), (0.08, 0.9, 0.08), 3),
        part("Box", (-0.88, 1.0, 0.4), (0.08, 0.9, 0.08), 3), part("Box", (0.88, 1.0, 0.4), (0.08, 0.9, 0.08), 3),
        part("Cylinder", (0, 0.4, -2.15), (0.8, 0.25, 0.8), 4, rot=(90, 0, 0)),
        part("Box", (0, 0.72, 1.35), (0.7, 0.02, 0.7), 5),
        part("Box", (-0.65, 0.15, 2.06), (0.3, 0.18, 0.04), 6), part("Box", (0.65, 0.15, 2.06), (0.3, 0.18, 0.04), 6),
    ], [OLIVE, OLIVE_DARK, GLASS, BLACK, TYRE, WHITE, [1.0, 0.95, 0.7]])])
    children = [
        obj("Body", tag="Player", components=[box_collider((1.8, 0.9, 4.1), center=(0, 0.25, 0), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", (-0.85, -0.25, 1.35), r, 0.3, steer=True),
        wheel("WheelFR", (0.85, -0.25, 1.35), r, 0.3, steer=True),
        wheel("WheelRL", (-0.85, -0.25, -1.35), r, 0.3, motor=True, handbrake=True),
        wheel("WheelRR", (0.85, -0.25, -1.35), r, 0.3, motor=True, handbrake=True),
        placeholder(6),
        intro_camera((3.6, 1.6, 6.8), 207, 8, True),
        obj("LoadingSign", active=False),
        guide_arrow("GuideArrow", 2.6, 0.0, controller=True, arrowm=True, size=0.6),
    ]
    if checkpoint_arrow:
        children.append(guide_arrow("CheckpointArrow", 3.6, 0.0, smooth=True, material=ARROW_GREEN, size=0.45))
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=1500, angularDrag=0.5, centerOfMass=[0, -0.45, 0.1]),
        camera_mounts(4.1, 1.5),
        comp("CarController", motorForce=10000, reverseForce=5000, brakeForce=16000, handbrakeForce=9000,
             maxSpeed=24, maxReverseSpeed=7, maxSteerAngle=32, steerSpeed=45, suspensionDistance=0.3,
             spring=32000, damper=3800, grip=1.3, antiRoll=0.7),
        comp("VehicleTrail"),
    ], children=children)


def bus(name):
    """The army prison bus: long and heavy; its door is on the right, near the front."""
    r = 0.55
    parts = [
        part("Box", (0, 1.1, 0), (2.5, 2.6, 11.0), 0),
        part("Box", (0, 2.45, 0), (2.3, 0.12, 10.6), 1),
        part("Box", (0, 0.1, 0), (2.52, 0.35, 11.02), 1),
        part("Box", (0, 1.7, 5.51), (2.2, 1.1, 0.04), 2),
        part("Box", (-1.26, 1.75, -0.6), (0.04, 0.85, 8.6), 2),
        part("Box", (1.26, 1.75, -1.2), (0.04, 0.85, 7.4), 2),
        part("Box", (1.27, 1.0, 3.6), (0.04, 2.0, 1.1), 3),
        part("Box", (-1.27, 1.1, 0), (0.03, 0.25, 10.8), 4), part("Box", (1.27, 1.1, -1.0), (0.03, 0.25, 8.6), 4),
        part("Box", (-0.85, 0.5, 5.52), (0.35, 0.22, 0.04), 5), part("Box", (0.85, 0.5, 5.52), (0.35, 0.22, 0.04), 5),
        part("Box", (0, 2.65, 1.5), (0.9, 0.25, 0.5), 6),
    ]
    for k in range(8):
        z = -4.6 + k * 1.15
        parts.append(part("Box", (-1.28, 1.75, z), (0.05, 0.85, 0.08), 3))
        if z < 2.8:
            parts.append(part("Box", (1.28, 1.75, z), (0.05, 0.85, 0.08), 3))
    model = obj("Model", components=[mesh(parts, [OLIVE, OLIVE_DARK, GLASS, BLACK, WHITE, [1.0, 0.95, 0.7], RED])])
    sign = obj("LoadingSign", active=False, comment="Shown while the prisoners board.", components=[mesh([
        part("Box", (0, 4.0, 0), (2.6, 1.0, 0.15), 0), part("Box", (0, 4.0, 0), (2.2, 0.6, 0.17), 1),
        part("Cylinder", (0, 3.1, 0), (0.12, 1.0, 0.12), 2),
    ], [{"name": "SignYellow", "color": [1, 0.8, 0.1], "unlit": True}, BLACK, STEEL])], children=[
        # Under the HUD's canvas (order 1): a briefing, an end panel or a card covers the banner.
        obj("Banner", components=[comp("Canvas", sortOrder=0)], children=[
            obj("Box", components=[rect((0.5, 0.0), (0, 150), (460, 56), pivot=(0.5, 0.0)),
                                   image([0.08, 0.08, 0.06, 0.8], corner=10, raycast=False)],
                children=[obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                                   text("Prisoners are boarding...", 26, [1, 0.85, 0.2, 1])])]),
        ]),
    ])
    children = [
        obj("Body", tag="Player", components=[box_collider((2.45, 2.6, 10.9), center=(0, 1.0, 0), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", (-1.05, -0.42, 3.7), r, 0.42, steer=True),
        wheel("WheelFR", (1.05, -0.42, 3.7), r, 0.42, steer=True),
        wheel("WheelRL", (-1.05, -0.42, -3.3), r, 0.5, motor=True, handbrake=True),
        wheel("WheelRR", (1.05, -0.42, -3.3), r, 0.5, motor=True, handbrake=True),
        obj("Boarding", pos=(2.3, -0.3, 3.4), comment="Prisoners who reach the door get on.",
            components=[box_collider((2.8, 2.4, 4.2), trigger=True),
                        comp("PassengerDestroy", Bus="..", DestinationStand="../BusPivotLookAt")]),
        intro_camera((5, 3, 12), 200, 10, False),
        sign,
        guide_arrow("GuideArrow", 3.6, 1.0, controller=True, arrowm=True),
        obj("BusPivotLookAt", pos=(2.4, -1.1, 3.4), comment="The prisoners at a bus stop walk towards it."),
    ]
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=9000, angularDrag=0.8, centerOfMass=[0, -0.5, 0.2]),
        camera_mounts(11.0, 2.8),
        comp("CarController", motorForce=48000, reverseForce=24000, brakeForce=80000, handbrakeForce=40000,
             maxSpeed=17, maxReverseSpeed=6, maxSteerAngle=36, steerSpeed=50, suspensionDistance=0.35,
             spring=120000, damper=11000, grip=1.25, antiRoll=0.8),
        comp("VehicleTrail"),
    ], children=children)


def truck_paint():
    """The truck selection's paint (level1_tank.PAINT): the model's materials in the painted slots
    and the components that paint them, and the body colour's own component alone."""
    # Imported here: level1_tank builds on the level tables, which build on this module.
    from level1_tank import paint_components, painted_materials, PAINT
    body = [comp(n, colors=[{"name": "%sTruck%d" % (n, i), "color": c} for i, c in enumerate(colors)])
            for n, slot, colors in PAINT if slot == 0]
    return painted_materials(), paint_components(), body


def trailer_truck(name):
    """The trailer truck with a prisoner container; the container must not hit the ground. The
    cab, chassis and bed take the paint of the truck chosen in the truck selection, the
    container its body colour."""
    r = 0.55
    materials, painters, body_paint = truck_paint()
    # Slots of the painted list: 0 body, 1 cab, 2 glass, 3 load bed, 5 lamps, 7 steel.
    model = obj("Model", components=[mesh([
        part("Box", (0, 1.25, 5.4), (2.5, 2.5, 2.4), 0),
        part("Box", (0, 1.9, 6.62), (2.2, 0.9, 0.04), 2),
        part("Box", (0, 0.1, 0), (1.2, 0.35, 13.2), 1),
        part("Box", (0, 0.35, -1.6), (2.5, 0.3, 9.6), 3),
        part("Box", (0, 2.6, 4.6), (2.3, 0.6, 0.8), 0),
        part("Box", (-0.85, 0.55, 6.63), (0.35, 0.22, 0.04), 5), part("Box", (0.85, 0.55, 6.63), (0.35, 0.22, 0.04), 5),
        part("Cylinder", (-1.1, 2.6, 4.0), (0.18, 1.6, 0.18), 7), part("Cylinder", (1.1, 2.6, 4.0), (0.18, 1.6, 0.18), 7),
    ], materials)] + painters)
    cargo = obj("Cargo", tag="LevelFailTrigger", pos=(0, 1.8, -1.8),
                comment="The prisoner container. If it touches the ground, the cargo has fallen.",
                components=[
                    mesh([part("Box", (0, 0, 0), (2.4, 2.6, 8.0), 0), part("Box", (0, 0, 4.01), (2.0, 2.2, 0.04), 1),
                          part("Box", (-1.21, 0.6, 0), (0.03, 0.5, 7.6), 2), part("Box", (1.21, 0.6, 0), (0.03, 0.5, 7.6), 2)],
                         [[0.42, 0.46, 0.30], CONCRETE_DARK, ORANGE]),
                    box_collider((2.6, 2.8, 8.2), trigger=True),
                    comp("CargoFallTriggerScript", Gameplay_Script_handler="GameController"),
                ] + body_paint)
    children = [
        obj("Body", tag="Player", components=[box_collider((2.45, 2.0, 13.4), center=(0, 0.6, -0.1), friction=BODY_FRICTION)]),
        model,
        wheel("WheelFL", (-1.05, -0.45, 5.1), r, 0.42, steer=True),
        wheel("WheelFR", (1.05, -0.45, 5.1), r, 0.42, steer=True),
        wheel("WheelML", (-1.05, -0.45, -2.4), r, 0.5, motor=True, handbrake=True),
        wheel("WheelMR", (1.05, -0.45, -2.4), r, 0.5, motor=True, handbrake=True),
        cargo,
        intro_camera((6, 3, 14), 205, 10, False),
        obj("LoadingSign", active=False),
        guide_arrow("GuideArrow", 4.4, 4.0, controller=True, smooth=True, size=0.85),
        wheel("WheelRL", (-1.05, -0.45, -4.6), r, 0.5, motor=True, handbrake=True),
        wheel("WheelRR", (1.05, -0.45, -4.6), r, 0.5, motor=True, handbrake=True),
    ]
    return obj(name, tag="Player", active=False, components=[
        comp("Rigidbody", mass=12000, angularDrag=0.8, centerOfMass=[0, -0.6, 0.5]),
        camera_mounts(13.4, 3.1),
        comp("CarController", motorForce=62000, reverseForce=30000, brakeForce=110000, handbrakeForce=50000,
             maxSpeed=16, maxReverseSpeed=5, maxSteerAngle=36, steerSpeed=50, suspensionDistance=0.35,
             spring=110000, damper=10000, grip=1.25, antiRoll=0.8),
        comp("VehicleTrail"),
    ], children=children)


def dummy_truck(name, pos, yaw):
    """A static look-alike of the trailer truck, waiting at the depot until the real one takes
    over: painted as the real one is, so the one the player gets is the one that stood there."""
    materials, painters, _ = truck_paint()
    return obj(name, pos=pos, rot=(0, yaw, 0), components=[
        mesh([
            part("Box", (0, 1.25 + 1.15, 5.4), (2.5, 2.5, 2.4), 0),
            part("Box", (0, 1.9 + 1.15, 6.62), (2.2, 0.9, 0.04), 2),
            part("Box", (0, 0.35 + 1.15, -1.6), (2.5, 0.3, 9.6), 3),
            part("Box", (0, 1.8 + 1.15, -1.8), (2.4, 2.6, 8.0), 0),
            part("Cylinder", (-1.05, 0.55, 5.1), (1.1, 0.42, 1.1), 8, rot=(0, 0, 90)),
            part("Cylinder", (1.05, 0.55, 5.1), (1.1, 0.42, 1.1), 8, rot=(0, 0, 90)),
            part("Cylinder", (-1.05, 0.55, -2.4), (1.1, 0.5, 1.1), 8, rot=(0, 0, 90)),
            part("Cylinder", (1.05, 0.55, -2.4), (1.1, 0.5, 1.1), 8, rot=(0, 0, 90)),
            part("Cylinder", (-1.05, 0.55, -4.6), (1.1, 0.5, 1.1), 8, rot=(0, 0, 90)),
            part("Cylinder", (1.05, 0.55, -4.6), (1.1, 0.5, 1.1), 8, rot=(0, 0, 90)),
        ], materials),
        box_collider((2.5, 3.2, 13.0), center=(0, 1.9, 0.1)),
    ] + painters)


# --- Walkers -------------------------------------------------------------------------------------

WALK_CLIPS = [
    {"name": "WalkCycle", "loop": True, "length": 0.7, "tracks": [
        {"path": "LegL", "property": "rotation", "keys": [[0, 28, 0, 0], [0.35, -28, 0, 0], [0.7, 28, 0, 0]]},
        {"path": "LegR", "property": "rotation", "keys": [[0, -28, 0, 0], [0.35, 28, 0, 0], [0.7, -28, 0, 0]]},
        {"path": "ArmL", "property": "rotation", "keys": [[0, -22, 0, 0], [0.35, 22, 0, 0], [0.7, -22, 0, 0]]},
        {"path": "ArmR", "property": "rotation", "keys": [[0, 22, 0, 0], [0.35, -22, 0, 0], [0.7, 22, 0, 0]]},
    ]},
    {"name": "Stand", "tracks": [
        {"path": "LegL", "property": "rotation", "keys": [[0, 0, 0, 0]]},
        {"path": "LegR", "property": "rotation", "keys": [[0, 0, 0, 0]]},
        {"path": "ArmL", "property": "rotation", "keys": [[0, 0, 0, 0]]},
        {"path": "ArmR", "property": "rotation", "keys": [[0, 0, 0, 0]]},
    ]},
]


def limb(name, pos, size, material_color):
    return obj(name, pos=pos, components=[mesh([part("Box", (0, -size[1] / 2, 0), size)], [material_color])])


def walker(name, pos, yaw, to_stand, animator_on, suit=ORANGE, tag="criminal", trigger=True):
    """A walking character: idle until StartWalking, then walks at 2 m/s towards its pivot."""
    comps = [
        mesh([part("Box", (0, 1.25, 0), (0.6, 0.75, 0.34), 0), part("Box", (0, 1.82, 0), (0.3, 0.32, 0.3), 1),
              part("Box", (0, 1.99, -0.02), (0.32, 0.08, 0.32), 2)], [suit, SKIN, BLACK]),
        comp("LookAt", isDestinationStand=to_stand, anim="."),
        comp("Animator", enabled=animator_on, clips=WALK_CLIPS,
             parameters=[{"name": "Walk", "whenTrue": "WalkCycle", "whenFalse": "Stand"}]),
    ]
    if trigger:
        comps.append(box_collider((0.6, 1.8, 0.6), center=(0, 0.9, 0), trigger=True))
    return obj(name, pos=pos, rot=(0, yaw, 0), tag=tag, components=comps, children=[
        limb("LegL", (-0.15, 0.9, 0), (0.22, 0.9, 0.24), suit),
        limb("LegR", (0.15, 0.9, 0), (0.22, 0.9, 0.24), suit),
        limb("ArmL", (-0.39, 1.6, 0), (0.14, 0.72, 0.16), suit),
        limb("ArmR", (0.39, 1.6, 0), (0.14, 0.72, 0.16), suit),
    ])
