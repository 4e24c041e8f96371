#!/usr/bin/env python3
"""The clumsy player's benchmark: every transport level played by the autopilot in its clumsy mode
(levelplay/Autopilot.h: late, in steps, misjudging its steering, by the minimap's route), once per
seed, headless. Per level it prints the wins, the time left on the clock (least, median, as a part
of the limit) and where the failures and the long stops happened, so that what traps a newcomer
can be found and mended in the world.

    python3 bench/clumsy.py [--convoy build/release/convoy] [--levels 1,5,7] [--seeds 20] [--jobs 3]

Not part of `make test`: `make bench-clumsy` runs it. The goal is 18 wins of 20 on every level,
each with at least a fifth of the clock left.
"""

import argparse
import concurrent.futures
import math
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "scenes"))
from scriptpipe import ScriptPipe  # noqa: E402

STOP_SECONDS = 3.0
TRACE = os.environ.get("CLUMSY_TRACE") == "1"  # a stop this long outside a parking target counts as a trap


def play(convoy, level, seed):
    """One run: (won, seconds left, limit, reason, where it ended, long stops)."""
    with tempfile.TemporaryDirectory(prefix="convoy-clumsy-") as data:
        game = ScriptPipe(convoy, False, data, seed)
        ask = game.answer
        try:
            for line in ["pref unlockLevelPrefTransport 10", "frames 1", "click Canvas/MainMenu/Play",
                         "click Canvas/ModeSelection/Transport",
                         "click Menus_Script_Handler.level_transport[%d]" % (level - 1),
                         "until scene Level1 timeout 5", "autopilot clumsy", "autopilot on"]:
                ask(line)
            limit = float(ask("print LevelsArchitecture.timerval").split()[-1])
            stops, still, where, t = [], 0.0, None, 0.0
            while t < limit + 120:
                ask("frames 30")
                t += 0.5
                if ask("print HUD/CompletePanel", must=False).endswith("active") and \
                        not ask("print HUD/CompletePanel", must=False).endswith("inactive"):
                    left = float(ask("print TimeScript.TimerVal").split()[-1])
                    return True, left, limit, "", where, stops
                if ask("print HUD/FailPanel", must=False).split()[-1] == "active":
                    why = ask("print Gameplay_Script_Handler.failReason", must=False)[3:].strip()
                    return False, 0.0, limit, why or "failed", where, stops
                answer = ask("locate tag:Player", must=False).split()
                if len(answer) >= 6:
                    x, _, z, _, speed = (float(v) for v in answer[1:6])
                    reason = ask("print Autopilot.reason", must=False)
                    busy = any(w in reason for w in ("briefing", "holding", "held", "waiting", "target",
                                                     "standing", "level over"))
                    if speed < 0.5 and not busy:
                        still += 0.5
                        if still == STOP_SECONDS:
                            stops.append((round(x), round(z)))
                    else:
                        still = 0.0
                    where = (round(x), round(z))
                    if TRACE and int(t * 2) % 4 == 0:
                        print("t %.1f at %.1f %.1f speed %.1f %s" % (t, x, z, speed, reason), file=sys.stderr)
            return False, 0.0, limit, "not finished", where, stops
        finally:
            game.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--convoy", default=os.path.join(here, "..", "build", "release", "convoy"))
    parser.add_argument("--levels", default="1,2,3,4,5,6,7,8,9,10")
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()
    levels = [int(v) for v in args.levels.split(",")]
    runs = [(lv, seed) for lv in levels for seed in range(1, args.seeds + 1)]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, args.convoy, lv, seed): (lv, seed) for lv, seed in runs}
        for f in concurrent.futures.as_completed(futures):
            results[futures[f]] = f.result()
    print("| Level | Wins | Time left: least / median (of the limit) | Failures (seed: why, where) | Long stops (x, z) |")
    print("|---|---|---|---|---|")
    met = True
    for lv in levels:
        mine = [(seed, results[(lv, seed)]) for seed in range(1, args.seeds + 1)]
        wins = [r for _, r in mine if r[0]]
        limit = mine[0][1][2]
        lefts = sorted(r[1] for r in wins)
        left = ("%.0f s / %.0f s (%.0f%% / %.0f%%)" % (lefts[0], statistics.median(lefts), 100 * lefts[0] / limit,
                                                       100 * statistics.median(lefts) / limit)) if lefts else "-"
        fails = "; ".join("%d: %s at %s" % (seed, r[3], r[4]) for seed, r in mine if not r[0]) or "-"
        stops = sorted({s for _, r in mine for s in r[5]})
        print("| %d | %d / %d | %s | %s | %s |" % (lv, len(wins), len(mine), left, fails,
                                                   " ".join("(%d, %d)" % s for s in stops[:12]) or "-"))
        short = [r for r in wins if r[1] < 0.2 * limit]
        if len(wins) - len(short) < math.ceil(0.9 * len(mine)):
            met = False
    print("goal met" if met else "goal not met: fewer than 18 of 20 wins with a fifth of the clock left somewhere")
    return 0


if __name__ == "__main__":
    sys.exit(main())
