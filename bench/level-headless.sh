#!/usr/bin/env bash
# level-headless.sh CONVOY [RUNS]: plays bench/level-headless.cvs headless (one core) and prints
# how many times faster than real time the level was simulated.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:?usage: level-headless.sh CONVOY [RUNS]}
runs=${2:-3}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for run in $(seq "$runs"); do
  rm -rf "$data/run"
  begin=$(date +%s.%N)
  taskset -c 0 "$convoy" --headless --assets "$here/assets" --scene Main_Menu --frame-time 0.02 \
    --script "$here/bench/level-headless.cvs" --data-dir "$data/run" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  python3 -c "import sys; w=float(sys.argv[2])-float(sys.argv[1]); print(f'wall {w:.2f} s, {180.0/w:.0f}x real time')" "$begin" "$end"
done
