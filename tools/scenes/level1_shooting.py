"""The shooting mode of the gameplay scene: the first-person rig (`FPS`), its HUD (`FpsHUD`) and
the six shooting levels (`ShootingLevels/Level1` to `Level6`), each in a place of its own on the
shared map. docs/LEVELS.md describes the levels.

Every level object carries LevelsArchitecture_shooting and SetGuns; its `Enemies` child is the
combat area (navigation mesh, pause flag) and holds the enemies, whose deaths are bound to the
level's EnemiesKilled. `TotalNoEnemies` is counted from the enemies built here.
"""

import math

from level1_map import (BLACK, CONCRETE, CONCRETE_DARK, OLIVE, OLIVE_DARK, ORANGE, ROOF_GREY, SKIN, STEEL, WOOD,
                        building)
from scenelib import bind, box_collider, comp, image, mesh, obj, part, rect, text, yaw_towards

GSH = "Gameplay_Script_Handler"
LA = "LevelsArchitecture_shooting"
CONTROLS = "FpsHUD/Controls"
HUD_BUTTON = [0.08, 0.09, 0.07, 0.55]
GOLD = [1.0, 0.84, 0.25, 1]
PRISONER = [0.90, 0.45, 0.10]
PRISONER_DARK = [0.55, 0.28, 0.08]
GUNMETAL = [0.18, 0.18, 0.20]

# --- The weapon list: 0 the pistol everyone has, 1 to 5 the guns of the gun selection, 6 the sniper.
WEAPONS = [
    # name, magazine size, scene reserve, fire rate, automatic, damage, range, spread, recoil, recoil limit, reload, pitch
    # The spreads and kicks leave a shot with the crosshair on a man's chest at 30 m a hit, held
    # fire included: the kick's bound stays inside his body there.
    ("Pistol", 12, 48, 4.0, False, 34, 80, 0.6, 1.4, 2.8, 1.2, 1.25),
    ("Carbine", 30, 60, 8.0, True, 22, 110, 0.45, 0.2, 0.5, 1.8, 1.1),
    ("Assault Rifle", 30, 60, 10.0, True, 26, 120, 0.4, 0.2, 0.5, 2.0, 1.0),
    ("Battle Rifle", 20, 40, 6.0, True, 40, 140, 0.4, 0.35, 0.7, 2.2, 0.9),
    ("Machine Gun", 60, 60, 12.0, True, 24, 120, 0.5, 0.15, 0.5, 3.2, 0.95),
    ("Marksman Rifle", 10, 20, 2.5, False, 70, 180, 0.4, 2.0, 2.5, 2.4, 0.8),
    ("Sniper Rifle", 5, 20, 1.2, False, 150, 320, 2.5, 3.0, 3.0, 2.8, 0.65),
]
SNIPER = 6
WOOD_STOCK = [0.42, 0.26, 0.13]
BLACK_POLYMER = [0.10, 0.10, 0.11]
OLIVE_POLYMER = [0.30, 0.33, 0.22]
TAN = [0.62, 0.52, 0.36]

# Each gun's own look in the hand, so that a player tells them apart: barrel length, furniture
# colour and what hangs on it (stock, magazine shape, handle, drum, scope, bipod).
GUN_LOOKS = [
    # barrel length, body length, furniture colour
    (0.22, 0.18, GUNMETAL),
    (0.42, 0.30, BLACK_POLYMER),
    (0.55, 0.34, OLIVE_POLYMER),
    (0.72, 0.40, WOOD_STOCK),
    (0.62, 0.42, TAN),
    (0.78, 0.36, WOOD_STOCK),
    (0.95, 0.40, BLACK_POLYMER),
]


