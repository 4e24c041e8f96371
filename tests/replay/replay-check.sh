#!/bin/bash
# Records a short drive (drive.cvs), replays it twice and checks that both replays end where the
# recording did: the same vehicle position to the millimetre, the same save file and preferences.
# Then replays it on a map with a road block added in front of the bus and checks that the replay
# reports the frame where it went apart.
#   replay-check.sh CONVOY DATA_DIR
set -u
convoy=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$here/../../assets" && pwd)
rm -rf "$data"
mkdir -p "$data"
fail() { echo "FAILED: $*"; exit 1; }

"$convoy" --headless --data-dir "$data/recorded" --scene Main_Menu --seed 5 --script "$here/drive.cvs" \
  --record "$data/drive.rec" >"$data/record.out" 2>&1 || fail "the recorded run failed: $(tail -3 "$data/record.out")"
grep -q "key down up" "$data/drive.rec" || fail "the recording holds no driving keys"
grep -q "^[0-9]* end$" "$data/drive.rec" || fail "the recording has no end"
final=$(grep " check " "$data/drive.rec" | tail -1 | cut -d' ' -f3-)
echo "recorded: $(wc -l <"$data/drive.rec") lines, the bus ends at $final"
case "$final" in "none") fail "no vehicle at the recording's end";; esac

for n in 1 2; do
  out=$("$convoy" --headless --data-dir "$data/replay$n" --replay "$data/drive.rec" 2>/dev/null)
  rc=$?
  echo "replay $n: $out"
  [ $rc -eq 0 ] || fail "replay $n exited $rc"
  case "$out" in *"check $final"*) ;; *) fail "replay $n ended elsewhere than $final";; esac
  diff -r "$data/recorded/Data" "$data/replay$n/Data" >/dev/null || fail "replay $n saved another game record"
  cmp -s "$data/recorded/prefs" "$data/replay$n/prefs" || fail "replay $n stored other preferences"
done

# The map changed: a road block on Base Road, in the bus's way.
mkdir -p "$data/assets"
cp -r "$assets/." "$data/assets/"
python3 - "$data/assets/scenes/Level1.json" <<'PY' || fail "cannot change the map"
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
scene["objects"].append({"name": "RoadBlock", "position": [0, 1.5, -160],
                         "components": [{"type": "BoxCollider", "size": [10, 3, 1]}]})
json.dump(scene, open(path, "w"))
PY
out=$("$convoy" --headless --assets "$data/assets" --data-dir "$data/changed" --replay "$data/drive.rec" 2>/dev/null)
rc=$?
echo "replay on the changed map: $out"
[ $rc -eq 1 ] || fail "the replay on the changed map exited $rc, not 1"
echo "$out" | grep -Eq "went apart from the recording at frame [0-9]+" || fail "no frame of the divergence reported"
echo "replay-check: passed"
