#!/bin/bash
# The real world editor under Xvfb, driven with xdotool, on a copy of the bundled world:
#  0. on a screen smaller than its 1280x800 the window fits the screen;
#  1. the window opens with the world's name in its title and no unsaved-changes mark;
#  2. a click with the brush paints one tile: the title gains the mark '*';
#  3. in the event panel a new event gets a tile (then Ctrl+S saves) and a Japanese message,
#     typed key by key through SDL's text input;
#  4. the typing alone marks the title, and closing the window while the message field still
#     has the keyboard asks first: the editor stays open and the message reaches the world;
#  5. a save into a folder where a file cannot be written fails and changes no file (the mark
#     stays); Ctrl+S then saves (the mark goes); F5 starts the game on a scratch copy of the
#     world (with the world's config.txt) and
#     Shift+F5 on one whose start is the tile under the mouse, the editor staying open; closing
#     the editor then ends it with status 0;
#  6. the world read back differs from the original in exactly the painted tile and the new
#     event, and the game starts on it and runs a new game into the field's prologue without
#     an error box;
#  7. one language at a time: opened in English and switched to 日本語 from its Language menu,
#     the editor shows what it shows when opened in Japanese, and in English something else.
# Steps 0-6 run in Japanese (LANGUAGE=ja), the language the positions below are measured in.
# Screenshots of the map view, the event editor, the story view and the window in each
# language go to $VELK_EDITOR_SHOTS
# when it is set (scripts/screenshots).
# Usage: editor_window.sh EDITOR REPLAY SOURCE_DIR CLOSE_WINDOW_TOOL WORLD_ROWS_TOOL
set -u
editor=$1
replay=$2
source_dir=$3
close_tool=$4
world_rows=$5

for tool in Xvfb xdpyinfo xdotool xwininfo import xmodmap python3; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
source "$source_dir/tests/support/x_display.sh"
export XDG_CONFIG_HOME=$work/config  # the editor's list of recent worlds
export LANGUAGE=ja
program_log=$work/game.log

world=$work/world
copy_world "$source_dir" "$world"
"$world_rows" "$world" > "$work/before.txt" || fail "the bundled world cannot be read"

# The window's size: "WIDTHxHEIGHT+X+Y" of $window as xwininfo reports it.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^  Width:/ {w = $NF} /^  Height:/ {h = $NF} END {print w "x" h "+" x "+" y}'
}
# 0. On a 1024x768 screen the window opens on the whole screen, not at 1280x800 partly off it.
start_xvfb 1024x768
"$editor" "$world" > "$program_log" 2>&1 &
game_pid=$!
find_window_named 'velkarune-editor$'
[ "$(geometry)" = "1024x768+0+0" ] || fail "on a 1024x768 screen the window is $(geometry)"
stop_pid "$game_pid"
game_pid=""

# A screen larger than the editor's window, so that the pointer can leave it.
start_xvfb 1400x900
mkdir "$work/tmp"
TMPDIR=$work/tmp "$editor" "$world" > "$program_log" 2>&1 &
game_pid=$!
# Positions below are in the window; the window opens centred on the screen.
find_editor_window
# Where 1280x800 fits it is the window's size, centred.
[ "$(geometry)" = "1280x800+60+50" ] || fail "on a 1400x900 screen the window is $(geometry)"
enter_window
title() { xdotool getwindowname "$window"; }
title_is() {
  x_note="the title is '$(title)'"
  [ "$(title)" = "$1" ]
}
wait_title() { wait_until "$2 (the title '$1')" title_is "$1"; }
wait_title "world - velkarune-editor" "the world opened"
settle "the editor opened"

shot() {
  [ -n "${VELK_EDITOR_SHOTS:-}" ] || return 0
  settle "the picture for the screenshot $1"
  import -window "$window" "$VELK_EDITOR_SHOTS/editor-$1.png" || fail "screenshot $1"
}
click() { point "$1" "$2"; xdotool sleep 0.2 click 1 sleep 0.3; }

# 2. The map view opens centred on the hero's start (11, 39) at 100 %; tile (17, 33) holds
# terrain 2 and the brush paints terrain row 0.
read -r px py < <(map_tile_centre 17 33 11 39 64 48)
click "$px" "$py"
wait_title "*world - velkarune-editor" "a click with the brush: a tile painted"
point "$px" $((py - 64))
shot map