def weapon_model(index):
    """A gun held in front of the camera; materials: 0 steel, 1 furniture, 2 dark steel."""
    barrel, body, _ = GUN_LOOKS[index]
    length = body * 0.7 + barrel  # to the muzzle
    parts = [
        part("Box", (0, 0, body * 0.25), (0.06, 0.08, body), 1),                     # receiver
        part("Box", (0, -0.09, 0.02), (0.045, 0.14, 0.07), 1, rot=(-12, 0, 0)),      # grip
        part("Cylinder", (0, 0.01, body * 0.7 + barrel * 0.5), (0.03, barrel, 0.03), 0, rot=(90, 0, 0)),
    ]
    if index == 0:
        parts.append(part("Box", (0, 0.035, 0.06), (0.055, 0.035, 0.22), 0))            # slide
    if index == 1:
        # Carbine: a skeleton stock of two thin bars and a short straight magazine.
        parts += [part("Box", (0, 0.02, -0.16), (0.02, 0.02, 0.26), 2), part("Box", (0, -0.05, -0.16), (0.02, 0.02, 0.26), 2),
                  part("Box", (0, -0.015, -0.29), (0.03, 0.1, 0.02), 2),
                  part("Box", (0, -0.12, 0.12), (0.04, 0.14, 0.06), 2)]
    if index == 2:
        # Assault rifle: a curved magazine, a carrying handle and a solid stock.
        parts += [part("Box", (0, -0.1, 0.13), (0.04, 0.1, 0.065), 2, rot=(10, 0, 0)),
                  part("Box", (0, -0.18, 0.16), (0.04, 0.09, 0.065), 2, rot=(28, 0, 0)),
                  part("Box", (0, 0.075, 0.1), (0.02, 0.05, 0.2), 2),
                  part("Box", (0, -0.02, -0.17), (0.055, 0.1, 0.26), 1),
                  part("Box", (0, 0, body * 0.5 + 0.12), (0.07, 0.07, 0.24), 1)]
    if index == 3:
        # Battle rifle: a long wooden stock and handguard, a box magazine, a muzzle brake.
        parts += [part("Box", (0, -0.035, -0.2), (0.06, 0.12, 0.34), 1, rot=(6, 0, 0)),
                  part("Box", (0, -0.005, body * 0.5 + 0.16), (0.07, 0.075, 0.34), 1),
                  part("Box", (0, -0.12, 0.14), (0.05, 0.13, 0.09), 2),
                  part("Cylinder", (0, 0.01, length + 0.06), (0.045, 0.05, 0.045), 2, rot=(90, 0, 0))]
    if index == 4:
        parts += [part("Box", (0, -0.02, -0.16), (0.06, 0.1, 0.24), 1),
                  part("Cylinder", (0, -0.11, 0.3), (0.14, 0.08, 0.14), 2),
                  part("Box", (-0.05, -0.1, length - 0.1), (0.015, 0.2, 0.015), 2, rot=(20, 0, 15)),
                  part("Box", (0.05, -0.1, length - 0.1), (0.015, 0.2, 0.015), 2, rot=(20, 0, -15))]
    if index in (5, 6):
        parts += [part("Box", (0, -0.03, -0.2), (0.055, 0.12, 0.32), 1),
                  part("Cylinder", (0, 0.085, 0.26), (0.05, 0.3 if index == 6 else 0.22, 0.05), 2, rot=(90, 0, 0))]
    if index == 5:
        parts.append(part("Box", (0, -0.11, 0.12), (0.045, 0.1, 0.07), 2))
    if index == 6:
        parts += [part("Box", (0, -0.1, 0.12), (0.045, 0.07, 0.08), 2),
                  part("Box", (-0.04, -0.1, length - 0.15), (0.015, 0.18, 0.015), 2, rot=(25, 0, 12)),
                  part("Box", (0.04, -0.1, length - 0.15), (0.015, 0.18, 0.015), 2, rot=(25, 0, -12))]
    return mesh(parts, [STEEL if index == 0 else GUNMETAL, GUN_LOOKS[index][2], [0.07, 0.07, 0.08]]), length


def weapons():
    out = []
    for i, (name, mag, reserve, rate, auto, damage, rng, spread, recoil, limit, reload, pitch) in enumerate(WEAPONS):
        model, length = weapon_model(i)
        fields = dict(displayName=name, owned=i == 0, magazine=mag, reserve=reserve, magazineSize=mag, fireRate=rate,
                      automatic=auto, damage=damage, range=rng, spread=spread, recoil=recoil, recoilLimit=limit,
                      reloadTime=reload, model="./Model", muzzleFlash="./Flash", fireSound="./Fire",
                      reloadSound="./Reload", emptySound="./Empty")
        shot = "audio/gunshot.ogg"
        if i == SNIPER:
            fields.update(scoped=True, zoomFieldOfView=12)
            shot, pitch = "audio/sniper_shot.ogg", 1.0
        out.append(obj("Weapon%d" % i, active=False, pos=(0.2, -0.2, 0.42), components=[comp("Weapon", **fields)],
                       children=[
                           obj("Model", components=[model]),
                           # Where the flame and the flash of light leave (platform/render/Effects.h).
                           obj("Flash", active=False, pos=(0, 0.01, length + 0.09)),
                           obj("Fire", components=[comp("AudioSource", clip=shot, volume=0.8, pitch=pitch)]),
                           obj("Reload", components=[comp("AudioSource", clip="audio/reload.ogg", volume=0.7)]),
                           obj("Empty", components=[comp("AudioSource", clip="audio/dry_fire.ogg", volume=0.7)]),
                       ]))
    return out


def hit_marks(count=14):
    """Reused in turn where shots land; each is a small body whose trigger lets a hit character
    know it was hit."""
    return obj("HitMarks", children=[
        obj("Mark%02d" % i, active=False, pos=(0, -50 - i, 0), components=[
            mesh([part("Box", (0, 0, 0), (0.14, 0.14, 0.02))], [[0.05, 0.05, 0.04]]),
            comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", radius=0.08, isTrigger=True),
        ]) for i in range(count)])


