#!/usr/bin/env bash
# package-deb.sh BUILD_DIR: builds the Debian package of the build and checks its files and its
# dependencies: the libraries the game runs with, none of the packages it is built or tested with.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
id=io.github.convoygame.Convoy
for f in ./usr/bin/convoy ./usr/bin/convoy-save ./usr/lib/convoy/convoy-desktop.so ./usr/lib/convoy/convoy-video.so ./usr/share/convoy/assets/scenes/Level1.json \
         ./usr/share/convoy/assets/audio/click.ogg ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/128x128/apps/$id.png; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
! grep -q '/tests/\|\.cvs$' "$work/files" || fail "the package carries test files"

[[ $(dpkg-deb -f "$deb" Package) == convoy ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libavcodec libavformat libswscale libbullet fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "no dependency on $lib"
done
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/names"
while read -r name; do
  case $name in
    *-dev|cmake|build-essential|pkg-config|libgtest*|libgmock*|libbenchmark*|xvfb|xdotool|mono-*|clang*|python3*|ffmpeg)
      fail "the package depends on the build or test package $name" ;;
  esac
done <"$work/names"
echo "package $(basename "$deb") checked"
