#!/usr/bin/env bash
# game-window.sh PID: prints the X window id of the game running as PID once its window shows, on
# the display of the caller. Waits up to 120 s, and fails at once if the game quits first, so a
# test never waits for ever on a window that will not come.
set -u
game=$1
for _ in $(seq 1200); do
  window=$(xdotool search --onlyvisible --name "^Convoy\$" 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then
    echo "$window"
    exit 0
  fi
  kill -0 "$game" 2>/dev/null || { echo "the game quit before its window showed" >&2; exit 1; }
  sleep 0.1
done
echo "no game window within 120 s" >&2
kill "$game"
exit 1