def fps_rig():
    """FPS_Parent: the player body with its camera and weapons, and the pool of hit marks."""
    view = obj("View", pos=(0, 1.6, 0), components=[
        comp("Camera", fieldOfView=65, nearClipPlane=0.05, farClipPlane=500, depth=3),
        comp("AudioListener"),
    ], children=weapons())
    player = obj("Player", comment="Fps_Player_new: placed at each level's start point.", components=[
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=80),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
        comp("PlayerHealth", onDeath=[bind("GameController", GSH, "level_fail_dailoug")], hurtFlash="FpsHUD/Controls/Hurt",
             scope="FpsHUD/Controls/Scope", scopeFlash="FpsHUD/Controls/Scope/Hurt",
             hurtSound="FPS/Player/Hurt", incoming="FpsHUD/Controls/Incoming"),
        comp("WeaponHolder", weapons=["FPS/Player/View/Weapon%d" % i for i in range(len(WEAPONS))], startWeapon=1,
             aimCamera="FPS/Player/View", hitMarks="FPS/HitMarks", scopeOverlay="FpsHUD/Controls/Scope",
             crosshair="FpsHUD/Controls/Crosshair", ammoText="FpsHUD/Controls/Status/Ammo",
             weaponText="FpsHUD/Controls/Status/WeaponName", hitMarker="FpsHUD/Controls/HitMarker",
             killMarker="FpsHUD/Controls/KillMarker", aimButton="FpsHUD/Controls/Aim",
             readyMark="FpsHUD/Controls/Scope/Dot"),
        comp("FpsPlayer", controls=CONTROLS, view="FPS/Player/View", weapons="FPS/Player"),
    ], children=[view, obj("Hurt", components=[comp("AudioSource", clip="audio/horn.ogg", volume=0.35, pitch=2.2)])])
    return obj("FPS", active=False, comment="The first-person rig of the shooting levels (FPS_Parent).",
               children=[player, hit_marks()])


# --- HUD -------------------------------------------------------------------------------------------

def hud_button(name, label, anchor, pos, size, pivot, on_press=None, on_release=None, on_click=None, font=22,
               key=None):
    """An on-screen control; `key` names the key or mouse button that does the same, under the label."""
    fields = {}
    if on_press:
        fields["onPress"] = on_press
    if on_release:
        fields["onRelease"] = on_release
    if on_click:
        fields["onClick"] = on_click
    children = [obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), text(label, font, bold=True)])]
    if key:
        children = [
            obj("Label", components=[rect((0, 0), (0, 4), (0, -size[1] * 0.34), pivot=(0.5, 0), anchor_max=(1, 1)),
                                     text(label, font, bold=True)]),
            obj("Key", components=[rect((0, 1), (0, -6), (0, 20), pivot=(0.5, 1), anchor_max=(1, 1)),
                                   text(key, 15, GOLD)]),
        ]
    return obj(name, components=[rect(anchor, pos, size, pivot=pivot), image(HUD_BUTTON, corner=40),
                                 comp("Button", **fields)], children=children)


def marker(name, color, half, edge, caption=None):
    """Four small squares on the crosshair's diagonals, `half` out from its middle, clear of its
    lines: a hit (or a kill) marker."""
    dots = [obj(n, components=[rect((0.5, 0.5), (dx * half, dy * half), (edge, edge)), image(color, raycast=False, corner=1)])
            for n, dx, dy in (("TopLeft", -1, -1), ("TopRight", 1, -1), ("BottomLeft", -1, 1), ("BottomRight", 1, 1))]
    if caption:
        dots.append(obj("Caption", components=[rect((0.5, 0.5), (0, half + 24), (120, 26)), text(caption, 20, color, bold=True)]))
    return obj(name, active=False, components=[rect((0.5, 0.5), (0, 0), (2 * half + edge, 2 * half + edge))], children=dots)


def incoming_marks():
    """PlayerHealth.incoming: a red band on the screen's edge towards each shot fired at the player
    (ahead, right, behind, left)."""
    red = [0.95, 0.12, 0.08, 0.75]
    return obj("Incoming", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        obj("Ahead", active=False, components=[rect((0.5, 0), (0, 6), (300, 12), pivot=(0.5, 0)), image(red, raycast=False, corner=6)]),
        obj("Right", active=False, components=[rect((1, 0.5), (-6, 0), (12, 240), pivot=(1, 0.5)), image(red, raycast=False, corner=6)]),
        obj("Behind", active=False, components=[rect((0.5, 1), (0, -6), (300, 12), pivot=(0.5, 1)), image(red, raycast=False, corner=6)]),
        obj("Left", active=False, components=[rect((0, 0.5), (6, 0), (12, 240), pivot=(0, 0.5)), image(red, raycast=False, corner=6)]),
    ])


# The gameplay HUD's panels: the overlays drawn over every canvas step aside while one is up.
PANELS = ["HUD/ObjectivePanel", "HUD/PausePanel", "HUD/CompletePanel", "HUD/FailPanel", "HUD/RatePanel"]


def ctl(op):
    return [bind(CONTROLS, "FpsControls", op)]