# Play-test: F5 writes the scratch copy (the world as it stands) and starts the game on it in
# a window of its own; Shift+F5 does the same with the hero's start on the tile under the
# mouse. The editor stays open.
scratch=$work/tmp/velkarune-playtest-$game_pid
play_test() {
  local keys=$1 what=$2
  rm -rf "$scratch"
  xdotool key "$keys"
  game_window_shown() {
    play_window=$(xdotool search --onlyvisible --name '^Velkarune$' 2> /dev/null | head -n 1)
    [ -n "$play_window" ]
  }
  wait_until "$what: the game's window" game_window_shown
  "$world_rows" "$scratch" > "$work/scratch.txt" || fail "$what: the scratch copy cannot be read"
  # The game shows its title (or the box about config.txt) before its window is asked to close.
  game_drew() { [ "$(convert "$work/play.png" -format '%k' info: 2> /dev/null || echo 0)" -gt 1 ]; }
  game_drew_now() { import -window "$play_window" "$work/play.png" 2> /dev/null && game_drew; }
  wait_until "$what: the game's first picture" game_drew_now
  "$close_tool" "$play_window" || fail "$what: could not close the game's window"
  game_window_gone() { ! xwininfo -id "$play_window" > /dev/null 2>&1; }
  wait_until "$what: the game's window to close" game_window_gone
  # Without a window manager the keyboard stays with the closed window: hand it back, as a
  # click on the editor would on a desktop.
  enter_window
}
# Shift+F5 with the mouse on tile (14, 37): the scratch copy holds the painted tile and that
# start. (First: on a bare X server without a window manager the editor no longer sees the
# pointer once a game window has come and gone; the keys still work.)
# (The pointer is put there with a click of the Move tool, which moves nothing from an empty
# tile: a bare pointer motion has not reached the editor reliably under Xvfb.)
read -r px py < <(map_tile_centre 14 37 11 39 64 48)
xdotool key m
click "$px" "$py"
settle "the Move tool's click"
play_test shift+F5 "Shift+F5"
xdotool key b
diff "$work/before.txt" "$work/scratch.txt" | grep '^[<>]' > "$work/moved.txt"
start=$(grep '^start:' "$work/before.txt")
cat > "$work/expected.txt" << EOF
< tile 17 33: 2
< $start
> tile 17 33: 0
> $(echo "$start" | sed 's/^start: [0-9-]* [0-9-]*/start: 14 37/')
EOF
sort "$work/expected.txt" > "$work/expected.sorted"
sort "$work/moved.txt" > "$work/moved.sorted"
diff "$work/expected.sorted" "$work/moved.sorted" > /dev/null ||
  fail "Shift+F5: the scratch copy differs otherwise: $(cat "$work/moved.txt")"

# 3. Ctrl+2 shows the event panel (the map's place, 290 px from the left, below the view
# switches); 追加 appends an event and selects it; its X and Y fields, then the message.
before=$(picture)
xdotool key ctrl+2
wait_for_change "$before" "Ctrl+2: the event panel"
click 315 101
click 560 127
xdotool key ctrl+a
xdotool type 14
xdotool key Return
click 650 127
xdotool key ctrl+a
xdotool type 36
xdotool key Return
# A save here: what follows starts from a world with nothing unsaved.
xdotool key ctrl+s
wait_title "world - velkarune-editor" "the first Ctrl+S"
"$world_rows" "$world" > "$work/mid.txt"
grep -q "^event [0-9]*: at 14 36 " "$work/mid.txt" || fail "the new event is not at (14, 36) after the first save"
click 660 270
message="井戸の底に小さな鍵が光っている。"
type_text "$message" || fail "could not type the message"

# 4. The field still has the keyboard: the typed text alone marks the title, and closing asks
# first (the field's text is taken into the world before the question).
wait_title "*world - velkarune-editor" "typing the message"
before=$(picture)
"$close_tool" "$window" || fail "could not ask the window to close"
wait_for_change "$before" "the close asked for: the question about unsaved changes"
kill -0 "$game_pid" 2> /dev/null || fail "the editor closed while a typed message was unsaved"
before=$(picture)
xdotool key Escape  # Cancel
wait_for_change "$before" "Escape: the question put away"
shot event
before=$(picture)
xdotool key ctrl+4
wait_for_change "$before" "Ctrl+4: the story view"
shot story
before=$(picture)
xdotool key ctrl+1
wait_for_change "$before" "Ctrl+1: the map view"

