#!/usr/bin/env bash
# menu-tour.sh CONVOY DATA_DIR: a first start of the game in a window on a virtual X display:
# a real click (xdotool) skips the splash video, then the script plays on through the laid-out
# interface with taps at screen pixels (the window is 960 x 640, the design size): the consent
# prompt, the main menu, the mode selection, a locked transport level started by a rewarded video
# watched to its end on the advert card, the loading screen and the gameplay scene. Each screen on
# the way is pictured.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convoy=$1 data=$2
rm -rf "$data" && mkdir -p "$data/game"
cat >"$data/tour.cvs" <<SCRIPT
frames 2
expect log "video: ZAV.mp4 cancelled"
expect active Consent/Prompt
screenshot $data/consent.png
# "YES, I AGREE"
tap 350 456
until scene Main_Menu
frames 1
screenshot $data/main-menu.png
# "PLAY", then the transport card
tap 480 334
expect active Canvas/ModeSelection
tap 280 330
expect active Canvas/LevelSelectionTransport
expect active Menus_Script_Handler.level_transport[3].child[1]
until advert rewardedVideoReady 4
# The watch-video control of locked level 4 (the selection takes presses a moment after it opens)
wait 0.4
tap 650 306
frames 2
expect active LocalAdvertCard/Card
screenshot $data/rewarded-video.png
# Watched to its end now rather than in three seconds.
advert complete
until active Canvas/Loading
screenshot $data/loading.png
until scene Level1
expect pref SelectedLevelPrefTransport 4
expect constant isWatchVideoPlayLevel true
SCRIPT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 960x640x24" bash -c '
  set -eu
  "$1" --scene 0 --frame-time 0.0166667 --data-dir "$2/game" --script "$2/tour.cvs" &
  game=$!
  window=$("$3" "$game")
  # Click as soon as the video is playing: on a busy machine a fixed pause can outlast it.
  for _ in $(seq 300); do
    grep -q "device: video" "$2/game/convoy.log" 2>/dev/null && break
    sleep 0.1
  done
  sleep 0.2
  xdotool mousemove --window "$window" 480 320 click 1
  wait "$game"' bash "$convoy" "$data" "$here/game-window.sh"
for picture in consent main-menu rewarded-video loading; do [ -s "$data/$picture.png" ]; done
echo "menu-tour: consent, menu, rewarded video and loading pictured on the way to level 4"
