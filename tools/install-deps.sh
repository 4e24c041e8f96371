#!/usr/bin/env bash
# install-deps.sh [run|test|web]: installs the Debian packages that Convoy needs.
#   run  - what building and playing the game needs (`make run`)
#   test - that, and what the tests, benchmarks and fuzzer need (`make test`, which builds and
#          tests the web page too; the default)
#   web  - what building the web page and its test in a browser need (`make web-test`)
# Quick and silent when everything is already there.
set -euo pipefail

what=${1:-test}

# Building and playing: compiler, CMake, the libraries the game links, fontconfig and a font for
# its text, and xdg-open for the links the game opens.
run_packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev
  libbullet-dev librecast-dev
  libsdl2-dev libsdl2-mixer-dev libimgui-dev libstb-dev libgl-dev libegl-dev libx11-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libfontconfig-dev fonts-dejavu-core
  xdg-utils
)

# Only the tests and tools of the developers: test frameworks, a virtual display and its input,
# the media tools, the scene generator, the save-file interoperability check, the fuzzer's
# compiler (its runtime, which goes with the clang installed, follows below), the checkers of the
# desktop entry, the AppStream metadata and the Debian package, and xprop to read the window's
# class and icon.
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils ffmpeg
  python3
  mono-mcs mono-runtime
  clang
  desktop-file-utils appstream lintian
)

# The web page: Debian's Emscripten and the node modules its optimiser uses, the fonts the page
# carries, dpkg-source for the libraries' Debian sources, and the headless browser of its test.
web_packages=(
  emscripten nodejs node-acorn fonts-dejavu-core libstb-dev dpkg-dev xz-utils
  chromium python3
)

case "$what" in
  run) packages=("${run_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  *) echo "usage: install-deps.sh [run|test|web]" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=no

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

update_once() {
  if [ $updated = no ]; then
    $SUDO apt-get update -qq
    updated=yes
  fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "install-deps: installing ${missing[*]}"
  update_once
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The sanitizers' and libFuzzer's runtime of the clang installed: its package is named after
# clang's major version (libclang-rt-N-dev since clang 14's packaging, before that it came
# inside libclang-common-N-dev).
clang_runtime() {
  local major
  major=$(clang -dumpversion | cut -d. -f1)
  if installed "libclang-rt-$major-dev"; then
    echo "libclang-rt-$major-dev"
    return
  fi
  update_once >&2
  if apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$major-dev"
  else
    echo "libclang-common-$major-dev"
  fi
}

install_missing "${packages[@]}"
if [ "$what" = test ]; then
  install_missing "$(clang_runtime)"
fi
