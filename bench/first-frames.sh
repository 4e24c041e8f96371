#!/usr/bin/env bash
# first-frames.sh CONVOY [RUNS]: the longest frame of the menu, of the Play click and of the first
# 120 frames of a level, in the window on SDL's offscreen driver, pinned to two cores as on a
# small machine (cores 0,1, or those CPUS names: CPUS=2,3 on a machine that others share). Prints
# one frame-stats line per run and script; the max_ms figures are the ones to read (a frame over
# 33 ms is a hitch a player notices).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:?usage: first-frames.sh CONVOY [RUNS]}
runs=${2:-3}
cpus=${CPUS:-0,1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for run in $(seq "$runs"); do
  for script in menu-frames play-click level-start; do
    rm -rf "$data/$script"
    printf '%-12s ' "$script"
    SDL_VIDEODRIVER=${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy taskset -c "$cpus" "$convoy" --assets "$here/assets" \
      --scene Main_Menu --script "$here/bench/$script.cvs" --frame-stats --data-dir "$data/$script" | grep frame-stats
  done
done
