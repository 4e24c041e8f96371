#!/usr/bin/env python3
"""Writes assets/scenes/Level1.json, the gameplay scene, from the modules beside this file.

    tools/scenes/make_level1.py            # writes the scene
    tools/scenes/make_level1.py --check    # fails if the file on disk differs from what it would write

Python 3 with the standard library only; the output is the same byte for byte on every run.
docs/LEVELS.md describes the map and the levels.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from level1_air_sea import controls as air_sea_controls  # noqa: E402
from level1_harbour import clear_grounds  # noqa: E402
from level1_horizon import horizon  # noqa: E402
from level1_hud import hud  # noqa: E402
from level1_levels import level_paths, levels_root, shared_vehicles, with_opening_orders  # noqa: E402
from level1_shooting import shooting_level_paths, shooting_roots  # noqa: E402
import level1_surfaces  # noqa: E402
from level1_map import (BRICK, CONCRETE_DARK, HELIPAD_STOP, LEAF, OLIVE, OLIVE_DARK, ORANGE, PLASTER, RED,  # noqa: E402
                        ROOF_RED, STEEL, WHITE, WOOD, YELLOW, Lcg, TREE_PREFABS, free_spot, map_root, view_blocker)
from level1_tank import tank_levels  # noqa: E402
from level1_traffic import traffic  # noqa: E402
from level1_roadgraph import road_graph  # noqa: E402
from level1_weather import rain_camera, sky_and_decorations, weather  # noqa: E402
from scenelib import box_collider, comp, dumps, mesh, obj, part  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "scenes", "Level1.json")

# The same default record as the menu's DataHandler (the menu's one is the one that lives on).
DEFAULT_RECORD = {
    "isFirstTime": True, "isUnlimitedAmmo": False, "coins": 300,
    "chapters": [{"isUnlock": True, "unlockLevels": 0}, {"isUnlock": False, "unlockLevels": 0}],
    "continuesDaysPlaying": 0,
    "Guns": [{"isUnlock": True, "Ammo": 120}, {"isUnlock": False, "Ammo": 90}, {"isUnlock": False, "Ammo": 150},
             {"isUnlock": False, "Ammo": 60}, {"isUnlock": False, "Ammo": 24}],
}


def environment():
    return obj("Environment", components=[
        comp("RenderSettings",
             sky={"name": "ClearDay", "top": [0.30, 0.50, 0.82], "horizon": [0.80, 0.86, 0.90], "bottom": [0.45, 0.47, 0.40],
                  "clouds": 0.35, "cloudColor": [0.97, 0.97, 0.98]},
             ambientMode="Trilight", ambientSkyColor=[0.55, 0.60, 0.70], ambientEquatorColor=[0.45, 0.45, 0.42],
             ambientGroundColor=[0.26, 0.25, 0.20], fog=True, fogColor=[0.78, 0.84, 0.88],
             fogStartDistance=160, fogEndDistance=480),
        comp("LevelTimer_System", directionalLight="Environment/Sun", directionalLight_Rotation_TimingLevel=5,
             dividingFactor=4, factor_ForIntensity=0.00004),
    ] + weather(), children=[
        obj("Sun", rot=(38, -40, 0), components=[comp("Light", intensity=1.05, color=[1, 0.96, 0.88])]),
        rain_camera(),
    ])


def cameras():
    """The chase camera rig with the three view cameras, and the map's overview camera."""
    # The first view is the high one behind the vehicle (where its CameraMounts say): it shows the
    # road ahead best. CAM goes on to the close view and then to the rig's own chase view.
    views = obj("CamPivot", children=[
        obj("MainView", pos=(0, 10, -6), rot=(22, 0, 0),
            components=[comp("Camera", fieldOfView=55, farClipPlane=500), comp("AudioListener")]),
        obj("SecondView", active=False, pos=(0, -2.8, 5.0), rot=(-6, 0, 0),
            components=[comp("Camera", fieldOfView=62, farClipPlane=500), comp("AudioListener")]),
        obj("ThirdView", active=False,
            components=[comp("Camera", fieldOfView=60, farClipPlane=500), comp("AudioListener")]),
        obj("CamPos", comment="Follows the main view's local position while driving."),
    ])
    rig = obj("RcMainCam", active=False, components=[
        comp("CarCamera", distance=10, height=5, rotationDamping=3, heightDamping=2, lookAtHeight=1.5),
        # The close and high views sit where each vehicle's CameraMounts say.
        comp("MountedViews", chase="RcMainCam", closeView="RcMainCam/CamPivot/SecondView",
             highView="RcMainCam/CamPivot/MainView"),
    ], children=[views])
    overview = obj("OverviewCamera", pos=(0, 140, -300), rot=(28, 0, 0),
                   comment="Draws when no other camera does (levels without content).",
                   components=[comp("Camera", fieldOfView=55, farClipPlane=900, depth=-10)])
    return [rig, overview]


