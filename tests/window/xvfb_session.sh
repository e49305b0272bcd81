# Shared by the real-window tests: a private Xvfb display and a fresh copy of game/ (without
# config.txt or a save) as the working directory. Expects $source_dir; sets $work and DISPLAY,
# defines fail, and on exit stops the game ($game_pid, once the test sets it) and Xvfb.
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
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_display.sh"
start_xvfb 1024x768

mkdir "$work/game"
cp -r "$source_dir/game/." "$work/game/"
rm -f "$work/game/config.txt" "$work/game/gamedata/savedata.wgd"
cd "$work/game" || fail "no game folder"
