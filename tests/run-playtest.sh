#!/usr/bin/env bash
# run-playtest.sh CONVOY SCRIPT DATA_DIR: plays one script headless in a fresh data folder.
set -u
convoy=$1 script=$2 data=$3
rm -rf "$data" && mkdir -p "$data"
args=()
# A script may ask for extra command-line options on a first line of the form "#! --seed 7".
first=$(head -n 1 "$script")
if [[ $first == '#!'* ]]; then read -r -a args <<<"${first#\#!}"; fi
exec "$convoy" --headless --data-dir "$data" --script "$script" "${args[@]}"
