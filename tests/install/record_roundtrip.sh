#!/bin/bash
# A recorded session plays back to the very same trace: the play-through is run with a seed
# other than the default and recorded (--record); the recording, played on a fresh copy of
# the world with no --seed, takes the seed from its first comment and must give the identical
# trace. Played with another seed it must not (the seed matters to the battles).
# Usage: record_roundtrip.sh VELKARUNE_REPLAY SOURCE_DIR
set -u
replay=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
fresh_world() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp -r "$src/game/gamedata" "$src/game/img" "$work/game/"
  rm -f "$work/game/gamedata/savedata.wgd" "$work/game/config.txt"
}

fresh_world
"$replay" --dir "$work/game" --input "$src/tests/replay/playthrough.txt" --seed 9 \
  --trace "$work/recorded.txt" --record "$work/session.txt" || fail "the recorded run failed"
head -n 1 "$work/session.txt" | grep -q 'seed 9$' || fail "the first comment does not name the seed"
grep -q '^answer yes$' "$work/session.txt" || fail "the recording lost the Yes/No answers"

fresh_world
"$replay" --dir "$work/game" --input "$work/session.txt" --trace "$work/replayed.txt" ||
  fail "the recording did not play back"
cmp -s "$work/recorded.txt" "$work/replayed.txt" ||
  fail "the replayed trace differs: $(diff "$work/recorded.txt" "$work/replayed.txt" | head -n 5)"

fresh_world
"$replay" --dir "$work/game" --input "$work/session.txt" --seed 1 --trace "$work/seed1.txt" ||
  fail "the recording did not play back with --seed 1"
cmp -s "$work/recorded.txt" "$work/seed1.txt" && fail "--seed did not override the recording's seed"
echo "recording round trip: ok ($(grep -c '^frame ' "$work/recorded.txt") frames)"
