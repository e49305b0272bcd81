#!/bin/bash
# Starts the real game under Xvfb on a copy of game/ and plays a few keys in its window:
#  1. the window appears with 640x480 pixels;
#  2. without config.txt the game opens with its read-failure box inside the window: Return
#     answers it and the title appears (the window's picture changes);
#  3. Down moves the title's highlight bar (the picture changes again);
#  4. the window is closed as a window manager closes it, and the game exits with status 0.
# Usage: window_smoke.sh VELKARUNE SOURCE_DIR CLOSE_WINDOW_TOOL
set -u

game=$1
source_dir=$2
close_tool=$3

fail_early() {
  echo "FAIL: $*"
  exit 1
}
for tool in Xvfb xdotool xwininfo import; do
  command -v "$tool" > /dev/null || fail_early "$tool is missing (scripts/deps installs it)"
done

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"

"$game" > "$work/game.log" 2>&1 &
game_pid=$!

find_game_window
geometry=$(xwininfo -id "$window")
echo "$geometry" | grep -q "Width: 640" || fail "window width: $geometry"
echo "$geometry" | grep -q "Height: 480" || fail "window height: $geometry"
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"

# Waits until the window shows a picture other than $1 (the game redraws every frame, so a
# change shows that the key was taken); fails after about 10 seconds.
wait_for_change() {
  local before=$1 what=$2
  for _ in $(seq 100); do
    [ "$(picture)" != "$before" ] && return 0
    kill -0 "$game_pid" 2> /dev/null || fail "the game ended during: $what"
    sleep 0.1
  done
  fail "nothing changed on screen after: $what"
}

# The box may take a moment to come up after the window is mapped: settle waits for a stable
# picture.
settle
before=$(picture)
xdotool key Return
wait_for_change "$before" "Return on the config.txt box"

# The game reads the keyboard state once a frame: hold the key over a few frames, but release
# it before the title's key repeat (150 ms) would step a second time.
settle
before=$(picture)
xdotool keydown Down sleep 0.1 keyup Down
wait_for_change "$before" "Down on the title"

"$close_tool" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
  kill -0 "$game_pid" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2> /dev/null && fail "the game did not end after its window was closed"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status; output: $(cat "$work/game.log")"
[ -f config.txt ] || fail "config.txt was not written after the read-failure box"
echo "PASS"
