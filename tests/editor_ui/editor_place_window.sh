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

for tool in Xvfb xdpyinfo xdotool xwininfo import python3; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
source "$source_dir/tests/support/x_display.sh"
export XDG_CONFIG_HOME=$work/config  # the editor's list of recent worlds
program_log=$work/game.log

world=$work/world
copy_world "$source_dir" "$world"
"$world_rows" "$world" > "$work/before.txt" || fail "the bundled world cannot be read"

start_xvfb 1400x900
"$editor" "$world" > "$program_log" 2>&1 &
game_pid=$!
find_editor_window
enter_window
settle "the editor opened"
title() { xdotool getwindowname "$window"; }
title_is() {
  x_note="the title is '$(title)'"
  [ "$(title)" = "$1" ]
}
wait_title() { wait_until "$2 (the title '$1')" title_is "$1"; }
click() { point "$1" "$2"; xdotool sleep 0.2 click 1 sleep 0.3; }
# A key that must change the picture (a tool chosen), and the wait for that picture.
key_and_see() {
  local before
  before=$(picture)
  xdotool key "$1"
  wait_for_change "$before" "$2"
}
# The centre of map tile (X, Y) in the window: the view opens at 100 % centred on the hero's
# start (11, 39) of the 64 x 48 map.
tile() { map_tile_centre "$1" "$2" 11 39 64 48; }
shot() {
  [ -n "${VELK_EDITOR_SHOTS:-}" ] || return 0
  settle "the picture for the screenshot $1"
  import -window "$window" "$VELK_EDITOR_SHOTS/editor-$1.png" || fail "screenshot $1"
}

# 1. An event on (15, 36), its tile painted; then a spawn on (16, 40). The kind's radio buttons
# sit below the tools in the left column.
key_and_see p "P: the Place tool chosen"
read -r px py < <(tile 15 36)
click "$px" "$py"
wait_title "*world - velkarune-editor" "an event placed"
click 40 441  # Spawn
read -r px py < <(tile 16 40)
click "$px" "$py"

# 2. The block (12, 36)-(14, 38) around the village shop, copied, and pasted at (17, 41).
key_and_see s "S: the Select tool chosen"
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
wait_title "world - velkarune-editor" "Ctrl+S: the world saved"
"$world_rows" "$world" > "$work/after.txt" || fail "the saved world cannot be read"
# For the README: the place tool's choices, the pasted block and a search (Ctrl+F).
if [ -n "${VELK_EDITOR_SHOTS:-}" ]; then
  key_and_see p "P: the Place tool chosen again"
  click 40 441
  key_and_see ctrl+f "Ctrl+F: the search field"
  type_text "薬草" || fail "could not type the search"
  read -r px py < <(tile 18 42)
  point "$px" "$py"
  shot place
fi
stop_pid "$game_pid"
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
