#!/usr/bin/env bash
# screenshot_weather.sh [CONVOY] [OUT_DIR]: pictures of the weather and the traffic in the window
# under Xvfb, at the design size 960x640: a rainy level (2), two weather presets (the seed picks
# the preset), a van of the traffic standing in front of the player's jeep, and the tank on its
# transporter in level 6. The vehicle is put in place by teleport; these are pictures, not drives.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
convoy=${1:-$here/build/release/convoy}
out=${2:-$here/docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME LEVEL SEED [COMMANDS...]: plays LEVEL from the menu to the briefing's OK, runs the
# commands, and writes NAME.png.
shot() {
  local name=$1 level=$2 seed=$3
  shift 3
  {
    echo "pref ConsentAccepted 1"
    echo "pref ConsentAnswer 1"
    echo "pref unlockLevelPrefTransport 10"
    echo "frames 1"
    echo "click Canvas/MainMenu/Play"
    echo "click Canvas/ModeSelection/Transport"
    echo "click Menus_Script_Handler.level_transport[$((level - 1))]"
    echo "until scene Level1 timeout 20"
    echo "call LocalAdvertCard.Close"
    echo "until active HUD/ObjectivePanel timeout 20"
    echo "click HUD/ObjectivePanel/OkButton"
    echo "wait 1"
    for c in "$@"; do echo "$c"; done
    echo "print RenderSettings.sky"
    echo "screenshot $out/$name.png"
  } > "$work/$name.cvs"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 960x640x24" "$convoy" --data-dir "$work/data-$name" \
    --scene Main_Menu --seed "$seed" --frame-time 0.016667 --script "$work/$name.cvs" | grep -E "sky|FAILED" || true
}

shot weather-rain-level2 2 2 "wait 2"
shot weather-night-level1 1 1 "wait 2"
shot weather-thickclouds-level7 7 3 "wait 2"
shot traffic-stopped 5 9 "teleport tag:Player to Traffic/SouthRoadEastVan0/FacingIt" "wait 3"
shot tank-on-transporter 6 9 "teleport tag:Player to TransportLevels/Level6/Parkings/LoadingPoint" \
  "until inactive TransportLevels/Level6/Parkings/LoadingPoint timeout 4" "wait 1.5" \
  "call Gameplay_Script_Handler.change_camera_prespective" "call Gameplay_Script_Handler.change_camera_prespective" \
  "wait 1"

for png in "$out"/weather-*.png "$out"/traffic-stopped.png "$out"/tank-on-transporter.png; do
  [ -f "$png" ] || continue
  ffmpeg -hide_banner -loglevel error -y -i "$png" -compression_level 100 -pred mixed "$png.tmp.png"
  mv "$png.tmp.png" "$png"
done
