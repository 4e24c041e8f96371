#!/usr/bin/env python3
"""Drives a transport level from start to finish with the keyboard, the way a player does.

    tools/scenes/drive_level.py LEVEL [--convoy build/release/convoy] [--window] [--shots DIR]

It starts the game in the menu with a playtest script on standard input (docs/SCRIPTS.md), picks
the level from the transport level selection, confirms the briefing, and then steers with the arrow keys along the level's route (level1_levels.ROUTES) in the right-hand lane, as traffic drives,
reading the vehicle's position with the `locate` command every few frames. It stops in each
parking target, waits for the bar to fill, confirms the stage briefings and ends at the complete
panel. It prints the time the drive took and what the clock showed. With --window the game runs in
its window (use xvfb-run without a display), and --shots writes screenshots there.

Standard library only.
"""

import argparse
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from level1_levels import ROUTES, TIME_LIMITS  # noqa: E402
from scriptpipe import FRAME, Keys, ScriptPipe, wrap  # noqa: E402,F401  (fly_level.py takes them from here)
import level1_tank  # noqa: E402,F401  (adds levels 6 and 10 to ROUTES)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STEP_FRAMES = 3
STEER_LAG = 0.35  # seconds the vehicle goes on turning after a steering key is let go

# Per vehicle: top speed wanted on straights, speed through 90-degree turns (m/s), braking (m/s²),
# and the shortest look-ahead of the steering (m): long vehicles start their turns earlier.
TUNING = {
    "jeep": (21.0, 6.0, 5.0, 7.0),
    "bus": (15.0, 5.0, 3.5, 10.0),
    "truck": (14.0, 5.0, 3.0, 12.0),
    "tank": (12.0, 4.5, 3.0, 9.0),
    "transporter": (13.0, 4.5, 2.5, 15.0),
}
VEHICLES = {1: ["bus", "bus"], 7: ["bus", "bus"], 2: ["jeep", "jeep"], 8: ["jeep", "jeep"], 5: ["jeep", "truck"],
            6: ["tank", "transporter"], 10: ["truck", "ship"]}
# Where two vehicles tagged Player stand at once (level 10 keeps the tank transporter beside the
# ship), the driven one is named by its path.
DRIVEN = {10: ["TransportLevels/Level10/ArmyTruck", "Vehicles/Ship"]}
# Levels whose change of vehicle brings a second briefing before the stage text.
TWO_BRIEFINGS = {10}


class Game(ScriptPipe):
    def __init__(self, convoy, window, data_dir):
        super().__init__(convoy, window, data_dir, seed=1)
        self.frames = 0
        self.driven = "tag:Player"

    def cmd(self, line, must=True):
        answer = self.answer(line, must)
        return answer[3:] if answer.startswith("ok ") else ""

    def frames_pass(self, n):
        self.cmd("frames %d" % n)
        self.frames += n

    def until(self, condition, timeout):
        self.cmd("until %s timeout %g" % (condition, timeout))

    def locate(self):
        x, y, z, yaw, speed = (float(v) for v in self.cmd("locate " + self.driven).split())
        return x, z, yaw, speed


def closest_on(points, x, z):
    """Index of the segment nearest to (x, z) and the distance along the route to that point."""
    best = (1e9, 0, 0.0)
    along = 0.0
    for i in range(len(points) - 1):
        (ax, az), (bx, bz) = points[i], points[i + 1]
        dx, dz = bx - ax, bz - az
        seg = math.hypot(dx, dz)
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (seg * seg)))
        px, pz = ax + dx * t, az + dz * t
        d = math.hypot(x - px, z - pz)
        if d < best[0]:
            best = (d, i, along + seg * t)
        along += seg
    return best[1], best[2]


def point_at(points, s):
    for i in range(len(points) - 1):
        (ax, az), (bx, bz) = points[i], points[i + 1]
        seg = math.hypot(bx - ax, bz - az)
        if s <= seg:
            return ax + (bx - ax) * s / seg, az + (bz - az) * s / seg
        s -= seg
    return points[-1]


