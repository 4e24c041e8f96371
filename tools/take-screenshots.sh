#!/usr/bin/env bash
# take-screenshots.sh [CONVOY] [OUT_DIR]: plays the first minutes of a fresh install in the window
# under Xvfb, at the design size 960x640 and in a wide 1600x900 window, and saves a picture of each
# front-end screen: the splash, the consent prompt, the main menu, both level selections, the
# settings, the controls screen (also listening for a key and refusing one), about, rating and
# exit dialogs, the advert cards and the loading screen; and one frame of the splash video as it
# plays (grabbed from the virtual display, since the video holds the frame loop while it plays).
#   OUT_DIR/NAME.png        960 x 640
#   OUT_DIR/wide/NAME.png   1600 x 900
# OUT_DIR defaults to build/screenshots; docs/screenshots holds a selection of them.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
convoy=${1:-$here/build/release/convoy}
out=${2:-$here/build/screenshots}
mkdir -p "$out/wide"

shoot() {  # shoot WIDTHxHEIGHT DIR
  local size=$1 dir=$2
  local data script
  data=$(mktemp -d) script=$(mktemp --suffix .cvs)
  cat >"$script" <<CVS
# Before the first frame: the splash scene as it stands behind the video.
screenshot $dir/splash.png
# The video plays (five seconds), then the consent prompt of a first run waits for an answer.
frames 2
screenshot $dir/consent.png
click Consent/Prompt/Panel/Inside/Yes
until scene Main_Menu
frames 2
screenshot $dir/main-menu.png
click Canvas/MainMenu/Play
frames 1
screenshot $dir/mode-selection.png
click Canvas/ModeSelection/Transport
frames 1
screenshot $dir/transport-levels.png
click Canvas/LevelSelectionTransport/Back
pref unlockLevelPrefshooting 3
click Canvas/ModeSelection/Shooting
frames 1
screenshot $dir/shooting-levels.png
click Canvas/LevelSelectionShooting/Back
click Canvas/ModeSelection/Back
click Canvas/MainMenu/Settings
frames 1
screenshot $dir/settings.png
# The controls screen: the keys and buttons as bound, then a key taken by another action refused.
click Canvas/Settings/Panel/Inside/Controls
frames 1
screenshot $dir/controls.png
click Canvas/Controls/Panel/Inside/Keys/Key2/Cell1
frames 1
screenshot $dir/controls-listening.png
keyboard w
frames 1
screenshot $dir/controls-rebind.png
click Canvas/Controls/Panel/Inside/Close
click Canvas/Settings/Panel/Inside/Done
click Canvas/MainMenu/About
frames 1
screenshot $dir/about.png
click Canvas/AboutUs/Panel/Inside/Close
click Canvas/MainMenu/RateUs
frames 1
screenshot $dir/rating.png
click Canvas/RateUs/Panel/Inside/Later
# The back key: the exit dialog and the exit advert over it.
key escape
frames 2
screenshot $dir/advert-interstitial.png
click LocalAdvertCard/Card/Frame/Inside/Close
frames 1
screenshot $dir/exit-dialog.png
click Canvas/ExitDialog/Panel/Inside/No
# A locked transport level started through a rewarded video.
until advert rewardedVideoReady 4
click Canvas/MainMenu/Play
click Canvas/ModeSelection/Transport
click Menus_Script_Handler.level_transport[3].child[0].child[0]
frames 2
screenshot $dir/advert-rewarded.png
advert complete
frames 2
screenshot $dir/loading.png
until scene Level1
CVS
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" \
    "$convoy" --window-size "$size" --scene 0 --data-dir "$data" --script "$script" --frame-time 0.0166667 >/dev/null
  rm -rf "$data" "$script"
}

grab_video() {  # grab_video WIDTHxHEIGHT FILE: the splash video, 3 s in
  local size=$1 file=$2
  local display data xvfb
  for display in $(seq 140 199); do [ -e /tmp/.X$display-lock ] || break; done
  data=$(mktemp -d)
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$convoy" --window-size "$size" --scene 0 --data-dir "$data" \
    --seconds 1 >/dev/null 2>&1 &
  local game=$!
  sleep 3
  ffmpeg -hide_banner -loglevel error -y -f x11grab -draw_mouse 0 -video_size "$size" -i ":$display" \
    -frames:v 1 "$file"
  wait "$game" || true
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}

shoot 960x640 "$out"
shoot 1600x900 "$out/wide"
grab_video 960x640 "$out/splash-video.png"
grab_video 1600x900 "$out/wide/splash-video.png"
# Squeezed losslessly, to keep the repository small.
for png in "$out"/*.png "$out"/wide/*.png; do
  ffmpeg -hide_banner -loglevel error -y -i "$png" -compression_level 100 -pred mixed "$png.tmp.png"
  mv "$png.tmp.png" "$png"
done
echo "take-screenshots: pictures in $out and $out/wide"
