#!/bin/bash
# The world editor's layout at the screen sizes an author may have, 1024x768 and 1280x800: in a
# real window under Xvfb the editor shows each of its views in turn (the map, the event editor
# on the event with the most objects, the shops, the story; every table), writes each picture
# and reports any item of any window that can be neither seen nor scrolled to, any window
# outside its own, and any table column narrower than its contents or header
# (VELK_EDITOR_LAYOUT_CHECK, editor/ui/layout_check.h). Every picture must be the screen's size.
# The pictures go to $VELK_EDITOR_SHOTS/layout when it is set (scripts/screenshots).
# Usage: editor_layout.sh EDITOR SOURCE_DIR
set -u
editor=$1
source_dir=$2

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
  exit 1
}
for tool in Xvfb identify; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps installs it)"
done
source "$source_dir/tests/support/x_display.sh"

world=$work/world
cp -r "$source_dir/game" "$world"
rm -f "$world/gamedata/savedata.wgd"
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
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2> /dev/null
  xvfb_pid=""
done
echo "PASS"