def controller():
    return obj("GameController", components=[
        comp("Gameplay_Script_Handler",
             totalLevels_Transport=level_paths(), totalLevels_Shooting=shooting_level_paths(),
             LevelProps=["LevelProps/MarketDay", "LevelProps/Exercise", "LevelProps/Autumn"],
             objective_dailoug="HUD/ObjectivePanel", pause_dailoug="HUD/PausePanel",
             level_complete="HUD/CompletePanel", level_fail="HUD/FailPanel", RateUsDialogue="HUD/RatePanel",
             gp_1="HUD/gp_1", gp_2="HUD/gp_2", gp_3="HUD/gp_3", gp_4="HUD/gp_4",
             map_transport="HUD/MapTransport", TargetsKilled="HUD/gp_3/Kills/TargetsKilled",
             killsCounter="HUD/gp_3/Kills", completeExperience="HUD/CompletePanel/Experience",
             completeBalance="HUD/CompletePanel/Balance", failBalance="HUD/FailPanel/Balance",
             stageFade="HUD/StageFade",
             failReasonText="HUD/FailPanel/Why",
             main_camera="RcMainCam/CamPivot/MainView", second_camera="RcMainCam/CamPivot/SecondView",
             third_camera="RcMainCam/CamPivot/ThirdView", totalCamerasUsed_MainCameras=3,
             camPos="RcMainCam/CamPivot/CamPos", Truck="Vehicles/ArmyBus",
             soundManagerGamePlayHandler="SoundManager", HornSound="GameController/Horn",
             skyboxrotation=True, lts="Environment"),
        # Held until the first OK of the briefing: the opening fly-over and the reading time are free.
        comp("TimeScript", TimerVal=60.0, TimerText="HUD/gp_3/Clock/TimerText", mm_ss=True, Stop=True,
             Time_clock="HUD/gp_3/Clock"),
    ], children=[
        obj("Horn", components=[comp("AudioSource", clip="audio/horn.ogg", volume=0.9)]),
    ])


def sound_manager():
    def source(name, clip, loop=False, volume=1.0):
        return obj(name, components=[comp("AudioSource", clip="audio/" + clip, loop=loop or None, volume=volume)])

    return obj("SoundManager", components=[
        comp("soundManagerGamePlay", gp="./Music", buttonClicked="./Click", levelComplete="./LevelComplete",
             levelFail="./LevelFail", objDialogue="./Dialogue",
             musicBar="HUD/PausePanel/SettingsView/MusicSlider", soundBar="HUD/PausePanel/SettingsView/EffectsSlider"),
    ], children=[
        source("Music", "music_gameplay.ogg", loop=True),
        source("Click", "click.ogg"),
        source("LevelComplete", "level_complete.ogg"),
        source("LevelFail", "level_fail.ogg"),
        source("Dialogue", "dialogue.ogg"),
    ])


def data_handler():
    return obj("DataHandler", comment="Only used when this scene is played on its own; the menu's one survives.",
               components=[comp("DataHandler", Data=DEFAULT_RECORD)])


# --- Decoration variants -------------------------------------------------------------------------

