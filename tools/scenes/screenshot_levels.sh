#!/usr/bin/env bash
# screenshot_levels.sh [CONVOY] [OUT_DIR]: drives each transport level in the window under Xvfb with
# the arrow keys (drive_level.py) and saves, per level, its first stage after the briefing
# (levelN-start.png), a parking bar filling (levelN-parking.png) and the complete panel
# (levelN-complete.png), at the design size 960x640; for the helicopter and ship levels the flight
# (level3-flight.png, level9-flight.png), the ship with its radar (level4-ship-radar.png), the
# complete panels and a crash (level3-crash.png). OUT_DIR defaults to docs/screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
convoy=${1:-$here/build/release/convoy}
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
for level in 1 2 5 7 8; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 960x640x24" \
    python3 -B "$here/tools/scenes/drive_level.py" "$level" --convoy "$convoy" --window --shots "$out"
done
# The helicopter and ship levels (fly_level.py), and a helicopter crash.
for level in 3 4 9; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 960x640x24" \
    python3 -B "$here/tools/scenes/fly_level.py" "$level" --convoy "$convoy" --window --shots "$out"
done
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 960x640x24" \
  python3 -B "$here/tools/scenes/fly_level.py" 3 --crash --convoy "$convoy" --window --shots "$out"
# Squeezed losslessly, to keep the repository small.
for png in "$out"/level*-*.png; do
  ffmpeg -hide_banner -loglevel error -y -i "$png" -compression_level 100 -pred mixed "$png.tmp.png"
  mv "$png.tmp.png" "$png"
done
