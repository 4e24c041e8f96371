#!/usr/bin/env python3
"""Crash trial: kills the game with SIGKILL at random moments while the autopilot plays transport
levels (which store coins in the save file and experience and progress in the preferences), and
checks after every kill that both files still load and hold a value from before or after the kill.

    python3 bench/crash_trial.py --convoy build/release/convoy --kills 300

Each round writes the round's number to the preference CrashTrial, plays a level with the autopilot
and is killed between 0.02 s and --max-delay (0.8 s) into the run (a level takes a quarter of a
second to a second headless, so the kills fall into the start, the play, the stores at the level's
end and the way out; 0.3 puts more of them into the stores). Rounds go on until --kills rounds
were killed. Then:
- the save file reads with convoy-save and its coins are the coins before the round or more
  (a completed level adds its reward, a damaged file would not read, a lost one would read less);
- the game starts on the same data folder and its preferences hold CrashTrial = the round or the
  one before, and no line of its log says that a file was damaged;
- after that start (which finishes a completion the kill cut short), the experience and the coins
  grew by the same number of completions: a round where they differ is a split completion
  (experience without its coins, or the other way round).
Exit code 0 when no file was ever damaged and no completion split. Standard library only.
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

LEVELS = [1, 7, 2, 8, 5, 3, 4, 6, 9, 10]


def play_script(level, round_no):
    return "\n".join([
        "pref CrashTrial int %d" % round_no,
        "pref unlockLevelPrefTransport 10",
        "frames 1",
        "click Canvas/MainMenu/Play",
        "click Canvas/ModeSelection/Transport",
        "click Menus_Script_Handler.level_transport[%d]" % (level - 1),
        "until scene Level1 timeout 5",
        "autopilot on",
        "until value Gameplay_Script_Handler.level_complete_or_fail_event true timeout 600",
        "wait 6",
    ]) + "\n"


def coins(save_tool, data):
    path = os.path.join(data, "Data", "GameData")
    if not os.path.exists(path):
        return None, "no save file"
    r = subprocess.run([save_tool, "dump", path], capture_output=True, text=True)
    if r.returncode != 0:
        return None, "the save file does not read: " + (r.stderr.strip() or r.stdout.strip())
    try:
        return json.loads(r.stdout)["coins"], ""
    except (ValueError, KeyError) as e:
        return None, "the save file's dump is no record: %s" % e


def read_prefs(data):
    """The int values of the preferences as the game loads them: the snapshot, then the journal
    when it belongs to it (see platform/core/PreferenceStore.h)."""
    def records(path):
        try:
            with open(path, "rb") as f:
                lines = f.read().split(b"\n")
        except OSError:
            return None, {}
        head = lines[0].split(b" ")
        generation = head[-1] if len(head) == 3 else None
        values = {}
        for line in lines[1:-1]:  # the last one has no newline: empty, or torn
            fields = line.split(b" ")
            if len(fields) == 4 and fields[1] == b"i":
                values[fields[2].decode(errors="replace")] = int(fields[3])
        return generation, values
    gen, values = records(os.path.join(data, "prefs"))
    journal_gen, journal = records(os.path.join(data, "prefs.journal"))
    if gen is None or journal_gen == gen:
        values.update(journal)
    return values


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--convoy", default="build/release/convoy")
    ap.add_argument("--save-tool", default=None)
    ap.add_argument("--kills", type=int, default=300, help="rounds are played until this many were killed")
    ap.add_argument("--max-delay", type=float, default=0.8,
                    help="latest kill, in seconds into a round; a shorter one kills more rounds in the stores")
    ap.add_argument("--seed", type=int, default=7)
    opts = ap.parse_args()
    save_tool = opts.save_tool or os.path.join(os.path.dirname(opts.convoy), "convoy-save")
    rng = random.Random(opts.seed)
    data = tempfile.mkdtemp(prefix="convoy-crash-")
    damaged, splits, kills, completed = [], [], 0, 0
    start = time.monotonic()
    before_coins = None
    # A first start writes the default save: the coins every completion adds to.
    subprocess.run([opts.convoy, "--headless", "--data-dir", data, "--scene", "Main_Menu", "--seconds", "0.1"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    before_xp = read_prefs(data).get("XP", 0)
    before_paid, _ = coins(save_tool, data)
    round_no = 0
    while kills < opts.kills and round_no < 20 * opts.kills:
        round_no += 1
        level = LEVELS[round_no % len(LEVELS)]
        script = os.path.join(data, "round.cvs")
        with open(script, "w") as f:
            f.write(play_script(level, round_no))
        game = subprocess.Popen([opts.convoy, "--headless", "--data-dir", data, "--scene", "Main_Menu",
                                 "--seed", str(round_no), "--script", script],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, opts.max_delay))
        if game.poll() is None:
            os.kill(game.pid, signal.SIGKILL)
            kills += 1
        else:
            completed += 1
        game.wait()

        now_coins, problem = coins(save_tool, data)
        if problem and not (problem == "no save file" and before_coins is None):
            damaged.append("round %d (level %d): %s" % (round_no, level, problem))
        elif now_coins is not None and before_coins is not None and now_coins < before_coins:
            damaged.append("round %d: coins went back from %d to %d" % (round_no, before_coins, now_coins))
        if now_coins is not None:
            before_coins = now_coins

        # The preferences as the game loads them: CrashTrial is this round's or the last one's.
        check = "frames 1\nexpect pref CrashTrial %d\nexpect pref CrashTrial %d\n" % (round_no, round_no - 1)
        p = subprocess.run([opts.convoy, "--headless", "--data-dir", data, "--scene", "Main_Menu", "--script", "-"],
                           input=check, capture_output=True, text=True, timeout=60)
        answers = [line for line in p.stdout.splitlines() if line.startswith("ok") or line.startswith("fail")]
        if len(answers) < 3 or not (answers[1] == "ok" or answers[2] == "ok" or round_no == 1):
            damaged.append("round %d: CrashTrial is neither %d nor %d (%s)" % (round_no, round_no, round_no - 1,
                                                                             " / ".join(answers)))
        # Experience and coins after that start, which finished any completion the kill cut short.
        xp = read_prefs(data).get("XP", 0)
        paid, _ = coins(save_tool, data)
        if paid is not None and before_paid is not None:
            if (xp - before_xp) != (paid - before_paid):
                splits.append("round %d (level %d): experience %+d, coins %+d" % (round_no, level, xp - before_xp,
                                                                                 paid - before_paid))
            before_xp, before_paid = xp, paid
        log = os.path.join(data, "convoy.log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                bad = [l.strip() for l in f if "damaged" in l.lower() or "corrupt" in l.lower()]
            if bad:
                damaged.append("round %d: %s" % (round_no, bad[-1]))
        if round_no % 50 == 0:
            print("crash-trial: %d rounds, %d kills, %d damaged, %d split, coins %s, XP %d"
                  % (round_no, kills, len(damaged), len(splits), before_coins, before_xp), flush=True)
    for d in damaged + splits:
        print("  " + d)
    print("crash-trial: %d rounds in %.1f min, %d killed with SIGKILL, %d ran to their end, %d damaged files, "
          "%d split completions (%d completions in all); data folder %s"
          % (round_no, (time.monotonic() - start) / 60.0, kills, completed, len(damaged), len(splits),
             before_xp // 500, data))
    return 1 if damaged or splits else 0


if __name__ == "__main__":
    sys.exit(main())
