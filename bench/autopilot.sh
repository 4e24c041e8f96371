#!/usr/bin/env bash
# autopilot.sh CONVOY [LEVELS...]: the autopilot plays each transport level (default 1 to 10) headless
# on one core (CPU=N picks it), the whole process from its start to the complete panel
# (tests/scripts/autopilot-levelN.cvs); prints the game time, the wall time, how many times faster
# than real time that is, and the peak memory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:?usage: autopilot.sh CONVOY [LEVELS...]}
shift
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5 6 7 8 9 10)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for level in "${levels[@]}"; do
  rm -rf "$data/run"
  begin=$(date +%s.%N)
  /usr/bin/time -o "$data/time" -f "%M" taskset -c "${CPU:-0}" "$convoy" --headless --assets "$here/assets" \
    --scene Main_Menu --seed 3 --frame-time 0.02 --frame-stats --script "$here/tests/scripts/autopilot-level$level.cvs" \
    --data-dir "$data/run" >"$data/out" 2>/dev/null || true
  end=$(date +%s.%N)
  frames=$(sed -nE 's/.*frame-stats frames=([0-9]+).*/\1/p' "$data/out")
  python3 -c "import sys; f=int(sys.argv[2] or 0); w=float(sys.argv[4])-float(sys.argv[3]); g=f*0.02
print(f'level {sys.argv[1]:>2}: {g:6.1f} s of game time in {w:.3f} s, {g/w:5.0f}x real time, peak {int(sys.argv[5])/1024:.1f} MB')" \
    "$level" "$frames" "$begin" "$end" "$(tail -1 "$data/time")"
done
