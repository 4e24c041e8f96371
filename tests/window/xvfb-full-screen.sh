#!/usr/bin/env bash
# xvfb-full-screen.sh CONVOY DATA_DIR: full screen and the kept place on a bare X server (no window
# manager, as a kiosk or a test display has): F11 makes the window the whole 1280 x 800 screen
# and the picture drawn that size too, where a click lands on the button it is on; F11 again
# brings the 960 x 640 window back; a place kept partly off the screen is not used at the next
# start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convoy=$1 data=$2
rm -rf "$data" && mkdir -p "$data"
cat >"$data/switch.cvs" <<SCRIPT
until log "window: full screen" timeout 60
until log "the window is made 1280x800" timeout 30
until value DemoCounter.clicks 1 timeout 30
screenshot $data/full.png
until log "window: windowed" timeout 60
until log "the window is made 960x640" timeout 30
screenshot $data/windowed.png
wait 6
SCRIPT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -eu
  convoy=$1 data=$2 find=$3
  size() { xwininfo -id "$1" | awk "/Width:/ { w = \$2 } /Height:/ { h = \$2 } END { print w \"x\" h }"; }
  "$convoy" --scene Demo --data-dir "$data/d" --script "$data/switch.cvs" >"$data/out1.txt" 2>&1 &
  game=$!
  window=$("$find" "$game")
  sleep 1
  xdotool key --window "$window" F11
  until grep -q "the window is made 1280x800" "$data/d/convoy.log"; do sleep 0.1; done
  sleep 0.5
  size "$window" >"$data/full-size.txt"
  # The Count button, where the full-screen picture shows it.
  xdotool mousemove --window "$window" 1120 727 click 1
  until grep -q "screenshot $data/full.png" "$data/d/convoy.log"; do sleep 0.1; done
  xdotool key --window "$window" F11
  until grep -q "the window is made 960x640" "$data/d/convoy.log"; do sleep 0.1; done
  sleep 0.5
  size "$window" >"$data/windowed-size.txt"
  # Half off the screen, where this run ends and keeps its place.
  xdotool windowmove "$window" 900 600
  wait "$game"
  "$convoy" --scene Demo --data-dir "$data/d" --seconds 8 >"$data/out2.txt" 2>&1 &
  game=$!
  window=$("$find" "$game")
  xwininfo -id "$window" | awk "/Absolute upper-left X:/ { x = \$4 } /Absolute upper-left Y:/ { y = \$4 } END { print x, y }" >"$data/place.txt"
  wait "$game"' bash "$convoy" "$data" "$here/game-window.sh"
fail() { echo "FAILED: $*" >&2; exit 1; }
png() { file "$1" | grep -o '[0-9]* x [0-9]*' | tr -d ' '; }
[[ $(cat "$data/full-size.txt") == 1280x800 ]] || fail "full screen, the window is $(cat "$data/full-size.txt")"
[[ $(png "$data/full.png") == 1280x800 ]] || fail "full screen, the picture is $(png "$data/full.png")"
[[ $(cat "$data/windowed-size.txt") == 960x640 ]] || fail "windowed again, the window is $(cat "$data/windowed-size.txt")"
[[ $(png "$data/windowed.png") == 960x640 ]] || fail "windowed again, the picture is $(png "$data/windowed.png")"
grep -q "(900, 600) does not lie whole on any display" "$data/d/convoy.log" || fail "the place half off the screen was used"
read -r x y <"$data/place.txt"
(( x + 960 <= 1280 && y + 640 <= 800 )) || fail "the window opened at ($x, $y), partly off the screen"
echo "xvfb-full-screen: full screen 1280x800 (a click counted) and back to 960x640, window and picture alike; a place half off the screen not used"
