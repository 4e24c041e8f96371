#!/usr/bin/env bash
# traffic.sh CONVOY [CARS...]: transport level 1 headless (one core, CPU=N picks it) with its roads
# carrying CARS traffic vehicles each (default 7 70 700, and 0 for the level without traffic); one
# frame-stats line per count, then what a vehicle costs a frame over the level without traffic.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:?usage: traffic.sh CONVOY [CARS...]}
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(0 7 70 700)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
base=""
for cars in "${counts[@]}"; do
  python3 "$here/bench/traffic_scene.py" "$cars" "$work/assets$cars"
  line=$(taskset -c "${CPU:-0}" "$convoy" --headless --assets "$work/assets$cars" --scene Main_Menu --frame-time 0.02 \
    --script "$here/bench/traffic.cvs" --frame-stats --data-dir "$work/data$cars" 2>/dev/null | grep frame-stats)
  cpu=$(sed -E 's/.*cpu_ms=([0-9.]+).*/\1/' <<<"$line")
  [ -n "$base" ] || base=$cpu
  per=$(python3 -c "import sys; c=int(sys.argv[1]); print('%.2f us a car' % ((float(sys.argv[2]) - float(sys.argv[3])) * 1000 / c) if c else '')" "$cars" "$cpu" "$base")
  printf '%4d cars: %s %s\n' "$cars" "$line" "$per"
done
