"""The gameplay HUD on one canvas: the four control groups, the countdown clock and kill counter,
the map, the on-screen driving controls, the parking bar, and the briefing, pause (with its
settings view), level-complete, level-fail and rating panels. Buttons call the gameplay
controller's operations by name; the driving controls call CarControls on Zevcontrol.
"""

from level1_harbour import HARBOUR_EAST, HARBOUR_NORTH, HARBOUR_WEST
from level1_map import ROADS, RIVER_NORTH, RIVER_SOUTH, MAP_MIN_X, MAP_MAX_X, MAP_MIN_Z, MAP_MAX_Z
from level1_controls import drive_control_animation, drive_control_tilt, hand_brake_sound, tapped_by_key, with_keys
from scenelib import bind, comp, image, obj, rect, text

CONTROLLER = "GameController"
GSH = "Gameplay_Script_Handler"
SOUND = "SoundManager"

PANEL_BG = [0.10, 0.12, 0.09, 0.94]
PANEL_EDGE = [0.80, 0.66, 0.18, 1]
BUTTON = [0.30, 0.36, 0.18, 1]
BUTTON_HOT = [0.80, 0.58, 0.10, 1]
HUD_BUTTON = [0.08, 0.09, 0.07, 0.62]
GOLD = [1.0, 0.84, 0.25, 1]
ROUTE_ORANGE = [1.0, 0.5, 0.08, 1]
ROUTE_PIECES = 32


def gsh_op(operation):
    return bind(CONTROLLER, GSH, operation)


def click_sound():
    return bind(SOUND, "soundManagerGamePlay", "playButtonClickedSound")


def button(name, label, anchor, pos, size, on_click=None, color=BUTTON, pivot=None, font=26, on_press=None,
           on_release=None, active=True):
    fields = {}
    if on_click:
        fields["onClick"] = on_click
    if on_press:
        fields["onPress"] = on_press
    if on_release:
        fields["onRelease"] = on_release
    return obj(name, active=active, components=[
        rect(anchor, pos, size, pivot=pivot),
        image(color, corner=10),
        comp("Button", **fields),
    ], children=[obj("Label", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                          text(label, font, bold=True)])])


def label(name, value, anchor, pos, size, font=24, color=(1, 1, 1, 1), pivot=None, align=None, bold=None):
    return obj(name, components=[rect(anchor, pos, size, pivot=pivot), text(value, font, list(color), align, bold)])


def frame(name, size, title):
    """The visible box of a panel, with its title."""
    return obj(name, components=[rect((0.5, 0.5), (0, 0), size), image(PANEL_BG, corner=18)], children=[
        obj("Edge", components=[rect((0, 0), anchor_max=(1, 0), size=(0, 6), pivot=(0.5, 0)), image(PANEL_EDGE)]),
        label("Title", title, (0.5, 0), (0, 22), (size[0] - 40, 50), 38, GOLD, pivot=(0.5, 0), bold=True),
    ])


def backdrop(name, children, active=False, components=()):
    """A panel: a dim screen-wide backdrop that keeps clicks off the HUD behind it."""
    return obj(name, active=active, components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0.45]),
    ] + list(components), children=children)


# --- Panels ------------------------------------------------------------------------------------

def objective_panel():
    # The message text must be child 0 of the panel's child 1.
    return backdrop("ObjectivePanel", [
        frame("Frame", (620, 380), "MISSION"),
        obj("MessageBox", components=[rect((0.5, 0.5), (0, -10), (560, 180)), image([0.18, 0.2, 0.15, 1], corner=12)],
            children=[obj("MessageText", components=[rect((0, 0), anchor_max=(1, 1), size=(-36, -24)),
                                                      text("", 28)]),
                      # What to drive and where, at the box's foot under a transport level's
                      # opening briefing (OpeningOrders), whose text is never more than two lines.
                      obj("Orders", active=False, components=[rect((0.5, 1), (0, -14), (540, 34), pivot=(0.5, 1)),
                                                              text("", 23, [1, 0.85, 0.2, 1])])]),
        button("OkButton", "OK", (0.5, 0.5), (0, 135), (200, 64), [gsh_op("Ok_dailoug_pressed")], BUTTON_HOT),
    ])


