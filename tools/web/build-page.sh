#!/usr/bin/env bash
# build-page.sh [SITE]: builds the game as a web page with Emscripten (the libraries of
# tools/web/build-deps.sh) and gathers it in one folder of static files (default build/web/site):
# index.html, convoy.js, convoy.wasm and convoy.data (the assets and fonts it preloads), and for
# the installed and offline page its manifest, icons (64, 192 and 512 pixels) and service worker (sw.js).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$here/build/web
site=${1:-$out/site}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash "$here/tools/web/build-deps.sh" "$out/deps"
emcmake cmake -S "$here/platform/web" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
  -DCONVOY_WEB_DEPS="$out/deps/prefix" >"$out/game-configure.log" 2>&1 || { cat "$out/game-configure.log"; exit 2; }
cmake --build "$out/game" -j"${JOBS:-$(nproc)}" --target convoy-page >"$out/page-build.log" 2>&1 ||
  { tail -n 40 "$out/page-build.log"; exit 2; }
mkdir -p "$site"
cp "$here/platform/web/index.html" "$here/platform/web/sw.js" "$here/platform/web/manifest.webmanifest" "$out/game/convoy.js" "$out/game/convoy.wasm" "$out/game/convoy.data" "$site/"
cp "$here/assets/ui/icon.png" "$site/icon.png"
cp "$here/platform/web/icon-192.png" "$here/platform/web/icon-512.png" "$site/"
du -b "$site"/* | awk '{ total += $1; printf "  %-12s %9d bytes\n", substr($2, match($2, /[^\/]+$/)), $1 } END { printf "web page in %s: %d bytes\n", "'"$site"'", total }'
