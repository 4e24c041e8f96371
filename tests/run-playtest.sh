#!/usr/bin/env bash
# run-playtest.sh CONVOY SCRIPT DATA_DIR [window]: plays one script in a fresh data folder,
# headless, or with "window" in a window (at a fixed frame time, so that every run is the same).
set -u
convoy=$1 script=$2 data=$3 mode=${4:-headless}
rm -rf "$data" && mkdir -p "$data"
args=()
# A script may ask for extra command-line options on a first line of the form "#! --seed 7".
first=$(head -n 1 "$script")
if [[ $first == '#!'* ]]; then read -r -a args <<<"${first#\#!}"; fi
if [[ $mode == window ]]; then
  exec "$convoy" --frame-time 0.0166667 --data-dir "$data" --script "$script" "${args[@]}"
fi
exec "$convoy" --headless --data-dir "$data" --script "$script" "${args[@]}"
