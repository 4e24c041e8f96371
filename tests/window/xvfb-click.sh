#!/usr/bin/env bash
# xvfb-click.sh CONVOY DATA_DIR: plays the demo in a window on a virtual X display, where real X
# input reaches it: xdotool clicks the count button twice, the script waits for both clicks and
# takes a screenshot, then xdotool presses F11 and the script waits for the switch to full screen.
# (Without a window manager the X server does not really resize the window, so the size of the
# full screen is not checked here.)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convoy=$1 data=$2
rm -rf "$data" && mkdir -p "$data"
cat >"$data/click.cvs" <<SCRIPT
until value DemoCounter.clicks 2 timeout 60
expect text DemoCounter.label "Clicks: 2"
screenshot $data/clicked.png
until log "window: full screen" timeout 60
SCRIPT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -eu
  "$1" --scene Demo --data-dir "$2" --script "$2/click.cvs" &
  game=$!
  window=$("$3" "$game")
  # Click once the scene is there to take it (a busy machine can take more than a second).
  for _ in $(seq 600); do
    grep -q "scene Demo loaded" "$2/convoy.log" 2>/dev/null && break
    sleep 0.1
  done
  sleep 1
  for n in 1 2; do
    xdotool mousemove --window "$window" 836 584 click 1
    sleep 0.3
  done
  for n in $(seq 600); do [ -s "$2/clicked.png" ] && break; sleep 0.1; done
  xdotool key --window "$window" F11
  wait "$game"' bash "$convoy" "$data" "$here/game-window.sh"
[ -s "$data/clicked.png" ]
echo "xvfb-click: two clicks counted and pictured, F11 switched to full screen"
