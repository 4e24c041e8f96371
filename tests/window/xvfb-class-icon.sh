#!/usr/bin/env bash
# xvfb-class-icon.sh CONVOY DATA_DIR: the game's window on a virtual X display, read with xprop as
# a dock or task switcher reads it: its class is the desktop entry's name (and StartupWMClass),
# and it carries the game's icon.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convoy=$1 data=$2
rm -rf "$data" && mkdir -p "$data"
entry=$here/../../packaging/io.github.convoygame.Convoy.desktop
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $class == io.github.convoygame.Convoy ]] || { echo "FAILED: StartupWMClass is \"$class\"" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -eu
  "$1" --scene Demo --seconds 30 --data-dir "$2" >/dev/null 2>&1 &
  game=$!
  window=$("$3" "$game")
  xprop -id "$window" WM_CLASS >"$2/class.txt"
  # The icon is set just after the window shows: on a busy machine xprop can come first.
  for _ in $(seq 50); do
    xprop -id "$window" _NET_WM_ICON | head -n 1 >"$2/icon.txt"
    if grep -q "Icon (" "$2/icon.txt"; then break; fi
    sleep 0.2
  done
  kill "$game"
  wait "$game" || true' bash "$convoy" "$data" "$here/game-window.sh"
grep -qx "WM_CLASS(STRING) = \"$class\", \"$class\"" "$data/class.txt" ||
  { cat "$data/class.txt" >&2; echo "FAILED: the window's class is not $class" >&2; exit 1; }
grep -q "Icon (64 x 64)" "$data/icon.txt" ||
  { cat "$data/icon.txt" >&2; echo "FAILED: the window has no 64 x 64 icon" >&2; exit 1; }
echo "xvfb-class-icon: class $class, a 64 x 64 icon"
