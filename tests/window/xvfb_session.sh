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

# A display of our own: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir "$work/game"
cp -r "$source_dir/game/." "$work/game/"
rm -f "$work/game/config.txt" "$work/game/gamedata/savedata.wgd"
cd "$work/game" || fail "no game folder"