def pause_panel():
    show = {"name": "ShowSettings", "tracks": [
        {"path": "SettingsView", "property": "active", "keys": [[0, 1]]},
        {"path": "Buttons", "property": "active", "keys": [[0, 0]]}]}
    hide = {"name": "HideSettings", "tracks": [
        {"path": "SettingsView", "property": "active", "keys": [[0, 0]]},
        {"path": "Buttons", "property": "active", "keys": [[0, 1]]}]}
    views = bind("HUD/PausePanel", "Animation", "Play", "ShowSettings")
    closes = bind("HUD/PausePanel", "Animation", "Play", "HideSettings")
    settings = obj("SettingsView", active=False, children=[
        frame("Frame", (620, 400), "SETTINGS"),
        label("MusicLabel", "Music", (0.5, 0.5), (-200, -60), (160, 40), 28, align="Left"),
        obj("MusicSlider", components=[
            rect((0.5, 0.5), (80, -60), (340, 36)),
            comp("Slider", value=0.8, onValueChanged=[bind(SOUND, "soundManagerGamePlay", "musicValueChanged", dynamic=True)]),
        ]),
        label("EffectsLabel", "Effects", (0.5, 0.5), (-200, 20), (160, 40), 28, align="Left"),
        obj("EffectsSlider", components=[
            rect((0.5, 0.5), (80, 20), (340, 36)),
            comp("Slider", value=0.6, onValueChanged=[bind(SOUND, "soundManagerGamePlay", "soundValueChanged", dynamic=True)]),
        ]),
        button("CloseButton", "RESUME", (0.5, 0.5), (0, 120), (220, 64), [closes, gsh_op("resume_on_settings")], BUTTON_HOT),
    ])
    buttons = obj("Buttons", children=[
        frame("Frame", (620, 420), "PAUSED"),
        button("ResumeButton", "RESUME", (0.5, 0.5), (0, -70), (300, 60), [gsh_op("resume_game_play")], BUTTON_HOT),
        button("RestartButton", "RESTART", (0.5, 0.5), (-120, 10), (220, 60), [gsh_op("restart_game_play")]),
        button("HomeButton", "HOME", (0.5, 0.5), (120, 10), (220, 60), [gsh_op("home")]),
        button("SettingsButton", "SETTINGS", (0.5, 0.5), (0, 90), (300, 60), [click_sound(), views]),
    ])
    return backdrop("PausePanel", [buttons, settings], components=[
        comp("Animation", clips=[show, hide], playAutomatically=False, unscaledTime=True),
    ])


def balance_line(pos):
    """The coins the player holds, written by the controller as the panel opens."""
    return label("Balance", "", (0.5, 0.5), pos, (480, 32), 22, (0.85, 0.85, 0.75, 1))


def end_guard():
    """An end panel comes up while the player may still be firing or pressing: for a moment it
    takes no press, so that a click meant for the fight cannot land on RESTART or HOME."""
    return [comp("PressGuard", seconds=0.5)]


def complete_panel():
    return backdrop("CompletePanel", [
        frame("Frame", (620, 400), "Level Complete"),
        label("Coins", "Coins +500", (0.5, 0.5), (0, -92), (400, 44), 32, GOLD),
        label("Experience", "Experience +500 XP", (0.5, 0.5), (0, -48), (400, 44), 32, [0.6, 0.95, 0.5, 1]),
        balance_line((0, -6)),
        button("NextButton", "NEXT", (0.5, 0.5), (0, 70), (260, 64), [gsh_op("next_button_pressed")], BUTTON_HOT),
        button("RestartButton", "RESTART", (0.5, 0.5), (-140, 145), (220, 54), [gsh_op("restart_game_play")]),
        button("HomeButton", "HOME", (0.5, 0.5), (140, 145), (220, 54), [gsh_op("home")]),
    ], components=end_guard())


def fail_panel():
    return backdrop("FailPanel", [
        frame("Frame", (620, 360), "Level Failed"),
        label("Reason", "The mission has failed. Try it again!", (0.5, 0.5), (0, -40), (560, 70), 28),
        # Why it ended, written by the controller as the panel opens ("Time is up").
        label("Why", "", (0.5, 0.5), (0, 18), (560, 40), 26, GOLD),
        button("RestartButton", "RESTART", (0.5, 0.5), (-140, 90), (220, 60), [gsh_op("restart_game_play")], BUTTON_HOT),
        button("HomeButton", "HOME", (0.5, 0.5), (140, 90), (220, 60), [gsh_op("home")]),
        balance_line((0, 148)),
    ], components=end_guard())


