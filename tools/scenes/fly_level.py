#!/usr/bin/env python3
"""Flies a helicopter level (3, 9) or sails the ship level (4) from the menu to the complete
panel with the keyboard only, the way a player does: no teleports.

    tools/scenes/fly_level.py LEVEL [--convoy build/release/convoy] [--window] [--shots DIR] [--crash]

The helicopter climbs with space, descends with c, flies forward with w and turns with q and e
(the yaw buttons), landing on the target's pad;
the ship sails ahead with w and steers with a and d; level 4's trailer truck is driven as
tools/scenes/drive_level.py drives. Positions come from the `locate` command every few frames.
With --window the game runs in its window (use xvfb-run without a display); --shots writes
screenshots there. Prints the time taken and what was left on the clock. With --crash (levels 3 and
9) it takes off and comes down on the grass instead, which wrecks the helicopter and fails the
level. Standard library only.
"""

import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drive_level import FRAME, STEP_FRAMES, Game, Keys, drive_leg, wrap  # noqa: E402
from level1_air_sea import ROUTES_AIR_SEA  # noqa: E402
from level1_levels import TIME_LIMITS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CRUISE = 30.0   # flying height (m)
HOLD = 9.0      # height over a landing spot before it comes down onto the pad
TOUCHDOWN = 2.0  # the fastest it comes down onto a pad (m/s)


def where(game):
    x, y, z, yaw, speed = (float(v) for v in game.cmd("locate tag:Player").split())
    return x, y, z, yaw, speed


def fly_to(game, keys, target, log, shot=None):
    """Climbs, flies to `target` (x, z) and lands on its pad, until its target is done."""
    tx, tz = target
    last_y = None
    climbed = False
    while True:
        x, y, z, yaw, speed = where(game)
        vy = 0.0 if last_y is None else (y - last_y) / (STEP_FRAMES * FRAME)
        last_y = y
        dist = math.hypot(tx - x, tz - z)
        want = set()
        err = wrap(math.degrees(math.atan2(tx - x, tz - z)) - yaw)
        if y > CRUISE - 8:
            climbed = True
        # Over the spot and nearly still, it lands: the target counts only near the pad.
        landing = climbed and dist < 3 and speed < 2
        height = CRUISE if (dist > 22 or not climbed) else (0.0 if landing else HOLD)
        # Height: climb or sink towards the wanted height, braking the vertical speed near it and
        # touching down gently.
        gap = height - y
        if gap > 2 and vy < min(6.0, gap * 0.6):
            want.add("space")
        elif gap < -2 and vy > max(-TOUCHDOWN if landing else -4.0, gap * 0.5):
            want.add("c")
        elif landing and vy > -TOUCHDOWN:
            want.add("c")
        if climbed and dist > 2.5:
            if err > 6:
                want.add("e")
            elif err < -6:
                want.add("q")
            # Forward while roughly facing the spot, and not too fast for the distance left.
            if abs(err) < 25 and speed < max(2.0, min(16.0, dist * 0.45)):
                want.add("w")
        keys.set(want)
        if game.cmd("print HUD/ObjectivePanel") == "active":
            game.cmd("click HUD/ObjectivePanel/OkButton")
            log("  a briefing came up again in flight")
        if shot and climbed and dist < 200:
            shot()
            shot = None
        game.frames_pass(STEP_FRAMES)
        if game.cmd("print HUD/CompletePanel") == "active" or game.cmd("print HUD/FailPanel") == "active":
            keys.set(set())
            return
        if game.frames > 60 * 600:
            raise RuntimeError("the flight takes too long")


def crash(game, keys, shots, n):
    """Takes off, flies forward a little and comes down on ground tagged Terren."""
    keys.set({"space"})
    game.frames_pass(70)
    keys.set({"w"})
    game.frames_pass(180)
    keys.set({"c"})
    game.until("value HelicopterController.isBlast true", 10)
    keys.set(set())
    game.frames_pass(30)
    if shots:
        game.cmd("screenshot %s/level%d-crash.png" % (shots, n))
    game.until("active HUD/FailPanel", 3)