def scatter(rng, count, area, margin, build, landmarks=True):
    """`count` decorations at free spots of an area (x0, z0, x1, z1), at least `margin` off the roads."""
    out, tries = [], 0
    while len(out) < count and tries < count * 40:
        tries += 1
        x = rng.uniform(area[0], area[2])
        z = rng.uniform(area[1], area[3])
        if free_spot(x, z, margin, landmarks):
            out.append(build(len(out), x, z, rng.uniform(0, 360)))
    return out


def market_day():
    rng = Lcg(501)
    colors = [RED, YELLOW, [0.2, 0.45, 0.8], [0.3, 0.65, 0.3], ORANGE]

    def stall(i, x, z, yaw):
        c = rng.pick(colors)
        # The counter and the two posts that hold the awning are solid, as drawn, down to the ground.
        return obj("Stall%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Box", (0, 0.5, 0), (3, 1, 1.6), 0), part("Box", (0, 2.3, 0), (3.4, 0.15, 2.2), 1),
            part("Box", (-1.5, 1.2, -0.9), (0.1, 2.4, 0.1), 2), part("Box", (1.5, 1.2, -0.9), (0.1, 2.4, 0.1), 2),
        ], [WOOD, c, STEEL]), box_collider((3, 1, 1.6), center=(0, 0.5, 0))], children=[
            obj("Post%d" % k, pos=(side * 1.5, 0, -0.9), components=[box_collider((0.1, 2.4, 0.1), center=(0, 1.2, 0))])
            for k, side in enumerate((-1, 1))])

    def car(i, x, z, yaw):
        c = rng.pick([[0.7, 0.1, 0.1], [0.15, 0.3, 0.6], [0.85, 0.85, 0.85], [0.2, 0.2, 0.22]])
        return obj("ParkedCar%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Box", (0, 0.65, 0), (1.8, 0.7, 4.2), 0), part("Box", (0, 1.25, -0.3), (1.6, 0.6, 2.2), 1),
            part("Cylinder", (-0.9, 0.35, 1.3), (0.7, 0.25, 0.7), 2, rot=(0, 0, 90)),
            part("Cylinder", (0.9, 0.35, 1.3), (0.7, 0.25, 0.7), 2, rot=(0, 0, 90)),
            part("Cylinder", (-0.9, 0.35, -1.3), (0.7, 0.25, 0.7), 2, rot=(0, 0, 90)),
            part("Cylinder", (0.9, 0.35, -1.3), (0.7, 0.25, 0.7), 2, rot=(0, 0, 90)),
        ], [c, [0.55, 0.7, 0.8], [0.07, 0.07, 0.07]]), box_collider((1.8, 1.5, 4.2), center=(0, 0.75, 0))])

    return obj("MarketDay", comment="Market stalls and parked cars around the town.", children=
               scatter(rng, 10, (-48, -14, 70, -8), 7.5, stall, False) + scatter(rng, 8, (-48, -34, 70, -28), 7.5, car, False)
               + scatter(rng, 6, (-120, 60, 120, 90), 9, car))


def exercise():
    rng = Lcg(777)

    def tent(i, x, z, yaw):
        return obj("Tent%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Wedge", (0, 1.1, -1.25), (4, 2.2, 2.5), 0), part("Wedge", (0, 1.1, 1.25), (4, 2.2, 2.5), 0, rot=(0, 180, 0)),
        ], [OLIVE]), box_collider((4, 2.2, 5), center=(0, 1.1, 0))])

    def sandbags(i, x, z, yaw):
        return obj("Sandbags%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Box", (0, 0.3, 0), (4, 0.6, 0.8), 0), part("Box", (0, 0.85, 0), (3.4, 0.5, 0.7), 0),
        ], [[0.66, 0.58, 0.40]]), box_collider((4, 1.1, 0.8), center=(0, 0.55, 0))])

    def crates(i, x, z, yaw):
        return obj("Crates%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Box", (0, 0.6, 0), (1.2, 1.2, 1.2), 0), part("Box", (1.3, 0.6, 0), (1.2, 1.2, 1.2), 0),
            part("Box", (0.65, 1.8, 0), (1.2, 1.2, 1.2), 1),
        ], [WOOD, OLIVE_DARK]), box_collider((2.5, 2.4, 1.2), center=(0.65, 1.2, 0))])

    return obj("Exercise", comment="An army exercise: tents, sandbags and supply crates in the fields.", children=
               scatter(rng, 8, (-120, -100, 120, -30), 10, tent) + scatter(rng, 10, (-120, 60, 120, 200), 10, sandbags)
               + scatter(rng, 10, (-120, -100, 120, 20), 9, crates))


