#!/usr/bin/env bash
# install-and-run.sh BUILD_DIR: installs the build into a fresh prefix outside the source tree,
# checks the layout a desktop expects, and plays the installed game headless from another
# working directory, where it must find its assets beside itself.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAILED: $*" >&2; exit 1; }
id=io.github.convoygame.Convoy
for f in bin/convoy bin/convoy-save lib/convoy/convoy-desktop.so lib/convoy/convoy-video.so share/convoy/assets/scenes/build.json share/convoy/assets/scenes/Main_Menu.json \
         share/convoy/assets/video/ZAV.mp4 share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png share/man/man6/convoy.6.gz share/man/man6/convoy-save.6.gz \
         share/convoy/assets/pages/privacy.html share/convoy/assets/pages/terms.html; do
  [[ -e $prefix/$f ]] || fail "$f is not installed"
done
# The developers' scenes play from the build tree only.
for scene in Bench BenchBigTown Demo PhysicsDemo ServicesDemo; do
  [[ ! -e $prefix/share/convoy/assets/scenes/$scene.json ]] || fail "the developers' scene $scene is installed"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt"; fail "the AppStream metadata does not validate"; }
fi

mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
version=$("$prefix/bin/convoy" --version)
[[ $version =~ ^convoy\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed \"$version\""
"$prefix/bin/convoy" --check-scenes >/dev/null || fail "the installed scenes do not check"
"$prefix/bin/convoy" --headless --scene Main_Menu --seconds 3 --data-dir "$work/data" || fail "the installed game did not play"
grep -q "assets $prefix/share/convoy/assets" "$work/data/convoy.log" || {
  grep assets "$work/data/convoy.log" >&2 || true
  fail "the installed game did not take the installed assets"
}
grep -q "scene Main_Menu loaded" "$work/data/convoy.log" || fail "the menu did not load"
! grep -q "DataHandler on" "$work/data/convoy.log" || fail "the log has the save holder's debugging line"
if "$prefix/bin/convoy" --headless --scene Bench --seconds 1 --data-dir "$work/data" 2>/dev/null; then
  fail "the installed game plays the developers' benchmark scene"
fi
echo "installed and played from $work/elsewhere: $version"