def keep_right(points, lane=2.5):
    """The route moved into the right-hand lane, as traffic drives; the start and the parking at the
    end stay where they are (the first and last stretch lead into and out of the lane)."""
    if len(points) < 3:
        return points
    out = [points[0]]
    for i in range(1, len(points) - 1):
        (ax, az), (bx, bz), (cx, cz) = points[i - 1], points[i], points[i + 1]
        n1 = math.hypot(bx - ax, bz - az) or 1.0
        n2 = math.hypot(cx - bx, cz - bz) or 1.0
        # Right of a heading (dx, dz) is (dz, -dx); a corner point moves along both offsets.
        r1 = ((bz - az) / n1, -(bx - ax) / n1)
        r2 = ((cz - bz) / n2, -(cx - bx) / n2)
        dot = r1[0] * r2[0] + r1[1] * r2[1]
        k = lane / max(0.3, 1.0 + dot)
        out.append((bx + (r1[0] + r2[0]) * k, bz + (r1[1] + r2[1]) * k))
    out.append(points[-1])
    return out


def corners(points):
    """(distance along the route, turn in degrees) of every corner."""
    out, along = [], 0.0
    for i in range(1, len(points) - 1):
        along += math.dist(points[i - 1], points[i])
        a = math.degrees(math.atan2(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]))
        b = math.degrees(math.atan2(points[i + 1][0] - points[i][0], points[i + 1][1] - points[i][1]))
        out.append((along, abs(wrap(b - a))))
    return out