def autumn():
    rng = Lcg(909)

    def tree(i, x, z, yaw):
        c = rng.pick([[0.85, 0.45, 0.12], [0.75, 0.25, 0.10], [0.90, 0.70, 0.15]])
        s = rng.uniform(0.9, 1.3)
        return obj("AutumnTree%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), scale=(s, s, s), components=[mesh([
            part("Box", (0, 1.5, 0), (0.5, 3, 0.5), 0), part("Sphere", (0, 4.3, 0), (3.6, 3.2, 3.6), 1),
        ], [WOOD, c]), box_collider((0.6, 3, 0.6), center=(0, 1.5, 0))],
            children=[view_blocker((0, 4.3, 0), (3.6, 3.2, 3.6))])

    def bale(i, x, z, yaw):
        return obj("HayBale%02d" % i, pos=(x, 0, z), rot=(0, yaw, 0), components=[mesh([
            part("Cylinder", (0, 0.8, 0), (1.6, 1.4, 1.6), 0, rot=(0, 0, 90)),
        ], [[0.85, 0.72, 0.35]]), box_collider((1.4, 1.6, 1.6), center=(0, 0.8, 0))])

    return obj("Autumn", comment="Autumn colours: orange trees and hay bales in the fields.", children=
               scatter(rng, 16, (-150, -150, 150, 200), 12, tree) + scatter(rng, 12, (-150, -150, 150, 200), 12, bale))


def level_props():
    return obj("LevelProps", comment="Decoration variants; the controller shows one of them at random.",
               children=[clear_grounds(v) for v in (market_day(), exercise(), autumn())])


def helipad_camera():
    """The landing camera shown while a vehicle stands on the helipad."""
    x, z = HELIPAD_STOP
    return obj("HelipadCamera", children=[
        obj("LandingZone", pos=(x, 2, z), components=[box_collider((18, 4, 18), trigger=True),
                                                        comp("Landing_cam", Landingcam="../LandingCamera")]),
        obj("LandingCamera", active=False, pos=(x - 24, 13, z - 22), rot=(17, 47, 0),
            components=[comp("Camera", fieldOfView=55, depth=8)]),
    ])


def with_air_sea_controls(hud_root):
    """The helicopter's and the ship's on-screen controls join the HUD, under the panels."""
    kids = hud_root["children"]
    at = next(i for i, c in enumerate(kids) if c["name"] == "ObjectivePanel")
    hud_root["children"] = kids[:at] + air_sea_controls() + kids[at:]
    return hud_root


def scene():
    return {
        "comment": "The gameplay scene. Written by tools/scenes/make_level1.py; edit that, not this file.",
        "prefabs": TREE_PREFABS,
        "objects": [
            environment(),
            controller(),
            sound_manager(),
            data_handler(),
        ] + cameras() + [
            map_root(),
            traffic(),
            road_graph(),
            sky_and_decorations(),
            horizon(),
            helipad_camera(),
            level_props(),
            shared_vehicles(),
            with_opening_orders(tank_levels(levels_root())),
            with_air_sea_controls(hud()),
        ] + shooting_roots(),
    }


def main():
    text = dumps(level1_surfaces.apply(scene()))
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is out of date: run tools/scenes/make_level1.py" % OUT)
                return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote %s (%d bytes)" % (OUT, len(text.encode("utf-8"))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