# 5. A save that cannot write one file (a folder stands where its temporary goes, which stops
# root as well) changes no file and leaves the mark; with the way clear, Ctrl+S saves.
mkdir "$world/gamedata/event.wtl.tmp"
before=$(picture)
xdotool key ctrl+s
wait_for_change "$before" "Ctrl+S into a folder that cannot be written: the failure said"
[ "$(title)" = "*world - velkarune-editor" ] || fail "after a failed save the title is '$(title)'"
"$world_rows" "$world" > "$work/failed.txt"
diff "$work/mid.txt" "$work/failed.txt" > /dev/null || fail "a failed save changed the world"
rmdir "$world/gamedata/event.wtl.tmp"
xdotool key ctrl+s
wait_title "world - velkarune-editor" "Ctrl+S with the way clear"

"$world_rows" "$world" > "$work/saved.txt"
cp "$source_dir/packaging/config.txt" "$world/config.txt"
play_test F5 "F5"
diff "$work/saved.txt" "$work/scratch.txt" > /dev/null || fail "F5: the scratch copy is not the world"
cmp -s "$world/config.txt" "$scratch/config.txt" || fail "F5: the scratch copy lacks config.txt"

# Close.
"$close_tool" "$window" || fail "could not ask the window to close"
wait_for_exit "the editor to close after saving"
[ "$game_status" -eq 0 ] || fail "the editor exited with status $game_status"
[ -e "$scratch" ] && fail "the play-test folder is left after the editor exited"

# 6. Exactly the intended change: the tile, and one event more.
"$world_rows" "$world" > "$work/after.txt" || fail "the saved world cannot be read"
diff "$work/before.txt" "$work/after.txt" | grep '^[<>]' > "$work/changes.txt"
events=$(grep -c '^event ' "$work/before.txt")
cat > "$work/expected.txt" << EOF
< tile 17 33: 2
> tile 17 33: 0
> event $events: at 14 36 flag [] notflag [] onflag -1 message $message objects
EOF
diff "$work/expected.txt" "$work/changes.txt" > /dev/null ||
  fail "the saved world differs otherwise: $(cat "$work/changes.txt")"
[ "$(diff -rq "$source_dir/game/img" "$world/img")" = "" ] || fail "the images changed"

# The game starts on the saved world: the title, then a new game into the field. (With the
# key bindings the installed world ships, so that no box about a missing config.txt shows.)
cp "$source_dir/packaging/config.txt" "$world/config.txt"
printf '40\n2 RETURN\n200\nclose\n' > "$work/input.txt"
"$replay" --dir "$world" --input "$work/input.txt" --trace "$work/trace.txt" > "$work/replay.log" 2>&1 ||
  fail "the game did not run on the saved world: $(cat "$work/replay.log")"
grep -q '^box' "$work/trace.txt" && fail "the game showed an error box: $(grep '^box' "$work/trace.txt")"
# The new game opens the field with the prologue in the message window (its first line at 416).
grep -q '^text 0 416 "..*"$' "$work/trace.txt" || fail "the new game did not reach the field's prologue"

# 7. Compared: the menu bar, the right column's view switches and terrain table, and the left
# column's tools and palette; not the problems panel (its check time varies from run to run)
# nor what the pointer may hover (under a bare X server the editor does not always see the
# pointer leave), though it is rested on the map and taken off the window each time.
rest() {
  point 640 400
  sleep 0.3
  xdotool mousemove 1395 895
  settle "the pointer rested off the window"
}
upper() {
  import -window "$window" "$work/view.png" || fail "no picture of the window"
  for part in 1280x24+0+0 470x330+810+24 290x170+0+250; do
    convert "$work/view.png" -crop "$part" +repage rgb:-
  done | md5sum
}
open_in() {
  LANGUAGE=$1 "$editor" "$world" > "$program_log" 2>&1 &
  game_pid=$!
  find_editor_window
  enter_window
  rest
}
close_editor() {
  stop_pid "$game_pid"
  game_pid=""
}
open_in ja
japanese=$(upper)
shot japanese
close_editor
open_in en
english=$(upper)
shot english
# Language is the fourth menu of the bar; 日本語 its second entry.
before=$(picture)
click 180 10
wait_for_change "$before" "a click on the Language menu: the menu open"
before=$(picture)
click 180 59
wait_for_change "$before" "a click on 日本語: the menu closed"
rest
switched=$(upper)
close_editor
[ "$english" != "$japanese" ] || fail "the editor looks the same in English and in Japanese"
[ "$switched" = "$japanese" ] || fail "switched to 日本語 from the menu, the editor differs from one opened in Japanese"
echo "PASS"