def sail(game, keys, points, log, shots=()):
    """Sails along `points`, stopping (the ship stops as soon as no key is held) at the last.
    `shots` are (test of x and z, take) pairs: each picture is taken once, the first time its
    test holds."""
    i = 1
    shots = list(shots)
    while True:
        x, y, z, yaw, speed = where(game)
        for shot in [s for s in shots if s[0](x, z)]:
            shot[1]()
            shots.remove(shot)
        tx, tz = points[i]
        dist = math.hypot(tx - x, tz - z)
        if dist < (3.0 if i == len(points) - 1 else 9.0):
            if i == len(points) - 1:
                keys.set(set())
                return
            i += 1
            continue
        err = wrap(math.degrees(math.atan2(tx - x, tz - z)) - yaw)
        want = set()
        if err > 4:
            want.add("d")
        elif err < -4:
            want.add("a")
        if abs(err) < 40:
            want.add("w")
        keys.set(want)
        game.frames_pass(STEP_FRAMES)
        if game.frames > 60 * 600:
            raise RuntimeError("the voyage takes too long")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("level", type=int, choices=sorted(ROUTES_AIR_SEA))
    ap.add_argument("--convoy", default=os.path.join(ROOT, "build", "release", "convoy"))
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--shots", help="folder for screenshots (window only)")
    ap.add_argument("--crash", action="store_true", help="come down on the grass (levels 3 and 9)")
    opts = ap.parse_args()
    log = print
    game = Game(opts.convoy, opts.window, tempfile.mkdtemp(prefix="convoy-fly-"))
    keys = Keys(game)
    shots = opts.shots if opts.window else None
    n = opts.level
    try:
        game.cmd("pref unlockLevelPrefTransport 10")
        game.frames_pass(1)
        game.cmd("click Canvas/MainMenu/Play")
        game.cmd("click Canvas/ModeSelection/Transport")
        game.cmd("click Menus_Script_Handler.level_transport[%d]" % (n - 1))
        game.until("scene Level1", 10)
        if opts.window:
            game.cmd("call LocalAdvertCard.Close")
        # The briefing may come more than once as the stages start (a player reads it and presses
        # OK each time); the clock runs from the first OK.
        game.until("active HUD/ObjectivePanel", 20)
        start_frames = None
        quiet = 0
        while quiet < 90:
            if game.cmd("print HUD/ObjectivePanel") == "active":
                game.frames_pass(30)
                game.cmd("click HUD/ObjectivePanel/OkButton")
                if start_frames is None:
                    start_frames = game.frames
                quiet = 0
            game.frames_pass(3)
            quiet += 3
        log("level %d: briefing confirmed with %s on the clock (limit %d s)" %
            (n, game.cmd("print TimeScript.TimerVal"), TIME_LIMITS[n]))

        def shoot(name):
            def take():
                game.cmd("screenshot %s/%s" % (shots, name))
            return take if shots else None

        if opts.crash and n in (3, 9):
            crash(game, keys, shots, n)
            log("level %d failed by a crash %.1f s after the briefing" % (n, (game.frames - start_frames) * FRAME))
            return 0
        if n in (3, 9):
            fly_to(game, keys, ROUTES_AIR_SEA[n][0][-1], log, shoot("level%d-flight.png" % n))
        else:
            # In the harbour: the radar as the ship comes through the mouth, and the basin ahead
            # on the way to the dock.
            pictures = [(lambda x, z: z > 52.0, shoot("level4-ship-radar.png")),
                        (lambda x, z: z > 58.0 and x > -2.0, shoot("level4-harbour.png"))] if shots else []
            sail_frames = game.frames
            sail(game, keys, ROUTES_AIR_SEA[4][0], log, pictures)
            game.until("inactive TransportLevels/Level4/Parkings/DockStop", 6)
            log("  dock reached after %.1f s (%.1f s of sailing)" %
                ((game.frames - start_frames) * FRAME, (game.frames - sail_frames) * FRAME))
            game.until("active HUD/ObjectivePanel", 6)
            game.frames_pass(20)
            game.cmd("click HUD/ObjectivePanel/OkButton")
            game.frames_pass(30)
            log("  truck leg starts with %s on the clock" % game.cmd("print TimeScript.TimerVal"))
            if shots:
                game.cmd("screenshot %s/level4-dock-truck.png" % shots)
            drive_leg(game, keys, ROUTES_AIR_SEA[4][1], "truck", log)
            log("  truck stopped with %s on the clock, fail panel %s" % (game.cmd("print TimeScript.TimerVal"), game.cmd("print HUD/FailPanel")))
        game.until("active HUD/CompletePanel", 12)
        end_clock = float(game.cmd("print TimeScript.TimerVal"))
        log("level %d complete: %.1f s from the briefing, %.0f s left on the clock" %
            (n, (game.frames - start_frames) * FRAME, end_clock))
        if shots:
            game.frames_pass(30)
            game.cmd("call LocalAdvertCard.Close", must=False)
            game.cmd("screenshot %s/level%d-complete.png" % (shots, n))
        return 0
    except RuntimeError as e:
        log("level %d: %s" % (n, e))
        try:
            log("  at " + game.cmd("locate tag:Player", must=False))
            for what in ("TimeScript.TimerVal", "HUD/ParkingBar", "HUD/FailPanel", "HUD/ObjectivePanel", "LevelsArchitecture.Counter"):
                log("  %s: %s" % (what, game.cmd("print " + what, must=False)))
        except Exception:
            pass
        return 1
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(main())
