"""The tilt of the on-screen driving controls (carcontrolbuttonsanim on Zevcontrol): each control's
press and release also turn its image, and the keys that drive hold the controls too, so that the
controls move when the player drives with the keyboard."""

from scenelib import bind, comp, obj, rect, text

# Control name: (press handler, release handler, keys).
# The key action (the controls screen's table) each driving control stands for, so that the key
# shown at its foot is the one the player bound.
KEY_ACTIONS = {"Accelerate": "forward", "Brake": "back", "Left": "left", "Right": "right", "Handbrake": "brake"}

TILTS = {
    "Accelerate": ("racedown", "raceup", "up w"),
    "Brake": ("breakdown", "breakup", "down s"),
    "Left": ("leftbuttondown", "leftbuttonup", "left a"),
    "Right": ("rightbuttondown", "rightbuttonup", "right d"),
    "Handbrake": ("handbrakedown", "handbrakeup", "space"),
}


def drive_control_animation():
    return [comp("carcontrolbuttonsanim", HandBrakeSound="HUD/Zevcontrol/HandBrakeSound")]


def drive_control_tilt(cc, name, press):
    down, up, _ = TILTS[name]
    return [bind(cc, "carcontrolbuttonsanim", down if press else up, cc + "/" + name)]


def with_keys(button_obj, name):
    """The keys that drive hold the control too, as a finger would: its press and release run, so its
    image tilts and the car is driven through the same handlers."""
    for c in button_obj["components"]:
        if c["type"] == "Button":
            c["keys"] = TILTS[name][2]
    first = TILTS[name][2].split()[-1]
    button_obj["children"].append(obj("Key", components=[
        rect((0.5, 1), (0, -3), (100, 16), pivot=(0.5, 1)), text("[" + first.upper() + "]", 13, [1, 0.84, 0.25, 1]),
        comp("KeyLabel", text="[{%s}]" % KEY_ACTIONS[name], upperCase=True)]))
    return button_obj


def tapped_by_key(button_obj, key, action):
    """A HUD button that a key also presses, as a tap would: the key runs `action` (the bindings of
    its click) and its name shows at the foot of the button, as the helicopter's controls show
    theirs."""
    for c in button_obj["components"]:
        if c["type"] == "Button":
            c["keys"] = key
            c["onKeyPress"] = action
    button_obj["children"].append(obj("Key", components=[
        rect((0.5, 1), (0, -3), (90, 16), pivot=(0.5, 1)), text("[" + key.upper() + "]", 13, [1, 0.84, 0.25, 1])]))
    return button_obj


def hand_brake_sound():
    return obj("HandBrakeSound", components=[comp("AudioSource", clip="audio/handbrake.ogg", volume=0.8)])
