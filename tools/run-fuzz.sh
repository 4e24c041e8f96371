#!/usr/bin/env bash
# Runs a libFuzzer target for a number of seconds: tools/run-fuzz.sh BINARY SECONDS
# The corpus starts from the save stream vectors the tests use (tests/fixtures/nrbf-vectors) and
# grows next to the binary (under build/, never in git), so later runs pick up where earlier ones
# stopped. Inputs that crash the target land in fuzz-findings/ beside it. FUZZ_JOBS=N runs N
# fuzzing processes side by side.
set -euo pipefail

if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/run-fuzz.sh BINARY SECONDS" >&2
  exit 2
fi
binary=$1
seconds=$2
if [ ! -x "$binary" ]; then
  echo "run-fuzz: $binary is not an executable (build it with 'make fuzz')" >&2
  exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
out_dir=$(cd "$(dirname "$binary")" && pwd)
name=$(basename "$binary")
corpus="$out_dir/fuzz-corpus/$name"
findings="$out_dir/fuzz-findings/$name"
vectors="$root/tests/fixtures/nrbf-vectors"
mkdir -p "$corpus" "$findings"

if compgen -G "$vectors/*.bin" >/dev/null; then
  cp -n "$vectors"/*.bin "$corpus"/
else
  echo "run-fuzz: no seed vectors in $vectors (the checkout is incomplete)" >&2
  exit 2
fi

args=(-max_total_time="$seconds" -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/")
dict="$root/tests/fuzz/nrbf.dict"
if [ -f "$dict" ]; then args+=(-dict="$dict"); fi
if [ -n "${FUZZ_JOBS:-}" ]; then args+=(-fork="$FUZZ_JOBS" -ignore_crashes=0); fi

echo "run-fuzz: $name for ${seconds}s, corpus $corpus ($(ls "$corpus" | wc -l) inputs)"
exec "$binary" "${args[@]}" "$corpus"