def fps_hud():
    bar_color = [0.85, 0.15, 0.12, 1]
    status = obj("Status", components=[rect((0, 0), (20, 96), (300, 92), pivot=(0, 0))], children=[
        obj("HealthBack", components=[rect((0, 0), (0, 0), (300, 24), pivot=(0, 0)), image([0, 0, 0, 0.55], raycast=False, corner=6)]),
        obj("HealthBar", components=[rect((0, 0), (3, 3), (294, 18), pivot=(0, 0)), image(bar_color, fill=1.0, raycast=False)]),
        # The gun's name and rounds sit on a dark plate, readable over sky, trees and roofs alike.
        obj("WeaponPlate", components=[rect((0, 0), (0, 28), (210, 62), pivot=(0, 0)), image([0, 0, 0, 0.55], raycast=False, corner=6)]),
        obj("WeaponName", components=[rect((0, 0), (8, 30), (292, 28), pivot=(0, 0)), text("", 22, GOLD, align="Left", bold=True)]),
        obj("Ammo", components=[rect((0, 0), (8, 58), (292, 30), pivot=(0, 0)), text("", 26, align="Left", bold=True)]),
    ])
    # Four dark bands leave a square window for the scope, with a thin cross in it.
    scope = obj("Scope", active=False, children=[
        obj("Top", components=[rect((0, 0), anchor_max=(1, 0), size=(0, 90), pivot=(0.5, 0)), image([0, 0, 0, 0.96], raycast=False)]),
        obj("Bottom", components=[rect((0, 1), anchor_max=(1, 1), size=(0, 90), pivot=(0.5, 1)), image([0, 0, 0, 0.96], raycast=False)]),
        obj("Left", components=[rect((0, 0), anchor_max=(0, 1), size=(250, 0), pivot=(0, 0.5)), image([0, 0, 0, 0.96], raycast=False)]),
        obj("Right", components=[rect((1, 0), anchor_max=(1, 1), size=(250, 0), pivot=(1, 0.5)), image([0, 0, 0, 0.96], raycast=False)]),
        obj("LineH", components=[rect((0.5, 0.5), (0, 0), (460, 2)), image([0, 0, 0, 0.9], raycast=False)]),
        obj("LineV", components=[rect((0.5, 0.5), (0, 0), (2, 460)), image([0, 0, 0, 0.9], raycast=False)]),
        # The dot goes while the rifle's bolt cycles: it is back when the next shot can go.
        obj("Dot", components=[rect((0.5, 0.5), (0, 0), (10, 10)), image([0.9, 0.1, 0.1, 1], raycast=False, corner=5)]),
        # A hit while scoped lights only a thin rim round the window, so the target stays in sight.
        obj("Hurt", active=False, children=[
            obj(name, components=[rect((0.5, 0.5), offset, size), image([0.9, 0.05, 0.05, 0.85], raycast=False)])
            for name, offset, size in (("Top", (0, -226), (460, 8)), ("Bottom", (0, 226), (460, 8)),
                                       ("Left", (-226, 0), (8, 460)), ("Right", (226, 0), (8, 460)))]),
    ])
    crosshair = obj("Crosshair", components=[rect((0.5, 0.5), (0, 0), (28, 28))], children=[
        obj("H", components=[rect((0.5, 0.5), (0, 0), (26, 2)), image([1, 1, 1, 0.85], raycast=False)]),
        obj("V", components=[rect((0.5, 0.5), (0, 0), (2, 26)), image([1, 1, 1, 0.85], raycast=False)]),
    ])
    hurt = obj("Hurt", active=False, components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                                 image([0.8, 0, 0, 0.25], raycast=False)])
    stick = obj("MoveStick", components=[rect((0, 1), (40, -40), (170, 170), pivot=(0, 1)),
                                         image([1, 1, 1, 0.10], corner=85), comp("StickPad", stick="./Knob")],
                children=[obj("Knob", components=[rect((0.5, 0.5), (0, 0), (70, 70)), image([1, 1, 1, 0.35], raycast=False, corner=35),
                                                  comp("Joystick", MovementRange=60)])])
    look = obj("LookPad", comment="Dragging on the right half of the screen turns the view.", components=[
        rect((0.5, 0), anchor_max=(1, 1), size=(0, 0), pivot=(0, 0)), image([1, 1, 1, 0.0]),
        comp("LookPad", controls=CONTROLS)])
    controls = obj("Controls", active=False, comment="FPS_controls: the on-screen combat controls.", components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
        comp("FpsControls", movement="FpsHUD/Controls/MoveStick/Knob"),
        comp("SetPlayerHealth", healthbar="FpsHUD/Controls/Status/HealthBar"),
    ], children=[
        look, hurt, scope, crosshair,
        marker("HitMarker", [1, 1, 1, 0.95], 9, 6),
        marker("KillMarker", [0.95, 0.15, 0.1, 1], 14, 9, caption="KILL"),
        incoming_marks(), status, stick,
        obj("EnemyMarks", comment="Marks over the enemies in view, nearest first: as many as a level has.", components=[
            comp("EnemyMarkers", camera="FPS/Player/View", count=6, hideUnder=PANELS, scope="FpsHUD/Controls/Scope",
                 scopeWindow=[460, 460])]),
        # Below the health bar, the gun's plate and the minimap, and above the buttons.
        obj("WaveNotice", active=False, comment="WaveNotice.notice: a level's next wave is coming.",
            components=[rect((0.5, 0), (0, 198), (560, 46), pivot=(0.5, 0)), image([0.05, 0.05, 0.04, 0.7], raycast=False, corner=10)],
            children=[obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), text("", 24, GOLD, bold=True)])]),
        obj("PauseKey", comment="Beside the HUD's pause button: on foot the mouse aims, the key pauses.",
            components=[rect((0, 0), (88, 30), (54, 40), pivot=(0, 0)), image(HUD_BUTTON, raycast=False, corner=10)],
            children=[obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), text("Esc", 18, GOLD, bold=True)])]),
        hud_button("Fire", "FIRE", (1, 1), (-40, -60), (130, 130), (1, 1), on_press=ctl("FirePressed"),
                   on_release=ctl("FireReleased"), font=26, key="left click"),
        hud_button("Reload", "R", (1, 1), (-190, -40), (80, 80), (1, 1), on_click=ctl("ReloadPressed"), key="R key"),
        hud_button("Switch", "GUN", (1, 1), (-290, -40), (90, 80), (1, 1), on_click=ctl("SwitchPressed"), key="Q, wheel"),
        hud_button("Aim", "AIM", (1, 1), (-190, -140), (90, 80), (1, 1), on_click=ctl("AimPressed"), key="hold right"),
    ])
    minimap = obj("Minimap", active=False, components=[comp("MinimapDisplay", player="FPS/Player", range=60, size=170,
                                                                hideUnder=PANELS)])
    return obj("FpsHUD", comment="The first-person HUD; the gameplay HUD's panels draw over it.",
               components=[comp("Canvas", sortOrder=0)], children=[controls, minimap])