def drive_leg(game, keys, points, kind, log, on_bar=None):
    """Drives along `points` and stops at the last one. `on_bar` runs once when the parking bar shows."""
    vmax, vturn, decel, reach = TUNING[kind]
    total = sum(math.dist(points[i], points[i + 1]) for i in range(len(points) - 1))
    bends = corners(points)
    stopped_frames = 0
    stuck_frames = 0
    last_yaw = None
    while True:
        x, z, yaw, speed = game.locate()
        seg, s = closest_on(points, x, z)
        # Swung wide of the last corner, the vehicle may stand beside the route's end: what is left
        # is at least the straight distance to it.
        remaining = max(total - s, math.dist((x, z), points[-1]))
        s = total - remaining
        lookahead = max(reach, speed * 1.1)
        tx, tz = point_at(points, min(total, s + lookahead))
        if remaining < lookahead:
            tx, tz = points[-1]
        want_yaw = math.degrees(math.atan2(tx - x, tz - z))
        err = wrap(want_yaw - yaw)
        target = vmax
        for at, turn in bends:
            if at > s - 3:
                corner_speed = vturn if turn > 45 else (vmax + vturn) / 2
                target = min(target, math.sqrt(corner_speed ** 2 + 2 * decel * max(0.0, at - s - 6)))
        target = min(target, math.sqrt(2 * decel * max(0.0, remaining - 2.0)))
        # Still turning onto the way: no faster than through a corner, since the steering's lock
        # shrinks with speed and a quick car swings wide.
        if abs(err) > 15:
            target = min(target, vturn)
        wanted = set()
        # The steering comes back to the middle over a moment after the key is let go, and the
        # vehicle turns on meanwhile: let go that much early, as a driver does.
        turning = 0.0 if last_yaw is None else wrap(yaw - last_yaw) / (STEP_FRAMES * FRAME)
        last_yaw = yaw
        ahead = err - turning * STEER_LAG
        if ahead > 3:
            wanted.add("right")
        elif ahead < -3:
            wanted.add("left")
        if remaining < 2.5 or speed > target + 1.0:
            if speed > 0.4:
                wanted.add("down")
        elif speed < target:
            wanted.add("up")
        # Stuck against something (traffic waiting in front, a kerb): back off a little, steering
        # the other way, as a driver would, then carry on.
        if "up" in wanted and speed < 0.3 and remaining > 6:
            stuck_frames += STEP_FRAMES
        else:
            stuck_frames = 0
        if stuck_frames > 90:
            keys.set({"down", "left" if err > 0 else "right"})
            game.frames_pass(60)
            keys.set(set())
            game.frames_pass(20)
            stuck_frames = 0
            log("  backed off at %.0f m to go" % remaining)
            continue
        keys.set(wanted)
        if remaining < 3.0 and speed < 0.4:
            stopped_frames += 1
            if stopped_frames > 2:
                keys.set(set())
                log("  stopped %.1f m from the target" % remaining)
                return
        if remaining > 5:
            stopped_frames = 0
        if on_bar and remaining < 25 and game.cmd("print HUD/ParkingBar") == "active":
            on_bar()
            on_bar = None
        game.frames_pass(STEP_FRAMES)
        if game.frames > 60 * 600:
            raise RuntimeError("the drive takes too long")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    ap.add_argument("level", type=int, choices=sorted(ROUTES))
    ap.add_argument("--convoy", default=os.path.join(ROOT, "build", "release", "convoy"))
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--shots", help="folder for screenshots (window only)")
    opts = ap.parse_args()
    log = print
    data = tempfile.mkdtemp(prefix="convoy-drive-")
    game = Game(opts.convoy, opts.window, data)
    keys = Keys(game)
    shots = opts.shots if opts.window else None
    n = opts.level
    try:
        # From the menu, as a player starts it: play, transport, the level's button.
        game.cmd("pref unlockLevelPrefTransport 10")
        game.frames_pass(1)
        game.cmd("click Canvas/MainMenu/Play")
        game.cmd("click Canvas/ModeSelection/Transport")
        game.cmd("click Menus_Script_Handler.level_transport[%d]" % (n - 1))
        game.until("scene Level1", 10)
        if opts.window:
            game.cmd("call LocalAdvertCard.Close")  # harmless: the menu's interstitial goes with the menu
        game.until("active HUD/ObjectivePanel", 20)
        game.cmd("click HUD/ObjectivePanel/OkButton")
        game.until("active HUD/Zevcontrol", 5)
        start_clock = float(game.cmd("print TimeScript.TimerVal"))
        start_frames = game.frames
        log("level %d: briefing confirmed with %.0f s on the clock (limit %d s)" % (n, start_clock, TIME_LIMITS[n]))
        if shots:
            game.frames_pass(60)
            game.cmd("screenshot %s/level%d-start.png" % (shots, n))
        for i, leg in enumerate(ROUTES[n]):
            kind = VEHICLES[n][i]
            if n in DRIVEN:
                game.driven = DRIVEN[n][i]

            def shoot_bar():
                game.frames_pass(40)
                game.cmd("screenshot %s/level%d-parking.png" % (shots, n))

            if kind == "ship":
                from fly_level import sail  # the ship steers with its own keys
                sail(game, keys, leg, log)
            else:
                drive_leg(game, keys, keep_right(leg), kind, log, shoot_bar if shots and i == 0 else None)
            game.until("inactive LevelsArchitecture.ParkingObjects[%d]" % i, 6)
            log("  parking %d done after %.1f s of driving" % (i + 1, (game.frames - start_frames) * FRAME))
            if i + 1 < len(ROUTES[n]):
                game.until("active HUD/ObjectivePanel", 12)
                game.cmd("click HUD/ObjectivePanel/OkButton")
                if n in TWO_BRIEFINGS:
                    # The ship's own briefing came first; the stage text follows it.
                    game.until("active HUD/ObjectivePanel", 6)
                    game.cmd("click HUD/ObjectivePanel/OkButton")
                game.frames_pass(30)
        game.until("active HUD/CompletePanel", 12)
        end_clock = float(game.cmd("print TimeScript.TimerVal"))
        log("level %d complete: %.1f s from the briefing, %.0f s left on the clock" %
            (n, (game.frames - start_frames) * FRAME, end_clock))
        if shots:
            game.frames_pass(30)
            game.cmd("call LocalAdvertCard.Close")
            game.cmd("screenshot %s/level%d-complete.png" % (shots, n))
        return 0
    except RuntimeError as e:
        log("level %d: %s" % (n, e))
        try:
            log("  at " + game.cmd("locate tag:Player", must=False))
        except Exception:
            pass
        return 1
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(main())
