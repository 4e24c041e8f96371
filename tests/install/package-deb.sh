#!/usr/bin/env bash
# package-deb.sh BUILD_DIR: builds the Debian package of the build and checks its files, its
# dependencies (the libraries the game runs with and loads, none of the packages it is built or
# tested with) and what lintian says of it: no error and no warning.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
id=io.github.convoygame.Convoy
for f in ./usr/games/convoy ./usr/games/convoy-save ./usr/lib/games/convoy/convoy-desktop.so \
         ./usr/lib/games/convoy/convoy-video.so ./usr/share/convoy/assets/scenes/Level1.json \
         ./usr/share/convoy/assets/audio/click.ogg ./usr/share/convoy/assets/ui/icon.png \
         ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/128x128/apps/$id.png ./usr/share/man/man6/convoy.6.gz \
         ./usr/share/man/man6/convoy-save.6.gz ./usr/share/doc/convoy/copyright ./usr/share/doc/convoy/changelog.gz; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
! grep -q '/tests/\|\.cvs$' "$work/files" || fail "the package carries test files"
for scene in Bench BenchBigTown Demo PhysicsDemo ServicesDemo; do
  ! grep -q "/scenes/$scene.json$" "$work/files" || fail "the package carries the developers' scene $scene"
done
! grep -q '^./usr/bin/\|^./usr/lib/convoy/' "$work/files" || fail "the package has programs outside games/"

[[ $(dpkg-deb -f "$deb" Package) == convoy ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libavcodec libavformat libswscale libbullet libopengl0 libgl1 libegl1 \
           libfontconfig1 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "no dependency on $lib"
done
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/names"
while read -r name; do
  case $name in
    *-dev|cmake|build-essential|pkg-config|libgtest*|libgmock*|libbenchmark*|xvfb|xdotool|mono-*|clang*|python3*|ffmpeg)
      fail "the package depends on the build or test package $name" ;;
  esac
done <"$work/names"

[[ -z $(dpkg-deb -I "$deb" | grep -E '^ *(postinst|postrm)') ]] || fail "the package has maintainer scripts"
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
  grep -v '^running with root privileges' "$work/lintian.txt" >"$work/lintian-said.txt" || true
  if grep -q '^[EW]: ' "$work/lintian-said.txt"; then
    cat "$work/lintian-said.txt" >&2
    fail "lintian reports errors or warnings"
  fi
  echo "lintian: no error, no warning"
else
  fail "lintian is missing (tools/install-deps.sh test installs it)"
fi
echo "package $(basename "$deb") checked"
