#!/usr/bin/env bash
# The browser's build of the game plays every replay scenario exactly as the desktop's: the
# replay runner built for node (build-web/, scripts/web) and the native one run each scenario
# of tests/replay on their own copies of its world; the traces and the files written (save,
# config.txt) must be equal byte for byte, and two frames of each run equal in their pixels.
#   replay_same.sh NATIVE_REPLAY WEB_REPLAY_JS SOURCE_DIR
set -euo pipefail
native=$1 web=$2 src=$3
if [ ! -f "$web" ]; then
  echo "FAIL: $web is missing: the browser build was not made (scripts/web --build-only)" >&2
  exit 1
fi
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checked=0
for script in "$src"/tests/replay/*.txt; do
  name=$(basename "$script" .txt)
  world=$(sed -n '1s/^# world: *\([A-Za-z0-9_]*\).*/\1/p' "$script")
  [ -n "$world" ] || continue
  for host in native web; do
    dir=$work/$name-$host
    mkdir -p "$dir/game"
    if [ "$world" = game ]; then cp -r "$src/game/gamedata" "$dir/game/"
    else cp -r "$src/tests/worlds/$world/gamedata" "$dir/game/"; fi
    rm -f "$dir/game/gamedata/savedata.wgd" "$dir/game/config.txt"
    cp -r "$src/game/img" "$dir/game/"
    [ -f "$src/tests/replay/$name.setup.sh" ] && GAME_DIR=$dir/game bash "$src/tests/replay/$name.setup.sh"
    run=("$native")
    [ "$host" = web ] && run=(node "$web")
    set +e
    "${run[@]}" --dir "$dir/game" --input "$script" --seed 1 --trace "$dir/trace.txt" \
      --max-frames 200000 --shot "2:$dir/shot2.png" --shot "400:$dir/shot400.png" \
      > "$dir/out.txt" 2>&1
    echo $? > "$dir/status"
    set -e
  done
  a=$work/$name-native b=$work/$name-web
  problem=""
  cmp -s "$a/status" "$b/status" || problem+=" exit status ($(cat "$a/status") vs $(cat "$b/status"));"
  [ -s "$a/trace.txt" ] || problem+=" no native trace;"
  cmp -s "$a/trace.txt" "$b/trace.txt" || problem+=" trace differs: $(cmp "$a/trace.txt" "$b/trace.txt" 2>&1 | head -n 1 || true);"
  for file in gamedata/savedata.wgd config.txt; do
    if [ -e "$a/game/$file" ] || [ -e "$b/game/$file" ]; then
      cmp -s "$a/game/$file" "$b/game/$file" || problem+=" $file differs;"
    fi
  done
  for shot in shot2 shot400; do
    [ -f "$a/$shot.png" ] || continue
    # The largest difference of a colour channel, 0..65535: at most 2 of 255 (514), for the
    # browser's JPEG decoder (stb_image) rounds a little differently from libjpeg-turbo.
    # Text, sprites and every PNG or BMP image are exact.
    largest=$(compare -metric PAE "$a/$shot.png" "$b/$shot.png" null: 2>&1 | cut -d' ' -f1 || true)
    [[ "$largest" =~ ^[0-9]+$ ]] && [ "$largest" -le 514 ] ||
      problem+=" $shot: colours differ by $largest of 65535;"
  done
  if [ -n "$problem" ]; then
    echo "FAIL $name:$problem"
    diff "$a/trace.txt" "$b/trace.txt" | head -n 10 || true
    tail -n 5 "$b/out.txt"
    failures=$((failures + 1))
  else
    echo "same $name ($(grep -c '^frame ' "$a/trace.txt") frames)"
  fi
  checked=$((checked + 1))
done
expected=$(ls "$src"/tests/replay/*.check.sh | wc -l)
[ "$checked" -eq "$expected" ] && [ "$checked" -gt 0 ] ||
  { echo "FAIL: $checked scenarios run, $expected in tests/replay"; exit 1; }
[ "$failures" -eq 0 ] || { echo "$failures of $checked scenarios differ"; exit 1; }
echo "all $checked scenarios: the same on both builds"
