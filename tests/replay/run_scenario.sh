#!/usr/bin/env bash
# Runs one replay scenario on a copy of a fixture world and then its checks.
#   run_scenario.sh REPLAY_BINARY SOURCE_DIR SCENARIO WORLD
# The world folder (tests/worlds/WORLD, or "game" for the bundled one) is copied with the
# bundled images into a temporary folder; SCENARIO.txt is the script, SCENARIO.check.sh
# the checks, run with $TRACE, $GAME_DIR and $STATUS set.
set -euo pipefail
replay=$1 src=$2 scenario=$3 world=$4
here=$src/tests/replay
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
if [ "$world" = game ]; then
  cp -r "$src/game/gamedata" "$work/game/"
else
  cp -r "$src/tests/worlds/$world/gamedata" "$work/game/"
fi
rm -f "$work/game/gamedata/savedata.wgd" "$work/game/config.txt"
cp -r "$src/game/img" "$work/game/"
[ -f "$here/$scenario.setup.sh" ] && GAME_DIR=$work/game bash "$here/$scenario.setup.sh"
set +e
"$replay" --dir "$work/game" --input "$here/$scenario.txt" --seed 1 --trace "$work/trace.txt" \
  --max-frames 200000
status=$?
set -e
export TRACE=$work/trace.txt GAME_DIR=$work/game STATUS=$status WORK=$work
source "$here/lib.sh"
source "$here/$scenario.check.sh"
echo "scenario $scenario: all checks passed"
