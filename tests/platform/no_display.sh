#!/bin/bash
# Started without a display, the game and the editor say so in one line on standard error and
# exit with their start-up failure status (255 and 1) at once, instead of running unseen on
# SDL's offscreen driver. The game, installed, writes nothing into the player's data folder
# then: that folder is made only once the game has started. A driver that shows nothing is still taken when SDL_VIDEODRIVER asks
# for it: then the program keeps running. (timeout only guards against a hang: its status 124
# is a failure in the first table.)
# Usage: no_display.sh VELKARUNE VELKARUNE_EDITOR SOURCE_DIR
set -u
game=$1
editor=$2
src=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$src/game" "$work/world"
rm -f "$work/world/gamedata/savedata.wgd"
cp "$src/packaging/config.txt" "$work/world/config.txt"
failures=0
fail() {
  echo "FAIL: $*"
  echo "--- standard error:"
  cat "$work/err.txt"
  failures=$((failures + 1))
}

message='no display found: set DISPLAY \(X11\) or WAYLAND_DISPLAY, or choose a video driver with SDL_VIDEODRIVER'
# PROGRAM NAME STATUS ENVIRONMENT...: run with no display of any kind but what ENVIRONMENT sets.
no_display() {
  local program=$1 name=$2 want=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" \
    timeout -k 2 10 "$program" "${args[@]}" < /dev/null > /dev/null 2> "$work/err.txt"
  local status=$?
  if [ "$status" -ne "$want" ]; then
    fail "$name with ${*:-nothing set}: exit status $status, expected $want"
  elif [ "$(grep -Ec "^$name: $message\$" "$work/err.txt")" -ne 1 ]; then
    fail "$name with ${*:-nothing set}: the no-display line is not on standard error once"
  else
    echo "ok:   $name with ${*:-nothing set}: status $status and the message"
  fi
}
for environment in "" "DISPLAY=:97531" "WAYLAND_DISPLAY=velk-no-such-display"; do
  args=(--world "$work/world")
  no_display "$game" velkarune 255 $environment
  args=("$work/world")
  no_display "$editor" velkarune-editor 1 $environment
done

# The installed game (its world in share/velkarune beside its bin folder) started from an
# empty folder keeps its files in $XDG_DATA_HOME/velkarune/default, but only once it runs.
mkdir -p "$work/usr/games" "$work/usr/share" "$work/here" "$work/data" "$work/home"
cp "$game" "$work/usr/games/velkarune"
cp -r "$work/world" "$work/usr/share/velkarune"
args=()
cd "$work/here" || exit 1
XDG_DATA_HOME=$work/data HOME=$work/home no_display "$work/usr/games/velkarune" velkarune 255
cd - > /dev/null || exit 1
written=$(cd "$work" && find data home -mindepth 1)
if [ -n "$written" ]; then
  failures=$((failures + 1))
  echo "FAIL: the installed game without a display wrote: $written"
else
  echo "ok:   the installed game without a display wrote nothing"
fi

# Asked for by name, the offscreen and dummy drivers are used: the program is still running
# when stopped after three seconds, and has not complained.
asked() {
  local name=$1 driver=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=$driver timeout -k 2 3 "$@" < /dev/null \
    > /dev/null 2> "$work/err.txt"
  local status=$?
  if [ "$status" -ne 124 ]; then
    fail "$name with SDL_VIDEODRIVER=$driver ended by itself (status $status)"
  elif grep -q "no display" "$work/err.txt"; then
    fail "$name with SDL_VIDEODRIVER=$driver complained of no display"
  else
    echo "ok:   $name with SDL_VIDEODRIVER=$driver runs"
  fi
}
asked velkarune offscreen "$game" --world "$work/world"
asked velkarune-editor dummy "$editor" "$work/world"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo PASS
