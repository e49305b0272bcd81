#!/bin/bash
# The real world editor under Xvfb, driven with xdotool, on a copy of the bundled world:
#  1. the window opens with the world's name in its title and no unsaved-changes mark;
#  2. a click with the brush paints one tile: the title gains the mark '*';
#  3. closing the window now asks first: the editor stays open;
#  4. Ctrl+S saves (the mark goes) and closing again ends the editor with status 0;
#  5. of the world's files only gamedata/worldmap.smp changed, and in it exactly the painted
#     tile, to the painted terrain; the game starts on the saved world (velkarune-replay).
# Screenshots of the editor go to $VELK_EDITOR_SHOTS when it is set (scripts/screenshots).
# Usage: editor_window.sh EDITOR REPLAY SOURCE_DIR CLOSE_WINDOW_TOOL
set -u
editor=$1
replay=$2
source_dir=$3
close_tool=$4

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && { echo "--- the editor's output:"; tail -n 20 "$work/game.log"; }
  exit 1
}
source "$source_dir/tests/support/x_display.sh"
start_xvfb 1280x800

world=$work/world
cp -r "$source_dir/game" "$world"
rm -f "$world/config.txt" "$world/gamedata/savedata.wgd"
cp -r "$world" "$work/original"

"$editor" "$world" > "$work/game.log" 2>&1 &
game_pid=$!
find_window_named '^world - velkarune-editor$'
settle

shot() {
  [ -n "${VELK_EDITOR_SHOTS:-}" ] || return 0
  import -window "$window" "$VELK_EDITOR_SHOTS/editor-$1.png" || fail "screenshot $1"
}
shot map

# The map view opens centred on the hero's start (11, 39) at 100 %; the tile to paint, (17, 33),
# holds terrain 2 and the brush paints terrain row 0. Where a tile's centre is on screen:
# see tile_centre in x_display.sh.
read -r px py < <(map_tile_centre 17 33 11 39 64 48)
xdotool mousemove "$px" "$py" sleep 0.3 click 1
settle
title=$(xdotool getwindowname "$window")
[ "$title" = "*world - velkarune-editor" ] || fail "after painting the title is '$title'"

"$close_tool" "$window" || fail "could not ask the window to close"
sleep 1
kill -0 "$game_pid" 2> /dev/null || fail "the editor closed with unsaved changes without asking"
shot unsaved

xdotool key --window "$window" ctrl+s
for _ in $(seq 50); do
  [ "$(xdotool getwindowname "$window")" = "world - velkarune-editor" ] && break
  sleep 0.1
done
[ "$(xdotool getwindowname "$window")" = "world - velkarune-editor" ] ||
  fail "after Ctrl+S the title is '$(xdotool getwindowname "$window")'"
"$close_tool" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$game_pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2> /dev/null && fail "the editor did not close after saving"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the editor exited with status $status"

# Only the map changed, and in it only the painted tile.
changed=$(diff -rq "$work/original" "$world" | sort)
[ "$changed" = "Files $work/original/gamedata/worldmap.smp and $world/gamedata/worldmap.smp differ" ] ||
  fail "changed files: $changed"
python3 - "$work/original/gamedata/worldmap.smp" "$world/gamedata/worldmap.smp" << 'PY' || fail "the map holds other changes"
import sys
def grid(path):
    numbers = open(path, 'rb').read().split()
    w, h = int(numbers[0]), int(numbers[1])
    return w, h, [int(n) for n in numbers[2:2 + w * h]]
w0, h0, before = grid(sys.argv[1])
w1, h1, after = grid(sys.argv[2])
assert (w0, h0) == (w1, h1), (w0, h0, w1, h1)
diffs = [(i % w0, i // w0, before[i], after[i]) for i in range(len(before)) if before[i] != after[i]]
assert diffs == [(17, 33, 2, 0)], diffs
PY

# The game starts on the saved world: a few frames of the title, no error box.
printf '30\nclose\n' > "$work/input.txt"
"$replay" --dir "$world" --input "$work/input.txt" --trace "$work/trace.txt" > "$work/replay.log" 2>&1 ||
  fail "the game did not start on the saved world: $(cat "$work/replay.log")"
grep -q '^box' "$work/trace.txt" && fail "the game showed an error box: $(grep '^box' "$work/trace.txt")"
echo "PASS"