# --- Characters -------------------------------------------------------------------------------------

# A man's limbs hang from these joints (hips, shoulders); FigureMotion swings them.
FIGURE_JOINTS = [[-0.15, 0.9, 0], [0.15, 0.9, 0], [-0.38, 1.6, 0.02], [0.38, 1.6, 0.02]]


def figure_parts(clothes, dark):
    """A man: legs, body, head, helmet and arms, the limbs hanging straight from their joints."""
    (lx, ly, lz), (rx, ry, rz), (ax, ay, az), (bx, by, bz) = FIGURE_JOINTS
    parts = [
        part("Box", (lx, ly - 0.45, lz), (0.22, 0.9, 0.25), 0), part("Box", (rx, ry - 0.45, rz), (0.22, 0.9, 0.25), 0),
        part("Box", (0, 1.25, 0), (0.6, 0.75, 0.32), 0), part("Box", (0, 1.8, 0), (0.3, 0.32, 0.3), 1),
        part("Box", (0, 1.98, 0), (0.32, 0.08, 0.32), 2),
        part("Box", (ax, ay - 0.35, az), (0.14, 0.7, 0.16), 0), part("Box", (bx, by - 0.35, bz), (0.14, 0.7, 0.16), 0),
    ]
    return mesh(parts, [clothes, SKIN, dark])


def figure_motion(holds_gun):
    """The man's limbs as parts 0, 1 (legs), 5 and 6 (arms) of figure_parts' model."""
    return comp("FigureMotion", parts=[0, 1, 5, 6], joints=FIGURE_JOINTS, holdsGun=holds_gun)


def enemy_gun():
    """The rifle in an enemy's hands, an object of its own so that it drops to the ground at death."""
    return obj("Gun", pos=(0.3, 1.3, 0.5), components=[mesh([
        part("Box", (0, 0, 0), (0.07, 0.1, 0.7)), part("Box", (0, -0.1, 0.08), (0.05, 0.14, 0.07), 1),
        part("Box", (0, -0.02, -0.3), (0.06, 0.12, 0.2), 1)], [GUNMETAL, [0.3, 0.22, 0.14]])])


def enemy(level, name, x, z, yaw, patrol=None, **tuning):
    fields = dict(hitPoints=100, onDeath=[bind("ShootingLevels/Level%d" % level, LA, "EnemiesKilled")],
                  muzzleFlash="./Flash", fireSound="./Fire", weapon="./Gun")
    if patrol:
        fields["patrolPoints"] = ["../Patrols/%s" % p for p in patrol]
    fields.update(tuning)
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[
        figure_parts(PRISONER, PRISONER_DARK),
        comp("Rigidbody", isKinematic=True, useGravity=False, mass=70),
        comp("CapsuleCollider", radius=0.38, height=1.9, center=[0, 0.95, 0]),
        comp("EnemyAgent", **fields),
        figure_motion(True),
    ], children=[
        enemy_gun(),
        obj("Flash", active=False, pos=(0.3, 1.3, 0.95)),
        obj("Fire", components=[comp("AudioSource", clip="audio/gunshot.ogg", volume=0.45, pitch=0.85)]),
    ])


