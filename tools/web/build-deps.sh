#!/usr/bin/env bash
# build-deps.sh [OUT]: builds the libraries the web page links (SDL2, SDL2_mixer with WAV and Ogg
# Vorbis, Bullet, Recast/Detour) and fetches Dear ImGui's sources, all from Debian's source packages of
# the machine's own release, with Debian's Emscripten; nothing is downloaded from elsewhere
# (Emscripten's "ports" would be). Installs into OUT/prefix (default build/web/deps/prefix); a
# library already built there is kept, so a second run costs nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
# Absolute, as the libraries find each other by it from their own build folders.
out=$(realpath -m "${1:-$here/build/web/deps}")
prefix=$out/prefix
jobs=${JOBS:-$(nproc)}
mkdir -p "$out/src" "$prefix"

need_root() { if [[ $(id -u) -ne 0 ]]; then echo "sudo"; fi; }

# Emscripten and its optimiser's node modules come from Debian too.
if ! command -v emcmake >/dev/null; then
  $(need_root) apt-get install -y --no-install-recommends emscripten cmake make
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A deb-src entry for the archive the machine already uses, beside its own sources.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/convoy-deb-src.sources
  local from=/etc/apt/sources.list.d/debian.sources
  if [[ -f $from ]]; then
    sed -n '/^Types: deb$/,/^$/p' "$from" | sed 's/^Types: deb$/Types: deb-src/' | $(need_root) tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $(need_root) tee "${list%.sources}.list" >/dev/null
  fi
  $(need_root) apt-get update -qq
}

fetch() {  # fetch SOURCE_PACKAGE: unpacks it under src/ once; prints its folder
  local pkg=$1
  local dir stamp=$out/src/.fetched-$pkg
  # The version follows the name: libsdl2-2.26... is not libsdl2-mixer-2.6...
  dir=$(find "$out/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
  if [[ -z $dir || ! -f $stamp ]]; then
    ensure_deb_src >&2  # what apt says is not the folder printed
    # A half-unpacked folder of an interrupted run is unpacked again.
    if [[ -n $dir ]]; then rm -rf "$dir"; fi
    # As root, apt's download user could not write here; the files are checked all the same.
    local as=()
    if [[ $(id -u) -eq 0 ]]; then as=(-o APT::Sandbox::User=root); fi
    (cd "$out/src" && apt-get "${as[@]}" source -qq --download-only "$pkg" >/dev/null &&
      dpkg-source -x --no-check ./"$pkg"_*.dsc >/dev/null)
    dir=$(find "$out/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n 1)
    if [[ -z $dir ]]; then echo "web deps: no source of $pkg" >&2; exit 2; fi
    touch "$stamp"
  fi
  echo "$dir"
}

build() {  # build NAME SOURCE_DIR CMAKE_ARGS...: configures and installs one library once
  local name=$1 src=$2
  shift 2
  # The stamp holds how it was built: other options build it again, the same ones cost nothing.
  local stamp=$prefix/.built-$name recipe="$(basename "$src") $*"
  if [[ -f $stamp && $(cat "$stamp") == "$recipe" ]]; then return; fi
  echo "web deps: building $name from $(basename "$src")"
  rm -rf "$out/build-$name"
  local log=$out/build-$name.log
  { emcmake cmake -S "$src" -B "$out/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" && cmake --build "$out/build-$name" -j"$jobs" &&
    cmake --install "$out/build-$name"; } >"$log" 2>&1 || { tail -n 30 "$log"; echo "web deps: $name failed ($log)" >&2; exit 2; }
  echo "$recipe" >"$stamp"
}

sdl=$(fetch libsdl2)
build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF

# The game's sounds are Ogg Vorbis: SDL2_mixer decodes them with the stb_vorbis its own source
# package carries.
mixer=$(fetch libsdl2-mixer)
build sdl2-mixer "$mixer" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$prefix" \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

bullet=$(fetch bullet)
build bullet "$bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF

recast=$(fetch recastnavigation)
build recast "$recast" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF

# JSON for Modern C++ is headers only: the desktop build's own copy serves.
if [[ ! -f /usr/include/nlohmann/json.hpp ]]; then
  $(need_root) apt-get install -y --no-install-recommends nlohmann-json3-dev
fi
mkdir -p "$prefix/include"
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"

# Dear ImGui is compiled with the game (as the desktop build does with Debian's sources); only
# its sources are needed.
imgui=$(fetch imgui)
mkdir -p "$prefix/src"
ln -sfn "$imgui" "$prefix/src/imgui"
echo "web deps: ready in $prefix"
