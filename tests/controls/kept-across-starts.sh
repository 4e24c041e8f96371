#!/usr/bin/env bash
# kept-across-starts.sh CONVOY DATA_DIR: the keys a player binds on the controls screen are kept
# for the next start: one run binds accelerate to I, the next one, in the same data folder, shows
# I on the controls screen and drives the bus with it, and a third after DEFAULTS drives with W.
set -u
convoy=$1 data=$2
here=$(dirname "$0")
rm -rf "$data" && mkdir -p "$data"
for step in bind play-bound defaults; do
  if ! "$convoy" --headless --data-dir "$data" --scene Main_Menu --seed 21 --script "$here/$step.cvs"; then
    echo "kept-across-starts: $step failed"
    exit 1
  fi
done
echo "kept-across-starts: passed"
