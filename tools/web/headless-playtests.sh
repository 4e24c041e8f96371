#!/usr/bin/env bash
# headless-playtests.sh: builds the game with Emscripten (the web page's toolchain, from
# tools/web/build-deps.sh) as a program for Node.js, and plays every playtest script of
# tests/scripts headless in it, as the desktop's `make test` plays them natively: a script named
# *.fail.cvs must fail, every other one must pass. Prints a line per script and a summary.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$here/build/web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash "$here/tools/web/build-deps.sh" "$out/deps" || exit 2
emcmake cmake -S "$here/platform/web" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
  -DCONVOY_WEB_DEPS="$out/deps/prefix" >"$out/game-configure.log" 2>&1 || { cat "$out/game-configure.log"; exit 2; }
cmake --build "$out/game" -j"${JOBS:-$(nproc)}" --target convoy-headless >"$out/game-build.log" 2>&1 ||
  { tail -n 40 "$out/game-build.log"; exit 2; }

runner=$out/convoy-node
printf '#!/bin/sh\nexec node "%s" --assets "%s" "$@"\n' "$out/game/convoy-headless.js" "$here/assets" >"$runner"
chmod +x "$runner"
passed=0 failed=()
for script in "$here"/tests/scripts/*.cvs; do
  name=$(basename "$script" .cvs)
  env -u XDG_DATA_HOME "$here/tests/run-playtest.sh" "$runner" "$script" "$out/playtest-data/$name" \
    >"$out/playtest-data-$name.log" 2>&1
  rc=$?
  if [[ $name == *.fail ]]; then ok=$((rc == 1)); else ok=$((rc == 0)); fi
  if ((ok)); then passed=$((passed + 1)); else failed+=("$name (exit $rc, log $out/playtest-data-$name.log)"); fi
done
echo "web headless playtests: $passed passed, ${#failed[@]} failed"
for f in "${failed[@]}"; do echo "  failed: $f"; done
((${#failed[@]} == 0))
