#!/usr/bin/env python3
"""Plays a shooting level with the mouse and the keyboard, the way a player does.

    tools/scenes/play_shooting.py LEVEL [--convoy build/release/convoy] [--window] [--shots DIR]

It starts the game in the menu with a playtest script on standard input (docs/SCRIPTS.md), picks
the level from the shooting level selection, takes the gun on offer, confirms the briefing and
then fights: it reads where the player and the enemies are (`locate`), turns the view towards
the nearest living enemy with mouse motion (`look DX DY`, never more than a hand would in a
frame), fires with the left mouse button once the sights are on, scopes with the right one in a
sniper level, and walks with W/A/S/D: towards an enemy that is out of reach, sideways when the
shot is blocked. Nothing is moved or killed directly. It prints how long the fight took (game
time, from the briefing's OK to the complete panel) and the health left. With --window the game
runs in its window (use xvfb-run without a display); --shots writes screenshots there.

Standard library only.
"""

import argparse
import math
import random
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scriptpipe import FRAME, Keys, ScriptPipe, wrap  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MOUSE = 0.12          # degrees per pixel (FpsControls.mouseSensitivity)
SCOPED_MOUSE = 0.036  # the same through a scope (scopedLookScale 0.3)
TURN_PER_STEP = 7.0   # most a hand turns in one step of three frames (degrees): 140 a second
REACTION = 0.5       # seconds before a new target is taken on
WOBBLE = 0.5         # the hand's unsteadiness (degrees)
ENEMIES = {
    1: ["Prisoner"],
    2: ["Gunman1", "Gunman2", "Gunman3"],
    3: ["Captor1", "Captor2", "Guard1", "Guard2"],
    4: ["Near1", "Near2", "Near3", "Far1", "Far2", "Far3"],
    5: ["Bomber1", "Bomber2"],
    6: ["Bomber", "Guard1", "Guard2", "Guard3", "Guard4", "Guard5"],
}
SNIPER = {5, 6}


class Game(ScriptPipe):
    def __init__(self, convoy, window, data_dir, seed):
        super().__init__(convoy, window, data_dir, seed)

    def cmd(self, line, must=True):
        answer = self.answer(line, must)
        return answer[3:] if answer.startswith("ok ") else answer

    def ok(self, line):
        return self.cmd(line, must=False).startswith("ok")

    def value(self, target):
        return self.cmd("print " + target).split(" = ", 1)[-1]

    def locate(self, path):
        x, y, z, yaw, speed = (float(v) for v in self.cmd("locate " + path).split())
        return x, y, z


def close_advert(game):
    """Closes the local advert card of an interstitial, in the window (headless there is none)."""
    game.cmd("frames 2")
    game.cmd("click LocalAdvertCard/Card/Frame/Inside/Close", must=False)