def civilian(name, x, z, yaw, clothes=OLIVE):
    """A hostage or bystander: tagged Soldier, it falls dead when a shot lands on it."""
    death = {"name": "death", "tracks": [{"property": "rotation", "keys": [[0, 0, yaw, 0], [0.5, -88, yaw, 0]]}]}
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), tag="Soldier", components=[
        figure_parts(clothes, OLIVE_DARK),
        box_collider((0.7, 2.0, 0.5), center=(0, 1.0, 0), trigger=True),
        comp("Animation", clips=[death], playAutomatically=False),
        comp("CivillianHitTriger", HitSound="./Cry"),
        figure_motion(False),
    ], children=[
        obj("Body", components=[box_collider((0.62, 1.95, 0.42), center=(0, 0.98, 0))]),
        obj("Cry", components=[comp("AudioSource", clip="audio/dialogue.ogg", volume=0.6, pitch=1.4)]),
    ])


def crate(name, x, z, w=1.4, h=1.2, d=1.4, color=WOOD, yaw=0):
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[
        mesh([part("Box", (0, h / 2, 0), (w, h, d))], [color]), box_collider((w, h, d), center=(0, h / 2, 0))])


def sandbags(name, x, z, yaw=0, length=4.0):
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[
        mesh([part("Box", (0, 0.35, 0), (length, 0.7, 0.8)), part("Box", (0, 0.95, 0), (length - 0.4, 0.5, 0.7))],
             [[0.66, 0.58, 0.40]]),
        box_collider((length, 1.2, 0.8), center=(0, 0.6, 0))])


def tank(name, x, z, yaw):
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), components=[
        mesh([part("Box", (0, 0.9, 0), (3.4, 1.0, 6.6)), part("Box", (-1.5, 0.5, 0), (0.7, 1.0, 6.8), 1),
              part("Box", (1.5, 0.5, 0), (0.7, 1.0, 6.8), 1), part("Box", (0, 1.85, -0.4), (2.2, 0.9, 2.8)),
              part("Cylinder", (0, 1.9, 2.6), (0.24, 3.6, 0.24), 0, rot=(90, 0, 0))], [OLIVE, GUNMETAL]),
        box_collider((3.6, 2.3, 6.8), center=(0, 1.15, 0))])


def bomb(name, x, z):
    """A planted charge; it goes off if the level's clock runs out (shooting/Bomb)."""
    return obj(name, pos=(x, 0, z), components=[mesh([
        part("Box", (0, 0.25, 0), (0.6, 0.5, 0.4)), part("Box", (0, 0.52, 0), (0.2, 0.06, 0.1), 1)],
        [[0.2, 0.2, 0.18], [0.9, 0.1, 0.1]]), comp("Bomb", timer="GameController")])


def cutscene(level, at, look_from, look_to, seconds, enemies=1):
    """The intro: a camera gliding past the enemies' ground, from `look_from` to `look_to` (local
    positions), looking at `at`."""
    def key(t, p):
        yaw = yaw_towards(at[0] - p[0], at[2] - p[2])
        dx, dz = at[0] - p[0], at[2] - p[2]
        flat = (dx * dx + dz * dz) ** 0.5
        pitch = math.degrees(math.atan2(p[1] - at[1], max(flat, 0.1)))
        return [t, p[0], p[1], p[2]], [t, pitch, yaw, 0]
    a_pos, a_rot = key(0, look_from)
    b_pos, b_rot = key(seconds, look_to)
    enemies_text = "1 enemy" if enemies == 1 else "%d enemies" % enemies
    clip = {"name": "Glide", "tracks": [{"property": "position", "keys": [a_pos, b_pos]},
                                        {"property": "rotation", "keys": [a_rot, b_rot]}]}
    # A caption says what the fly-over shows and that control comes after it: the keys do nothing
    # meanwhile. Under the HUD's panels (a pause in the fly-over).
    caption = obj("Caption", components=[comp("Canvas", sortOrder=0)], children=[
        obj("BarTop", components=[rect((0, 0), anchor_max=(1, 0), size=(0, 56), pivot=(0.5, 0)), image([0, 0, 0, 0.8], raycast=False)]),
        obj("BarBottom", components=[rect((0, 1), anchor_max=(1, 1), size=(0, 56), pivot=(0.5, 1)), image([0, 0, 0, 0.8], raycast=False)]),
        obj("Title", components=[rect((0.5, 1), (0, -120), (900, 56), pivot=(0.5, 1)),
                                 text("ENEMY POSITIONS", 40, [1, 0.85, 0.2, 1], bold=True)]),
        obj("Subtitle", components=[rect((0.5, 1), (0, -84), (900, 34), pivot=(0.5, 1)),
                                    text("%s - the fight starts when the fly-over ends" % enemies_text, 24, [1, 1, 1, 0.95])]),
    ])
    return obj("Cutscene", active=False, comment="Intro cut-scene of level %d." % level, children=[
        obj("Camera", pos=look_from, components=[comp("Camera", fieldOfView=55, farClipPlane=500, depth=6),
                                                 comp("Animation", clips=[clip], clip="Glide")]),
        caption,
    ])


# --- The levels --------------------------------------------------------------------------------------

