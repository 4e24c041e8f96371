"""The game driven through its script prompt (`--script -`): one command in, one answer line out.
Shared by the tools that play levels with the keys (drive_level.py, fly_level.py,
play_shooting.py)."""

import subprocess

FRAME = 1.0 / 60.0


class ScriptPipe:
    def __init__(self, convoy, window, data_dir, seed=1):
        args = [convoy, "--data-dir", data_dir, "--scene", "Main_Menu", "--script", "-", "--seed", str(seed)]
        if window:
            args += ["--frame-time", "%.6f" % FRAME]
        else:
            args.insert(1, "--headless")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def answer(self, line, must=True):
        """The whole answer line ("ok ...", "fail ..."); with `must`, anything but ok raises."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        while answer and not (answer.startswith("ok") or answer.startswith("fail")):
            answer = self.proc.stdout.readline().strip()
        if must and not answer.startswith("ok"):
            raise RuntimeError("%s -> %s" % (line, answer or "(no answer)"))
        return answer

    def close(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=20)
        except Exception:
            self.proc.kill()


class Keys:
    """The keys held now: set() presses and releases only what changes."""

    def __init__(self, game):
        self.game = game
        self.held = set()

    def set(self, wanted):
        for k in sorted(self.held - wanted):
            self.game.cmd("key %s up" % k)
        for k in sorted(wanted - self.held):
            self.game.cmd("key %s down" % k)
        self.held = set(wanted)


def wrap(deg):
    return (deg + 180.0) % 360.0 - 180.0