def rate_panel():
    return backdrop("RatePanel", [
        frame("Frame", (620, 380), "Enjoying Convoy?"),
        label("Ask", "Mission accomplished! Would you rate the game?", (0.5, 0.5), (0, -40), (560, 80), 28),
        button("RateButton", "RATE US", (0.5, 0.5), (-140, 60), (220, 60), [gsh_op("RateUsClicked")], BUTTON_HOT),
        button("NotNowButton", "NOT NOW", (0.5, 0.5), (140, 60), (220, 60), [gsh_op("NotNowClicked")]),
        button("DislikeButton", "I DON'T LIKE IT", (0.5, 0.5), (0, 135), (300, 50), [gsh_op("dislike")],
               [0.35, 0.14, 0.12, 1], font=22),
    ], components=end_guard())


# --- HUD ------------------------------------------------------------------------------------------

PLAN_GROUND = [0.12, 0.18, 0.10, 1]


def place_mark(name, px, py, color, shape):
    """A place on the transport map, centred on its plan point: a square, a diamond, a circle, a
    plus or a frame."""
    def piece(piece_name, size, colour):
        return obj(piece_name, components=[rect((0.5, 0.5), (0, 0), size), image(colour, raycast=False)])
    def at(size):
        return rect((0, 0), (px, py), (size, size), pivot=(0.5, 0.5))
    if shape == "square":
        return obj(name, components=[at(9), image(color, raycast=False)])
    if shape == "diamond":
        return obj(name, rot=(0, 0, 45), components=[at(8), image(color, raycast=False)])
    if shape == "circle":
        return obj(name, components=[at(10), image(color, raycast=False, corner=5)])
    if shape == "plus":
        return obj(name, components=[at(11)], children=[piece("Across", (11, 3.5), color), piece("Down", (3.5, 11), color)])
    return obj(name, components=[at(10), image(color, raycast=False)], children=[piece("Hole", (4.5, 4.5), PLAN_GROUND)])


def minimap():
    """A small plan of the roads and the river, top right."""
    w, h = 150.0, 165.0
    sx = w / (MAP_MAX_X - MAP_MIN_X)
    sz = h / (MAP_MAX_Z - MAP_MIN_Z)

    def at(x, z):
        return ((x - MAP_MIN_X) * sx, (MAP_MAX_Z - z) * sz)

    kids = []
    x0, y0 = at(MAP_MIN_X, RIVER_NORTH)
    kids.append(obj("River", components=[rect((0, 0), (x0, y0), (w, (RIVER_NORTH - RIVER_SOUTH) * sz), pivot=(0, 0)),
                                          image([0.2, 0.45, 0.7, 0.9], raycast=False)]))
    hx, hy = at(HARBOUR_WEST, HARBOUR_NORTH)
    kids.append(obj("Harbour", components=[rect((0, 0), (hx, hy), ((HARBOUR_EAST - HARBOUR_WEST) * sx,
                                                                   (HARBOUR_NORTH - RIVER_NORTH) * sz), pivot=(0, 0)),
                                            image([0.2, 0.45, 0.7, 0.9], raycast=False)]))
    for name, ax, az, bx, bz in ROADS:
        px, py = at(min(ax, bx), max(az, bz))
        rw = max(3.0, abs(bx - ax) * sx)
        rh = max(3.0, abs(bz - az) * sz)
        if az == bz:
            py -= 1.5
        else:
            px -= 1.5
        kids.append(obj(name, components=[rect((0, 0), (px, py), (rw, rh), pivot=(0, 0)),
                                           image([0.85, 0.85, 0.8, 0.95], raycast=False)]))
    # Each place has a shape of its own as well as a colour, so that a player who cannot tell the
    # colours apart still can tell the places.
    for name, (x, z), color, shape in (("Base", (0, -180), [0.4, 0.8, 0.3, 1], "square"),
                                       ("Jail", (-60, 175), [0.9, 0.3, 0.2, 1], "diamond"),
                                       ("Helipad", (80, 190), [1, 0.8, 0.2, 1], "circle"),
                                       ("Camp", (164, -68), [0.9, 0.5, 0.1, 1], "plus"),
                                       ("Depot", (-110, -64), [0.5, 0.7, 0.9, 1], "frame")):
        px, py = at(x, z)
        kids.append(place_mark(name, px, py, color, shape))
    # The way to the target along the roads, drawn by MinimapMarkers with these pieces, under the
    # marks.
    for i in range(ROUTE_PIECES):
        kids.append(obj("Route%d" % i, active=False, components=[
            rect((0, 0), (0, 0), (1, 3), pivot=(0, 0.5)), image(ROUTE_ORANGE, raycast=False, corner=1.5)]))
    # The moving marks, drawn over the plan: the target the mission asks for, and the player's
    # vehicle as an arrow (a dot with a nose) turned to its heading.
    kids.append(obj("TargetMarker", active=False, components=[
        rect((0, 0), (0, 0), (16, 16), pivot=(0.5, 0.5)), image([1.0, 0.85, 0.1, 1], raycast=False, corner=8),
    ], children=[obj("Centre", components=[rect((0.5, 0.5), (0, 0), (7, 7)), image([0.5, 0.1, 0.05, 1], raycast=False,
                                                                                   corner=3.5)])]))
    kids.append(obj("PlayerMarker", active=False, components=[
        rect((0, 0), (0, 0), (12, 12), pivot=(0.5, 0.5)), image([0.25, 0.9, 1.0, 1], raycast=False, corner=6),
    ], children=[obj("Nose", components=[rect((0.5, 0), (0, 2), (5, 10), pivot=(0.5, 1)),
                                         image([0.25, 0.9, 1.0, 1], raycast=False, corner=2)])]))
    plan = "HUD/MapTransport/Plan/"
    return obj("MapTransport", components=[rect((1, 0), (-14, 14), (w + 10, h + 10), pivot=(1, 0)),
                                           image([0.12, 0.18, 0.10, 0.75], raycast=False, corner=8),
                                           comp("MinimapMarkers", mapMin=[MAP_MIN_X, MAP_MIN_Z], mapMax=[MAP_MAX_X, MAP_MAX_Z],
                                                planSize=[w, h], playerMarker=plan + "PlayerMarker",
                                                targetMarker=plan + "TargetMarker",
                                                routeParts=[plan + "Route%d" % i for i in range(ROUTE_PIECES)],
                                                routeWidth=3, edgeArrow="HUD/EdgeArrow",
                                                edgePointer="HUD/EdgeArrow/Pointer",
                                                edgeDistance="HUD/EdgeArrow/Distance/Text", edgeInset=[330, 175])],
               children=[obj("Plan", components=[rect((0, 0), (5, 5), (w, h), pivot=(0, 0))], children=kids)])