def play(game, n, shots, pace=0.0):
    game.cmd("frames 1")
    if n > 1:
        game.cmd("pref unlockLevelPrefshooting %d" % n)
        game.cmd("frames 1")
    game.cmd("click Canvas/MainMenu/Play")
    game.cmd("click Canvas/ModeSelection/Shooting")
    game.cmd("click Menus_Script_Handler.level_shooting[%d]" % (n - 1))
    close_advert(game)
    game.cmd("frames 20")
    if shots:
        game.cmd("screenshot %s/shooting-gun-selection.png" % shots)
    game.cmd("click Canvas/GunSelection/Select")
    close_advert(game)
    game.cmd("until scene Level1 timeout 10")
    game.cmd("until active HUD/ObjectivePanel timeout 5")
    game.cmd("frames 5")
    game.cmd("click HUD/ObjectivePanel/OkButton")
    game.cmd("until active FpsHUD/Controls timeout 8")
    keys = Keys(game)
    level = "ShootingLevels/Level%d/Enemies/" % n
    sniper = n in SNIPER
    frames = 0
    scoped = False
    last_kills, stuck = 0, 0
    shot_taken = set()
    total = len(ENEMIES[n])
    rng = random.Random(n)
    target, react = None, 0.0
    last_kill_at = -pace  # with a pace, the first shot may go at once
    while frames < 60 * 240:
        if game.ok("expect active HUD/CompletePanel") or game.ok("expect active HUD/FailPanel"):
            break
        px, py, pz = game.locate("FPS/Player")
        yaw = float(game.value("FpsPlayer.viewYaw"))
        # What shows is the held aim less the recoil's kick.
        pitch = float(game.value("FpsPlayer.viewPitch")) - float(game.value("WeaponHolder.kick"))
        alive = [e for e in ENEMIES[n] if not game.ok("expect field %s%s EnemyAgent state Dead" % (level, e))]
        if not alive:
            keys.set(set())
            game.cmd("frames 3")
            frames += 3
            continue
        targets = []
        for e in alive:
            ex, ey, ez = game.locate(level + e)
            targets.append((math.hypot(ex - px, ez - pz), e, ex, ey, ez))
        targets.sort()
        dist, name, ex, ey, ez = targets[0]
        if name != target:
            target, react = name, REACTION
        react -= 3 * FRAME
        want_yaw = math.degrees(math.atan2(ex - px, ez - pz))
        eye_y = py + 1.6
        want_pitch = -math.degrees(math.atan2(ey + 1.2 - eye_y, max(dist, 0.1)))
        dyaw = wrap(want_yaw - yaw + rng.uniform(-WOBBLE, WOBBLE))
        dpitch = want_pitch - pitch + rng.uniform(-WOBBLE, WOBBLE)
        if sniper and not scoped and dist > 25:
            game.cmd("key mouseright down")
            scoped = True
        if sniper and scoped and dist < 15:
            game.cmd("key mouseright up")
            scoped = False
        sens = SCOPED_MOUSE if scoped else MOUSE
        turn_yaw = max(-TURN_PER_STEP, min(TURN_PER_STEP, dyaw))
        turn_pitch = max(-TURN_PER_STEP, min(TURN_PER_STEP, dpitch))
        if react <= 0:
            game.cmd("look %.1f %.1f" % (turn_yaw / sens, turn_pitch / sens))
        on_target = react <= 0 and abs(dyaw) < (0.6 if dist > 40 else 1.5) and abs(dpitch) < 1.5
        # Walk up to enemies out of reach; sidestep when nothing falls for a while.
        wanted = set()
        reach = 150 if sniper else 45
        if dist > reach:
            wanted.add("w")
        kills = int(game.value("LevelsArchitecture_shooting.TotalNoEnemies")) - int(
            game.value("LevelsArchitecture_shooting.RemainingNoEnemies"))
        if kills > last_kills:
            last_kills, stuck = kills, 0
            last_kill_at = frames / 60.0
        else:
            stuck += 1
        if stuck > 160:
            wanted.add("d" if (stuck // 120) % 2 else "a")
        keys.set(wanted)
        if on_target and frames / 60.0 - last_kill_at >= pace:
            game.cmd("key mouseleft")
        if shots and "scope" not in shot_taken and scoped and on_target:
            game.cmd("frames 1")
            game.cmd("screenshot %s/shooting-scope.png" % shots)
            shot_taken.add("scope")
        if shots and "minimap" not in shot_taken and len(alive) >= 4 and dist < 40:
            game.cmd("screenshot %s/shooting-minimap-full.png" % shots)
            shot_taken.add("minimap")
        if shots and "fight-live" not in shot_taken and not sniper and on_target and dist < 30:
            game.cmd("frames 2")
            game.cmd("screenshot %s/shooting-fight.png" % shots)
            shot_taken.add("fight-live")
        game.cmd("frames 3")
        frames += 3
    keys.set(set())
    health = game.value("PlayerHealth.health")
    won = game.ok("expect active HUD/CompletePanel")
    if shots:
        game.cmd("frames 30")
        game.cmd("screenshot %s/shooting-level%d-end.png" % (shots, n))
    return won, frames / 60.0, health, total


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("level", type=int, choices=sorted(ENEMIES))
    ap.add_argument("--convoy", default=os.path.join(ROOT, "build", "release", "convoy"))
    ap.add_argument("--window", action="store_true")
    ap.add_argument("--shots", help="folder for screenshots (window only)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pace", type=float, default=0.0,
                    help="a slower player: holds fire until this many seconds after the last kill")
    ap.add_argument("--min-health", type=float, help="fail unless the level is won with more health left")
    opts = ap.parse_args()
    with tempfile.TemporaryDirectory() as data:
        game = Game(opts.convoy, opts.window, data, opts.seed)
        try:
            won, seconds, health, total = play(game, opts.level, opts.shots, opts.pace)
        finally:
            game.close()
    print("shooting level %d: %s after %.1f s of play, health %s, %d enemies" %
          (opts.level, "won" if won else "LOST", seconds, health, total))
    if opts.min_health is not None and won and float(health) <= opts.min_health:
        print("won with %s health, not more than %g" % (health, opts.min_health))
        return 1
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
