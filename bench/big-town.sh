#!/usr/bin/env bash
# big-town.sh CONVOY [HOUSES...]: the benchmark town (assets/scenes/BenchBigTown.json) with HOUSES
# still houses each (default 1000 10000 30000), in the window on SDL's offscreen driver pinned to
# two cores (CPUS=2,3 picks others): the first 60 frames, while it is batched (their sum is the
# batching; the longest one is what a player would see as a hitch), then 120 frames once it stands
# (bench/render-big-town.cvs), and the peak memory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:?usage: big-town.sh CONVOY [HOUSES...]}
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 30000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for houses in "${counts[@]}"; do
  assets="$work/assets$houses"
  mkdir -p "$assets/scenes"
  for entry in "$here"/assets/*; do [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$assets/"; done
  for entry in "$here"/assets/scenes/*; do ln -s "$entry" "$assets/scenes/"; done
  rm "$assets/scenes/BenchBigTown.json"
  sed -E "s/\"houses\": [0-9]+/\"houses\": $houses/" "$here/assets/scenes/BenchBigTown.json" >"$assets/scenes/BenchBigTown.json"
  for script in big-town-start render-big-town; do
    rm -rf "$work/data"
    line=$(SDL_VIDEODRIVER=${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy /usr/bin/time -o "$work/time" -f "%M" \
      taskset -c "${CPUS:-0,1}" "$convoy" --assets "$assets" --scene BenchBigTown --script "$here/bench/$script.cvs" \
      --frame-stats --data-dir "$work/data" 2>/dev/null | grep frame-stats || true)
    sum=$(sed -nE 's/.*frames=([0-9]+) avg_ms=([0-9.]+).*/\1 \2/p' <<<"$line" | awk '{printf "%.2f", $1 * $2 / 1000}')
    printf '%6d houses %-16s %s sum_s=%s peak_mb=%.1f\n' "$houses" "$script" "$line" "$sum" "$(awk '{print $1/1024}' "$work/time")"
  done
done
