#!/usr/bin/env bash
# look_shots.sh [CONVOY] [OUT_DIR] [SUFFIX] [ASSETS]: the look of the world at fixed moments, for
# comparing two builds picture by picture: transport levels 1 and 6 a second into the drive, level
# 3 from the helicopter climbing to about 90 m, level 4 from the ship on the river. Every frame is
# 1/50 s and the seed is $SEED (2, a sunny day, unless set; it picks the weather and the decorations), so two
# runs of one build draw the same pictures. $LEVELS picks some of the levels. Writes
# levelN-look-SUFFIX.png (SUFFIX defaults to "after") in OUT_DIR (docs/screenshots/look).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
convoy=${1:-$here/build/release/convoy}
out=${2:-$here/docs/screenshots/look}
suffix=${3:-after}
assets=${4:-$here/assets}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start() {  # LEVEL: from the menu into the level, its briefing answered
  cat <<CVS
pref ConsentAccepted 1
pref ConsentAnswer 1
pref unlockLevelPrefTransport 10
frames 1
click Canvas/MainMenu/Play
click Canvas/ModeSelection/Transport
click Menus_Script_Handler.level_transport[$(($1 - 1))]
until scene Level1 timeout 20
call LocalAdvertCard.Close
until active HUD/ObjectivePanel timeout 15
click HUD/ObjectivePanel/OkButton
CVS
}
again() {  # the second briefing of the helicopter and ship levels
  printf 'wait 1.2\nuntil active HUD/ObjectivePanel timeout 3\nclick HUD/ObjectivePanel/OkButton\n'
}
for level in 1 6; do
  # Then the chase view low behind the vehicle (CAM twice), where the horizon shows.
  { start $level; echo "key up down"; echo "frames 60"; echo "screenshot $out/level$level-look-$suffix.png";
    printf 'key v down\nframes 2\nkey v up\nframes 2\nkey v down\nframes 2\nkey v up\nframes 60\n'
    echo "screenshot $out/level$level-road-look-$suffix.png"; } > "$tmp/$level.cvs"
done
{ start 3; again; echo "key space down"; echo "frames 500"; echo "key w down"; echo "frames 400"; echo "key w up";
  echo "frames 100";
  echo "locate tag:Player"; echo "screenshot $out/level3-look-$suffix.png"; } > "$tmp/3.cvs"
{ start 4; again; echo "key w down"; echo "frames 150"; echo "screenshot $out/level4-look-$suffix.png"; } > "$tmp/4.cvs"
for level in ${LEVELS:-1 3 4 6}; do
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" "$convoy" --scene Main_Menu --assets "$assets" \
    --data-dir "$tmp/data$level" --window-size 960x640 --frame-time 0.02 --seed "${SEED:-2}" --script "$tmp/$level.cvs" \
    | grep -i "locate\|error" || true
done
