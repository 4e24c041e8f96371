#!/usr/bin/env bash
# screenshot_look.sh [CONVOY] [OUT_DIR]: the same moments of transport levels 1, 3, 4 and 6 and of
# shooting level 4 at each picture quality (fixed frame time and seed, so the runs draw the same
# frames), as OUT_DIR/levelN-QUALITY.png and shooting4-QUALITY.png; low is the look of the
# per-vertex renderer. OUT_DIR defaults to docs/screenshots/look; SEED (2: a sunny day in level 1) picks the weather,
# LEVELS and QUALITIES narrow the runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
convoy=${1:-$here/build/release/convoy}
out=${2:-$here/docs/screenshots/look}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

start_transport() {  # level index from 0, then the first briefing answered
  printf '%s\n' "pref ConsentAccepted 1" "pref ConsentAnswer 1" "pref unlockLevelPrefTransport 10" "frames 1" \
    "click Canvas/MainMenu/Play" "click Canvas/ModeSelection/Transport" "click Menus_Script_Handler.level_transport[$1]" \
    "until scene Level1 timeout 20" "until active HUD/ObjectivePanel timeout 15" "click HUD/ObjectivePanel/OkButton"
}

script() {  # NAME FILE: the script that plays to NAME's moment and writes FILE
  case $1 in
    level1) start_transport 0; printf '%s\n' "key up down" "frames 150" ;;
    level3) start_transport 2; printf '%s\n' "wait 1.2" "until active HUD/ObjectivePanel timeout 3" \
              "click HUD/ObjectivePanel/OkButton" "key space down" "frames 150" ;;
    level4) start_transport 3; printf '%s\n' "wait 1.2" "until active HUD/ObjectivePanel timeout 3" \
              "click HUD/ObjectivePanel/OkButton" "key w down" "frames 200" ;;
    level6) start_transport 5; printf '%s\n' "key up down" "frames 150" ;;
    shooting4)
      printf '%s\n' "pref ConsentAccepted 1" "pref ConsentAnswer 1" "pref unlockLevelPrefshooting 4" "frames 1" \
        "click Canvas/MainMenu/Play" "click Canvas/ModeSelection/Shooting" "click Menus_Script_Handler.level_shooting[3]" \
        "until active LocalAdvertCard/Card timeout 5" "click LocalAdvertCard/Card/Frame/Inside/Close" "frames 2" \
        "click Canvas/GunSelection/Select" "until active LocalAdvertCard/Card timeout 5" \
        "click LocalAdvertCard/Card/Frame/Inside/Close" "until scene Level1 timeout 10" \
        "until active HUD/ObjectivePanel timeout 5" "click HUD/ObjectivePanel/OkButton" \
        "until active FpsHUD/Controls timeout 8" "frames 60" ;;
  esac
  echo "screenshot $2"
}

seed=${SEED:-2}
for name in ${LEVELS:-level1 level3 level4 level6 shooting4}; do
  for quality in ${QUALITIES:-low medium high}; do
    script "$name" "$out/$name-$quality.png" >"$work/$name.cvs"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$convoy" --scene Main_Menu --frame-time 0.0166667 --seed "$seed" \
      --window-size 960x640 --quality "$quality" --data-dir "$work/data-$name-$quality" --script "$work/$name.cvs" \
      >"$work/$name-$quality.log" 2>&1 || { echo "$name at $quality failed:"; tail -5 "$work/$name-$quality.log"; }
  done
done
