#!/usr/bin/env bash
# idle-cpu.sh [CONVOY]: the processor time an idle game takes in a real window, as a player leaves
# it: ten seconds on the main menu, and ten seconds of transport level 1 paused (bench/idle.cvs),
# under Xvfb (Mesa's software renderer) at 960 x 640, paced as in play (no --frame-time, no
# --frame-stats). Prints the processor seconds of each (every thread of the process: the game's
# and the driver's); an idle game should take a small part of one processor. When every frame was
# drawn as fast as the software renderer could, on a machine busy with other work: 7.4 to 32 s on
# the menu and 22 to 31 s paused; drawn only when the picture changes and paced to the display:
# 0.15 to 0.19 s and 0.24 to 0.29 s (make bench-idle).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convoy=${1:-$here/../build/release/convoy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -eu
  convoy=$1 data=$2 script=$3
  "$convoy" --data-dir "$data" --script "$script" >"$data/out.txt" 2>&1 &
  game=$!
  ticks=$(getconf CLK_TCK)
  cpu() { awk -v t="$ticks" "{ printf \"%.2f\", (\$14 + \$15) / t }" "/proc/$game/stat"; }
  for what in idle-menu paused-level; do
    until grep -q "script: $what start" "$data/convoy.log" 2>/dev/null; do
      kill -0 "$game" 2>/dev/null || { cat "$data/out.txt"; exit 1; }
      sleep 0.05
    done
    start=$(cpu)
    until grep -q "script: $what end" "$data/convoy.log" 2>/dev/null; do sleep 0.05; done
    end=$(cpu)
    echo "$what: $(awk -v a="$start" -v b="$end" "BEGIN { printf \"%.2f\", b - a }") processor seconds in 10 s"
  done
  wait "$game"' bash "$convoy" "$data" "$here/idle.cvs"
