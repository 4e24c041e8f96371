#!/usr/bin/env python3
"""How long the program takes to reach the interactive main menu, from the moment its process is
started: in the window (SDL's offscreen driver unless BENCH_VIDEO says otherwise), headless, and
for --help. A run counts as there when the playtest script has played the menu's first frame and
printed the Play button's state; what the process does after that (shutting down) is not counted.

  bench/startup.py build/release/convoy [OTHER_CONVOY] [--runs N] [--cpus 0,1]

With a second program the two are run in turn, run for run, so that both see the same machine;
the medians and ranges are printed for each.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPT = "frames 1\nprint Canvas/MainMenu/Play\n"


def until_marker(cmd, env, marker):
    """Milliseconds from starting `cmd` until a line of its output contains `marker`."""
    begin = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
    took = None
    for line in proc.stdout:
        if marker in line and took is None:
            took = (time.perf_counter() - begin) * 1000.0
    proc.wait()
    if took is None:
        raise RuntimeError(f"{cmd[0]} never printed {marker!r} (exit {proc.returncode})")
    return took


def whole(cmd, env):
    begin = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, check=False)
    return (time.perf_counter() - begin) * 1000.0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("programs", nargs="+")
    ap.add_argument("--runs", type=int, default=11)
    ap.add_argument("--cpus", default="")
    args = ap.parse_args()
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "menu.cvs")
        with open(script, "w") as f:
            f.write(SCRIPT)
        env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("BENCH_VIDEO", "offscreen"), SDL_AUDIODRIVER="dummy")
        pin = ["taskset", "-c", args.cpus] if args.cpus else []
        figures = {}
        for run in range(args.runs + 1):  # the first round warms the caches and is not counted
            for n, program in enumerate(args.programs):
                data = os.path.join(tmp, f"data-{n}-{run}")
                base = pin + [program, "--assets", assets, "--data-dir", data, "--scene", "Main_Menu", "--script", script]
                row = {
                    "window to menu": until_marker(base, env, "active"),
                    "headless to menu": until_marker(base[:len(pin) + 1] + ["--headless"] + base[len(pin) + 1:], env, "active"),
                    "--help": whole(pin + [program, "--help"], env),
                }
                if run == 0:
                    continue
                for k, v in row.items():
                    figures.setdefault((n, k), []).append(v)
        for n, program in enumerate(args.programs):
            print(program)
            for k in ("window to menu", "headless to menu", "--help"):
                v = figures[(n, k)]
                print(f"  {k:18} median {statistics.median(v):7.1f} ms  range {min(v):7.1f} - {max(v):7.1f} ms  ({len(v)} runs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
