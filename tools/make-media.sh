#!/usr/bin/env bash
# Rebuilds the game's generated media: every clip in assets/audio from the make-audio synthesiser
# (WAV -> Ogg Vorbis through ffmpeg), then the splash video through tools/make-splash-video.sh.
#
#   tools/make-media.sh [PATH/TO/make-audio]
#
# Without an argument make-audio is built in build/release first. Needs cmake, a C++20 compiler
# and ffmpeg (Debian: apt-get install -y ffmpeg). The WAVs are temporary; only the .ogg files are
# kept. Runs are reproducible: the same make-audio binary gives the same files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
make_audio=${1:-}

if ! command -v ffmpeg >/dev/null; then
  echo "make-media: ffmpeg is missing (apt-get install -y ffmpeg)" >&2
  exit 1
fi

if [ -z "$make_audio" ]; then
  cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/release" -j"$(nproc)" --target make-audio >/dev/null
  make_audio=$root/build/release/make-audio
fi
make_audio=$(realpath "$make_audio")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$make_audio" "$work"

out=$root/assets/audio
mkdir -p "$out"
for wav in "$work"/*.wav; do
  name=$(basename "$wav" .wav)
  case $name in
    music_*) quality=(-q:a 3) ;;          # stereo loops, ~100 kbit/s
    *) quality=(-ac 1 -q:a 4) ;;          # short mono effects
  esac
  # bitexact: no version strings or random stream serials, so a rebuild changes no bytes.
  ffmpeg -v error -y -i "$wav" -map_metadata -1 -c:a libvorbis "${quality[@]}" \
    -fflags +bitexact -flags:a +bitexact "$out/$name.ogg"
  # The clips are normalised to -1 dBFS; lossy coding may overshoot a little, but must not clip.
  peak=$(ffmpeg -v info -i "$out/$name.ogg" -af astats=measure_perchannel=none:measure_overall=Peak_level \
    -f null - 2>&1 | awk '/Peak level dB/ {print $NF}')
  if awk -v p="$peak" 'BEGIN { exit !(p > -0.05) }'; then
    echo "make-media: warning: $name.ogg peaks at $peak dBFS" >&2
  fi
done

du -ch "$out"/*.ogg | tail -1 | sed 's/total/assets\/audio total/'

bash "$root/tools/make-splash-video.sh"
