#!/bin/bash
# The editor's place tool and block tools in a real X window under Xvfb, driven with xdotool,
# on a copy of the bundled world:
#  1. the Place tool (P) puts an event on the clicked tile and paints it the world's marked
#     chip; with "Spawn" chosen it puts a spawn of the first enemy on the next clicked tile;
#  2. the Select tool (S) drags out the 3 x 3 block around the village shop, Ctrl+C copies it,
#     Ctrl+V and a click put a copy down elsewhere;
#  3. after Ctrl+S the world differs from the original in exactly those: the new event, spawn
#     and shop rows and the painted and pasted tiles.
# A screenshot of the tools and of a search goes to $VELK_EDITOR_SHOTS when it is set (scripts/screenshots).
# Usage: editor_place_window.sh EDITOR SOURCE_DIR WORLD_ROWS_TOOL
set -u
editor=$1
source_dir=$2
world_rows=$3

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/game.log" ] && { echo "--- the editor's output:"; tail -n 20 "$work/game.log"; }
  exit 1
}
for tool in Xvfb xdotool xwininfo import python3; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps installs it)"
done
source "$source_dir/tests/support/x_display.sh"

world=$work/world
cp -r "$source_dir/game" "$world"
rm -f "$world/gamedata/savedata.wgd"
"$world_rows" "$world" > "$work/before.txt" || fail "the bundled world cannot be read"

start_xvfb 1400x900
"$editor" "$world" > "$work/game.log" 2>&1 &
game_pid=$!
find_window_named 'velkarune-editor$'
ox=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
oy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
point() { xdotool mousemove $(($1 + ox)) $(($2 + oy)); }
xdotool mousemove 1395 895
sleep 0.5
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
point 640 400
sleep 0.3
settle
title() { xdotool getwindowname "$window"; }
click() { point "$1" "$2"; xdotool sleep 0.2 click 1 sleep 0.3; }
# The centre of map tile (X, Y) in the window: the view opens at 100 % centred on the hero's
# start (11, 39) of the 64 x 48 map.
tile() { map_tile_centre "$1" "$2" 11 39 64 48; }
shot() {
  [ -n "${VELK_EDITOR_SHOTS:-}" ] || return 0
  settle
  import -window "$window" "$VELK_EDITOR_SHOTS/editor-$1.png" || fail "screenshot $1"
}

# 1. An event on (15, 36), its tile painted; then a spawn on (16, 40). The kind's radio buttons
# sit below the tools in the left column.
xdotool key p
read -r px py < <(tile 15 36)
click "$px" "$py"
[ "$(title)" = "*world - velkarune-editor" ] || fail "after placing an event the title is '$(title)'"
click 40 441  # Spawn
read -r px py < <(tile 16 40)
click "$px" "$py"

# 2. The block (12, 36)-(14, 38) around the village shop, copied, and pasted at (17, 41).
xdotool key s
read -r ax ay < <(tile 12 36)
read -r bx by < <(tile 14 38)
point "$ax" "$ay"
xdotool sleep 0.2 mousedown 1 sleep 0.2
point $((ax + 16)) $((ay + 16))
xdotool sleep 0.2
point "$bx" "$by"
xdotool sleep 0.2 mouseup 1 sleep 0.3
xdotool key ctrl+c
sleep 0.2
xdotool key ctrl+v
read -r px py < <(tile 17 41)
click "$px" "$py"

# 3. Save, and compare every row with the original.
xdotool key ctrl+s
for _ in $(seq 50); do
  [ "$(title)" = "world - velkarune-editor" ] && break
  sleep 0.1
done
[ "$(title)" = "world - velkarune-editor" ] || fail "after Ctrl+S the title is '$(title)'"
"$world_rows" "$world" > "$work/after.txt" || fail "the saved world cannot be read"
# For the README: the place tool's choices, the pasted block and a search (Ctrl+F).
if [ -n "${VELK_EDITOR_SHOTS:-}" ]; then
  xdotool key p
  click 40 441
  xdotool key ctrl+f
  sleep 0.5
  type_text "薬草" || fail "could not type the search"
  read -r px py < <(tile 18 42)
  point "$px" "$py"
  shot place
fi
kill "$game_pid"
wait "$game_pid" 2> /dev/null
game_pid=""

python3 - "$work/before.txt" "$work/after.txt" << 'PY' || fail "the saved world differs otherwise"
import re, sys
before = open(sys.argv[1], encoding='utf-8').read().splitlines()
after = open(sys.argv[2], encoding='utf-8').read().splitlines()
tiles = {}
for line in before:
    m = re.match(r'tile (\d+) (\d+): (\d+)$', line)
    if m:
        tiles[int(m[1]), int(m[2])] = int(m[3])
expected = dict(tiles)
# The marked chip most often under the bundled world's event tiles is terrain 32 (the four
# signposts; a tile with several events counts once).
expected[15, 36] = 32
for dy in range(3):
    for dx in range(3):
        expected[17 + dx, 41 + dy] = tiles[12 + dx, 36 + dy]
def count(lines, kind):
    return sum(1 for line in lines if line.startswith(kind + ' '))
events, spawns, shops = count(before, 'event'), count(before, 'spawn'), count(before, 'shop')
wares = re.search(r'^shop 0: at 13 37 (wares .*)$', '\n'.join(before), re.M)[1]
added = [
    'event %d: at 15 36 flag [] notflag [] onflag -1 message  objects' % events,
    'spawn %d: 16 40 0' % spawns,
    'shop %d: at 18 42 %s' % (shops, wares),
]
got_tiles = {}
for line in after:
    m = re.match(r'tile (\d+) (\d+): (\d+)$', line)
    if m:
        got_tiles[int(m[1]), int(m[2])] = int(m[3])
ok = True
for pos in sorted(set(expected) | set(got_tiles)):
    if expected.get(pos) != got_tiles.get(pos):
        print('tile %s: expected %s, got %s' % (pos, expected.get(pos), got_tiles.get(pos)))
        ok = False
others = lambda lines: [l for l in lines if not l.startswith('tile ')]
want_rows = others(before) + added
if sorted(others(after)) != sorted(want_rows):
    print('rows added or changed:', sorted(set(others(after)) ^ set(want_rows)))
    ok = False
sys.exit(0 if ok else 1)
PY
echo "PASS"
