#!/usr/bin/env bash
# install-deps.sh [run|test]: installs the Debian packages that Convoy needs.
#   run  - what building and playing the game needs (`make run`)
#   test - that, and what the tests, benchmarks and fuzzer need (`make test`; the default)
# Quick and silent when everything is already there.
set -euo pipefail

what=${1:-test}

# Building and playing: compiler, CMake, the libraries the game links, its fonts, and xdg-open
# for the links the game opens.
run_packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libegl-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fonts-dejavu-core
  xdg-utils
)

# Only the tests and tools of the developers: test frameworks, a virtual display and its input,
# the media tools, the scene generator, the save-file interoperability check, the fuzzer's
# compiler, the checkers of the desktop entry and AppStream metadata.
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool ffmpeg
  python3
  mono-mcs mono-runtime
  clang libclang-rt-14-dev
  desktop-file-utils appstream
)

case "$what" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: install-deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