def edge_arrow():
    """Points to the target from the edge of the screen while it is out of view (MinimapMarkers
    places it): a dark disc with a gold nose, and how far the target is."""
    return obj("EdgeArrow", active=False, components=[rect((0.5, 0.5), (0, 0), (60, 60))], children=[
        obj("Pointer", components=[rect((0.5, 0.5), (0, 0), (60, 60))], children=[
            obj("Nose", rot=(0, 0, 45), components=[rect((0.5, 0.5), (0, -22), (26, 26)), image(GOLD, raycast=False)]),
            obj("Disc", components=[rect((0.5, 0.5), (0, 0), (46, 46)), image([0.08, 0.09, 0.07, 0.85], raycast=False,
                                                                                corner=23)]),
            obj("Core", components=[rect((0.5, 0.5), (0, -4), (14, 20)), image(GOLD, raycast=False, corner=5)]),
        ]),
        obj("Distance", components=[rect((0.5, 0.5), (0, 42), (110, 24)), image([0.08, 0.09, 0.07, 0.7], raycast=False,
                                                                               corner=8)],
            children=[obj("Text", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), text("", 17, GOLD, bold=True)])]),
    ])


def driving_controls():
    cc = "HUD/Zevcontrol"

    def held(name, label_text, anchor, pos, size, op, pivot):
        b = button(name, label_text, anchor, pos, size, color=HUD_BUTTON, pivot=pivot, font=24,
                   on_press=[bind(cc, "CarControls", op + "Pressed")] + drive_control_tilt(cc, name, True),
                   on_release=[bind(cc, "CarControls", op + "Released")] + drive_control_tilt(cc, name, False))
        return with_keys(b, name)

    return obj("Zevcontrol", active=False, components=[
        rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
        comp("CarControls", camera="RcMainCam", accelerateButton=cc + "/Accelerate", brakeButton=cc + "/Brake",
             leftButton=cc + "/Left", rightButton=cc + "/Right", handbrakeButton=cc + "/Handbrake",
             speedText=cc + "/Speed/Value"),
    ] + drive_control_animation(), children=[
        held("Left", "<", (0, 1), (24, -24), (110, 110), "Left", (0, 1)),
        held("Right", ">", (0, 1), (148, -24), (110, 110), "Right", (0, 1)),
        held("Accelerate", "GO", (1, 1), (-24, -24), (110, 140), "Accelerate", (1, 1)),
        held("Brake", "BRAKE", (1, 1), (-148, -24), (110, 110), "Brake", (1, 1)),
        held("Handbrake", "HAND", (1, 1), (-272, -24), (90, 90), "Handbrake", (1, 1)),
        hand_brake_sound(),
        # Between the steering and the pedals at the foot of the screen, where the ship shows its own.
        obj("Speed", comment="The driven vehicle's speed (CarControls).",
            components=[rect((0.5, 1), (0, -20), (200, 44), pivot=(0.5, 1)),
                        image([0.05, 0.06, 0.05, 0.55], corner=10, raycast=False)],
            children=[obj("Value", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                               text("SPEED 0 km/h", 24, GOLD, bold=True)])]),
    ])


