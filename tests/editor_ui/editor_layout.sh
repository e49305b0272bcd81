#!/bin/bash
# The world editor's layout at the screen sizes an author may have, 1024x768 and 1280x800: in a
# real window under Xvfb the editor shows each of its views in turn (the map, the event editor
# on the event with the most objects, the shops, the story; every table), writes each picture
# and reports any item of any window that can be neither seen nor scrolled to, any window
# outside its own, and any table column narrower than its contents or header
# (VELK_EDITOR_LAYOUT_CHECK, editor/ui/layout_check.h). Every picture must be the screen's size.
# Then, at 1280x800, dragging the edge between the tools and the map moves that split with the
# mouse, and the window left alone afterwards draws no frames (VELK_EDITOR_FRAME_STATS).
# The pictures go to $VELK_EDITOR_SHOTS/layout when it is set (scripts/screenshots).
# Usage: editor_layout.sh EDITOR SOURCE_DIR
set -u
editor=$1
source_dir=$2

for tool in Xvfb xdpyinfo identify xdotool; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
source "$source_dir/tests/support/x_display.sh"
export XDG_CONFIG_HOME=$work/config  # the editor's list of recent worlds

world=$work/world
copy_world "$source_dir" "$world"
shots=$work/shots
[ -n "${VELK_EDITOR_SHOTS:-}" ] && shots=$VELK_EDITOR_SHOTS/layout
mkdir -p "$shots"
views="map-terrain events-levels shops-items story-enemies map-spawns"
for size in 1024x768 1280x800; do
  start_xvfb "$size"
  VELK_EDITOR_LAYOUT_CHECK=$shots timeout 300 "$editor" "$world" > "$work/editor.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "at $size the layout check ended with status $status: $(cat "$work/editor.log")"
  for view in $views; do
    picture=$shots/$size-$view.png
    [ -f "$picture" ] || fail "at $size no picture of $view"
    [ "$(identify -format '%wx%h' "$picture")" = "$size" ] ||
      fail "at $size the picture of $view is $(identify -format '%wx%h' "$picture")"
  done
  [ "$size" = 1280x800 ] && break  # its display stays for the drag
done

# The split follows a drag of the tools' right edge (x = 290 at this size) by 100 pixels.
stats=$work/frames.txt
program_log=$work/editor.log
VELK_EDITOR_FRAME_STATS=$stats "$editor" "$world" > "$program_log" 2>&1 &
game_pid=$!
find_window_named 'velkarune-editor$'
split() { awk '/^split/ {print $2}' "$stats" 2> /dev/null; }
frames() { awk '/^frames/ {print $2}' "$stats"; }
split_is() {
  x_note="the tools column is $(split) pixels wide"
  [ "$(split)" = "$1" ]
}
split_known() { [ -n "$(split)" ]; }
wait_until "the editor's first frame statistics" split_known
[ "$(split)" = 290 ] || fail "the tools column opens $(split) pixels wide"
# Without a window manager nobody hands the window the pointer and the keyboard: the pointer
# leaves and comes back, and the keyboard is given to it.
xdotool mousemove 1279 799 sleep 0.3 mousemove 640 400 sleep 0.3
focus_window
xdotool mousemove 289 500 sleep 0.5 mousedown 1 sleep 0.5
for x in 310 340 370 389; do xdotool mousemove "$x" 500 sleep 0.3; done
xdotool mouseup 1 sleep 0.5 mousemove 700 300
wait_until "the tools column's edge dragged 100 pixels: 390 pixels wide" split_is 390
# Left alone, the window sleeps: no frame over two seconds (a check's results, or the
# minimap's catch-up, could take one or two right after the drag; these come before).
sleep 1
before=$(frames)
sleep 2
[ "$(frames)" = "$before" ] || fail "left alone, the editor drew $(($(frames) - before)) frames in 2 s"
echo "PASS"
