#!/usr/bin/env python3
"""Soak: plays the game headless for a set wall time, over and over, the way a player goes round:
main menu -> transport level -> drive -> complete -> restart -> pause -> home, through the levels
in turn (those still without content too). Prints the resident set at the start, after the first
minute, every few minutes, in the middle and at the end, and every error line the game logs.

    python3 bench/soak.py --convoy build/release/convoy --minutes 20
    python3 bench/soak.py --autopilot --sim-hours 2     # every level played by the autopilot
    python3 bench/soak.py --window --minutes 10         # the same in a window (SDL's offscreen
                                                        # driver unless SDL_VIDEODRIVER says)

With --autopilot each round plays its level to the end with the autopilot (levelplay/Autopilot.cpp)
instead of a short drive and a shortcut to the complete panel, and the soak runs until --sim-hours
of simulated play have passed; a round that does not end at the complete panel is a failure.

The game runs with `--script -` and answers each command with one line ("ok" or "fail ..."), so
a command that fails is reported like an error line. Exit code 0 when there was no error line and
no failed command; 1 otherwise (the memory figures are for a person to judge: after the first
minute, when the log's and the service logs' windows have filled, the resident set should stay
flat).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import threading
import time

# Transport levels in play order; those still without content have no fly-over and no briefing.
LEVELS = [1, 7, 2, 8, 5, 3, 4, 6, 9, 10]


class Game:
    def __init__(self, convoy, data_dir, seed, window=False):
        mode = [] if window else ["--headless"]
        env = dict(os.environ)
        if window:
            env.setdefault("SDL_VIDEODRIVER", "offscreen")
            env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.proc = subprocess.Popen(
            [convoy] + mode + ["--scene", "Main_Menu", "--seed", str(seed), "--data-dir", data_dir,
                               "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, bufsize=1, env=env)
        self.errors = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read_stderr, daemon=True)
        self.reader.start()

    def _read_stderr(self):
        for line in self.proc.stderr:
            line = line.rstrip("\n")
            if line.startswith("error:") or "SCRIPT ERROR" in line or "FAILED" in line:
                with self.lock:
                    self.errors.append(line)
                print("  [game] " + line, flush=True)

    def send(self, command):
        """Sends one command; returns (ok, reply)."""
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline()
        if not reply:
            raise RuntimeError("the game ended (exit code %s) at: %s" % (self.proc.wait(), command))
        reply = reply.rstrip("\n")
        return reply.startswith("ok"), reply

    def try_send(self, command):
        ok, _ = self.send(command)
        return ok

    def rss_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def cycle(game, level, failures, autopilot=False):
    """One round from the main menu back to it. Commands that must work are checked; the rest
    (a briefing that an empty level does not have) are tried."""

    def must(command):
        ok, reply = game.send(command)
        if not ok:
            failures.append("level %d: %s -> %s" % (level, command, reply))
            print("  [soak] level %d: %s -> %s" % (level, command, reply), flush=True)
        return ok

    if not must("click Canvas/MainMenu/Play"):
        return False
    must("click Canvas/ModeSelection/Transport")
    must("click Menus_Script_Handler.level_transport[%d]" % (level - 1))
    must("until scene Level1 timeout 5")
    must("frames 2")
    # Levels with content: the fly-over, then the briefing; OK releases the vehicle.
    has_content = game.try_send("expect active TransportLevels/Level%d/CutScene" % level)
    if autopilot:
        must("autopilot on")
        # The level's end: the complete panel, or first the rating panel every fourth time.
        must("until value Gameplay_Script_Handler.level_complete_or_fail_event true timeout 600")
        must("autopilot off")
        must("expect inactive HUD/FailPanel")
        must("wait 5.5")
    elif has_content:
        must("until active HUD/ObjectivePanel timeout 15")
        # The vehicle's controls (a car's, the helicopter's, the ship's) come a moment later.
        must("wait 1.2")
        must("click HUD/ObjectivePanel/OkButton")
        must("key up down")
        must("wait 2")
        must("key up up")
    else:
        must("wait 1")
    if not autopilot:
        must("call Gameplay_Script_Handler.level_complete_dailoug")
    # Every fourth completion asks for a rating first.
    if game.try_send("expect active HUD/RatePanel"):
        must("click HUD/RatePanel/NotNowButton")
    must("until active HUD/CompletePanel timeout 3")
    must("click HUD/CompletePanel/RestartButton")
    must("frames 3")
    must("expect active TransportLevels/Level%d" % level)
    must("click HUD/gp_1/PauseButton")
    must("expect timescale 0.00001")
    must("expect active HUD/PausePanel")
    must("click HUD/PausePanel/Buttons/HomeButton")
    must("until scene Main_Menu timeout 5")
    must("frames 2")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--convoy", default="build/release/convoy")
    parser.add_argument("--minutes", type=float, default=20.0)
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--autopilot", action="store_true", help="the autopilot plays every level to its end")
    parser.add_argument("--sim-hours", type=float, default=2.0, help="with --autopilot: simulated hours to play")
    parser.add_argument("--window", action="store_true", help="play in a window (rendering every frame)")
    args = parser.parse_args()

    data_dir = tempfile.mkdtemp(prefix="convoy-soak-")
    game = Game(args.convoy, data_dir, args.seed, window=args.window)
    failures = []
    game.send("pref unlockLevelPrefTransport 10")
    game.send("frames 1")

    start = time.monotonic()
    deadline = start + args.minutes * 60.0
    middle = start + args.minutes * 30.0
    samples = []  # (label, seconds, cycles, rss KiB)

    def sample(label, cycles):
        rss = game.rss_kib()
        seconds = time.monotonic() - start
        samples.append((label, seconds, cycles, rss))
        print("rss %-8s %7.1f s  %6d cycles  %8.1f MB" % (label, seconds, cycles, rss / 1024.0), flush=True)

    def simulated():
        ok, reply = game.send("clock")
        return float(reply.split()[-1]) if ok else 0.0

    if args.autopilot:
        # Until the simulated hours are played; the middle sample at half of them.
        goal = args.sim_hours * 3600.0
        deadline = float("inf")

        def done():
            return simulated() >= goal
    else:
        def done():
            return time.monotonic() >= deadline

    cycles = 0
    cycle(game, LEVELS[0], failures, args.autopilot)
    cycles = 1
    sample("start", cycles)
    next_report = start + 60.0
    took_middle = False
    while not done():
        if not cycle(game, LEVELS[cycles % len(LEVELS)], failures, args.autopilot):
            break
        cycles += 1
        now = time.monotonic()
        if not took_middle and (simulated() >= goal / 2 if args.autopilot else now >= middle):
            sample("middle", cycles)
            took_middle = True
        if now >= next_report:
            sample("1min" if len(samples) == 1 else "%.0fmin" % ((now - start) / 60.0), cycles)
            next_report = now + 180.0
    sample("end", cycles)
    played = simulated()
    game.close()

    files = {name: os.path.getsize(os.path.join(data_dir, name))
             for name in sorted(os.listdir(data_dir)) if os.path.isfile(os.path.join(data_dir, name))}
    after_first_minute = next((s for s in samples if s[0] == "1min"), samples[0])
    growth = (samples[-1][3] - after_first_minute[3]) / 1024.0
    print("soak: %d cycles in %.1f min; resident set %.1f MB at the start, %.1f MB after the first minute, "
          "%.1f MB at the end: %+.2f MB after the first minute"
          % (cycles, (samples[-1][1]) / 60.0, samples[0][3] / 1024.0, after_first_minute[3] / 1024.0,
             samples[-1][3] / 1024.0, growth))
    print("soak: data folder " + data_dir + ": " + ", ".join("%s %d bytes" % (n, s) for n, s in files.items()))
    print("soak: %.2f simulated hours in %.1f min of wall time" % (played / 3600.0, samples[-1][1] / 60.0))
    print("soak: %d error line(s), %d failed command(s)" % (len(game.errors), len(failures)))
    return 0 if not game.errors and not failures else 1


if __name__ == "__main__":
    sys.exit(main())