def hud():
    gp_1 = obj("gp_1", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        button("PauseButton", "II", (0, 0), (18, 18), (64, 64), [gsh_op("pause_game_play")], HUD_BUTTON, pivot=(0, 0), font=30),
    ])
    gp_2 = obj("gp_2", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        tapped_by_key(button("CameraButton", "CAM", (0, 0), (94, 18), (76, 64), [gsh_op("change_camera_prespective")],
                             HUD_BUTTON, pivot=(0, 0), font=22), "v", [gsh_op("change_camera_prespective")]),
        tapped_by_key(button("ResetButton", "RESET", (1, 0.5), (-18, 66), (96, 64), [gsh_op("ResetJeep")], HUD_BUTTON,
                             pivot=(1, 0.5), font=22), "r", [gsh_op("ResetJeep")]),
    ])
    gp_3 = obj("gp_3", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        obj("Clock", components=[rect((0.5, 0), (0, 14), (170, 56), pivot=(0.5, 0)), image(HUD_BUTTON, raycast=False, corner=12)],
            children=[obj("TimerText", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), text("", 38, GOLD, bold=True)])]),
        # Shown only by a level with enemies to count (the controller's UpdateTotalKills).
        obj("Kills", active=False, components=[rect((0.5, 0), (-170, 20), (130, 44), pivot=(0.5, 0)), image(HUD_BUTTON, raycast=False, corner=10)],
            children=[
                label("Caption", "KILLS", (0, 0.5), (8, 0), (60, 30), 16, (0.8, 0.8, 0.7, 1), pivot=(0, 0.5), align="Left"),
                obj("TargetsKilled", components=[rect((1, 0.5), (-8, 0), (70, 36), pivot=(1, 0.5)), text("0 / 0", 22, align="Right")]),
            ]),
    ])
    gp_4 = obj("gp_4", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0))], children=[
        tapped_by_key(button("HornButton", "HORN", (1, 0.5), (-18, -10), (96, 64), [gsh_op("HornSoundClicked")],
                             HUD_BUTTON, pivot=(1, 0.5), font=22), "h", [gsh_op("HornSoundClicked")]),
    ])
    bar = obj("ParkingBar", active=False, comment="The parking's progress: the image's fill.", components=[
        rect((0.5, 0), (0, 96), (360, 26), pivot=(0.5, 0)),
        image([0.35, 0.95, 0.30, 1], fill=0.0, raycast=False),
    ], children=[
        obj("Track", components=[rect((0, 0), anchor_max=(1, 1), size=(8, 8)), image([1, 1, 1, 0.18], raycast=False, corner=6)]),
        # On a dark plate: the target's yellow beacon rises right behind it while the vehicle parks.
        obj("Label", components=[rect((0.5, 1), (0, 6), (150, 30), pivot=(0.5, 0)),
                                 image([0.08, 0.09, 0.07, 0.85], raycast=False, corner=8)],
            children=[obj("Text", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)),
                                              text("PARKING", 22, GOLD, bold=True)])]),
    ])
    # A change of vehicle cuts to the new one: black, clearing in under a second, under the panels
    # so that the stage briefing reads over it.
    fade = obj("StageFade", components=[rect((0, 0), anchor_max=(1, 1), size=(0, 0)), image([0, 0, 0, 0], raycast=False),
                                        comp("StageFade", cover="HUD/StageFade", seconds=0.8)])
    return obj("HUD", components=[comp("Canvas", sortOrder=1)], children=[
        gp_1, gp_2, gp_3, gp_4, minimap(), driving_controls(), bar, edge_arrow(), fade,
        objective_panel(), pause_panel(), complete_panel(), fail_panel(), rate_panel(),
    ])