def shooting_level(number, centre, start, start_yaw, enemies, extra=(), patrols=(), area=(120, 30, 120),
                   sniper=False, cut=None, cut_seconds=4, comment=None, advancing=None, extra_components=()):
    """One level object at `centre` (world x, z); everything else is local to it."""
    x, z = centre
    la = comp(LA, fPSPlayer="FPS/Player", FPS_Parent="FPS", Fps_Player_new="FPS/Player", FPS_controls=CONTROLS,
              Enemies="./Enemies", TotalNoEnemies=len(enemies), Minimap="FpsHUD/Minimap", playerPos="./PlayerPos",
              Cutscene_delay=cut_seconds, Cutscene="./Cutscene", isSniperlevel=sniper or None)
    enemies_root = obj("Enemies", active=False, components=[
        comp("CombatArea", size=list(area), player="FPS/Player", pauseSource="GameController",
             pauseComponent=GSH, pauseField="IS_Paused", playerControls=CONTROLS, advancing=advancing),
    ], children=enemies + [obj("Patrols", children=[obj(n, pos=(px, 0, pz)) for n, px, pz in patrols])])
    at, a, b = cut
    return obj("Level%d" % number, active=False, pos=(x, 0, z), comment=comment,
               components=[la, comp("SetGuns")] + list(extra_components),
               children=[obj("PlayerPos", pos=(start[0], 0.05, start[1]), rot=(0, start_yaw, 0)),
                         cutscene(number, at, a, b, cut_seconds, len(enemies)), enemies_root, obj("Props", children=list(extra))])


def level1():
    # The army base (x -36 to 36, z -206 to -152): one prisoner walking round the yard.
    e = [enemy(1, "Prisoner", 0, -10, 90, patrol=["P1", "P2", "P3", "P4"], accuracy=0.3, damage=5, hitPoints=80)]
    patrols = [("P1", -8, -20), ("P2", 8, -20), ("P3", 8, 8), ("P4", -8, 8)]
    props = [crate("Crate1", -4, 14), crate("Crate2", 5, -4, 2, 1.4, 1.2, OLIVE_DARK)]
    return shooting_level(1, (0, -180), (0, 22), 180, e, props, patrols, area=(76, 30, 60),
                          cut=((0, 1, -5), (-20, 12, 18), (20, 12, 18)), cut_seconds=3,
                          comment="The base: one prisoner roaming the yard.")


# The open fights of levels 2 to 4 are for a newcomer who stands and fights: three to six men
# firing at once take a few per cent of health a second, each after a moment to react.
FAIR2 = dict(accuracy=0.25, damage=5, fireInterval=1.8, reactionTime=1.0)
FAIR3 = dict(accuracy=0.27, damage=5, fireInterval=1.8, reactionTime=1.0)
FAIR4 = dict(accuracy=0.28, damage=5, fireInterval=1.9, reactionTime=1.0)


def level2():
    # The base again: three prisoners shooting from cover around the barracks and headquarters.
    e = [
        enemy(2, "Gunman1", -14, 6, 20, **FAIR2),
        enemy(2, "Gunman2", 14, -4, 340, **FAIR2),
        enemy(2, "Gunman3", 2, -16, 0, patrol=["P1", "P2"], **FAIR2),
    ]
    patrols = [("P1", -6, -16), ("P2", 8, -18)]
    props = [sandbags("Bags1", -12, 9), sandbags("Bags2", 14, -1, 20), crate("Crate1", 0, 10), crate("Crate2", -4, 4)]
    return shooting_level(2, (0, -180), (0, 24), 180, e, props, patrols, area=(76, 30, 60),
                          cut=((0, 1, -6), (24, 14, 22), (-22, 12, 10)), cut_seconds=4,
                          comment="The base: three prisoners in cover.")


def level3():
    # The prison camp (x 142 to 186, z -96 to -40): four prisoners hold an army man among the cell blocks.
    e = [
        enemy(3, "Captor1", -2, 5, 270, **FAIR3),
        enemy(3, "Captor2", 7, -4, 250, **FAIR3),
        enemy(3, "Guard1", 16, -6, 270, patrol=["P1", "P2"], **FAIR3),
        enemy(3, "Guard2", -16, 6, 270, patrol=["P3", "P4"], **FAIR3),
    ]
    patrols = [("P1", 16, -6), ("P2", 16, 7), ("P3", -16, 7), ("P4", -16, -6)]
    props = [civilian("Hostage", 3, 1, 270), crate("Crate1", -8, -2), crate("Crate2", 8, 7, 2.0, 1.2, 1.2),
             sandbags("Bags", -6, 9, 90)]
    return shooting_level(3, (164, -68), (-34, 0), 90, e, props, patrols, area=(80, 30, 70),
                          cut=((0, 1, 0), (-30, 10, -24), (-30, 10, 22)), cut_seconds=4,
                          comment="The prison camp: four prisoners and their hostage (a civilian).")


def level4():
    # The town on Central Road: two waves, the second coming from the far end when it hears the fight.
    e = [
        enemy(4, "Near1", -8, 14, 180, **FAIR4),
        enemy(4, "Near2", 8, 10, 190, **FAIR4),
        enemy(4, "Near3", 0, 20, 175, patrol=["P1", "P2"], **FAIR4),
        enemy(4, "Far1", -20, 40, 180, hearingRange=90, **FAIR4),
        enemy(4, "Far2", 20, 38, 180, hearingRange=90, **FAIR4),
        enemy(4, "Far3", 16, 30, 200, hearingRange=90, **FAIR4),
    ]
    patrols = [("P1", -6, 22), ("P2", 6, 22)]
    props = [civilian("Shopkeeper", -14, 2, 90, [0.3, 0.35, 0.6]), civilian("Passer", 14, 26, 270, [0.6, 0.3, 0.4]),
             crate("Crate1", -4, 6), crate("Crate2", 6, 16, 2.2, 1.2, 1.2, OLIVE_DARK),
             sandbags("Bags1", -2, 28), sandbags("Bags2", 10, 32), crate("Crate3", -14, 34)]
    wave = comp("WaveNotice", wave=["./Enemies/Far%d" % i for i in (1, 2, 3)], notice=CONTROLS + "/WaveNotice",
                message="SECOND WAVE: 3 MORE FROM THE NORTH", seconds=4)
    return shooting_level(4, (-30, -80), (0, -4), 0, e, props, patrols, area=(60, 30, 90),
                          cut=((0, 1, 30), (-18, 12, 0), (18, 12, 10)), cut_seconds=4,
                          comment="South of the town: a first group close by, a second one further north.",
                          extra_components=[wave])


def level5():
    # The truck depot (warehouse at -88, -70): two prisoners planting bombs on the trucks, far off.
    e = [
        enemy(5, "Bomber1", -4, 0, 90, accuracy=0.5, damage=9, sightRange=60, hearingRange=40),
        enemy(5, "Bomber2", 6, 8, 270, accuracy=0.5, damage=9, sightRange=60, hearingRange=40),
    ]
    props = [bomb("Bomb1", -2.5, 0), bomb("Bomb2", 4.5, 8), crate("Cover1", -21, -50, 3, 1.3, 1.2),
             crate("Cover2", -16, -44, 1.4, 1.3, 1.4)]
    return shooting_level(5, (-112, -50), (-23, -55), 19, e, props, area=(56, 30, 120), sniper=True,
                          cut=((0, 1, 4), (-14, 8, -20), (14, 8, -12)), cut_seconds=4,
                          comment="The depot: a sniper level, two bombers 80 m away.")


def level6():
    # North of North Road, east of the helipad: a bomber at the tank and five guards who come
    # hunting at the first shot; the player starts 80 m to the north. The guards come on two at a
    # time, hold their ground a while between rushes, take longer to aim and hit much less hard at
    # the long end of their range: a sniper who takes one every few seconds wins with health to
    # spare, and one who needs 15 s a shot still wins.
    guard = dict(accuracy=0.5, damage=10, hearingRange=140, sightRange=55, fireRange=32, farDamage=0.35,
                 farReactionTime=1.8, rushTime=4.0, holdTime=3.5)
    e = [
        enemy(6, "Bomber", -3, 0, 270, accuracy=0.55, damage=10, hearingRange=140),
        enemy(6, "Guard1", 8, 6, 0, **guard),
        enemy(6, "Guard2", -10, 8, 340, **guard),
        enemy(6, "Guard3", 4, 12, 20, patrol=["P1", "P2"], **guard),
        enemy(6, "Guard4", -14, -8, 10, **guard),
        enemy(6, "Guard5", 14, -6, 350, patrol=["P3", "P4"], **guard),
    ]
    patrols = [("P1", -6, 14), ("P2", 10, 14), ("P3", 16, -4), ("P4", 16, 14)]
    props = [tank("Tank", 0, 2, 0), bomb("Bomb", -1.9, 0), sandbags("Bags1", 0, 22), sandbags("Bags2", -12, 20, 20),
             sandbags("Bags3", 12, 24, -15), crate("Crate1", -6, 40, 2.4, 1.3, 1.4), crate("Crate2", 6, 52, 1.4, 1.3, 2.4),
             crate("Crate3", -4, 64, 2.4, 1.3, 1.2), sandbags("Bags4", 0, 74, 0, 5)]
    return shooting_level(6, (130, 110), (0, 80), 180, e, props, patrols, area=(70, 30, 170), sniper=True,
                          cut=((0, 1, 0), (-20, 14, 30), (22, 12, 20)), cut_seconds=5,
                          comment="East of the helipad: a sniper level, a bomber at the tank and five guards.",
                          advancing=2)


def shooting_levels_root():
    return obj("ShootingLevels", children=[level1(), level2(), level3(), level4(), level5(), level6()])


def shooting_level_paths():
    """totalLevels_Shooting: entry 0 belongs to no level."""
    return [None] + ["ShootingLevels/Level%d" % n for n in range(1, 7)]


def shooting_roots():
    return [fps_rig(), shooting_levels_root(), fps_hud()]
