#!/bin/bash
# Starts the real game under Xvfb on a copy of game/ and plays a few keys in its window:
#  1. the window appears with 640x480 pixels;
#  2. without config.txt the game opens with its read-failure box inside the window: a tap of
#     Return answers it and the title appears, exactly as the replay runner draws it;
#  3. a tap of Down moves the title's highlight bar to its second entry (again the replay
#     runner's picture);
#  4. the window is closed as a window manager closes it, and the game exits with status 0.
# Usage: window_smoke.sh VELKARUNE VELKARUNE_REPLAY SOURCE_DIR CLOSE_WINDOW_TOOL
set -u

game=$1
replay=$2
source_dir=$3
close_tool=$4

for tool in Xvfb xdotool xwininfo xdpyinfo import convert; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done

source "$source_dir/tests/support/x_display.sh"
# A world without config.txt: the game opens with its read-failure box.
copy_world "$source_dir" "$work/game"
cd "$work/game" || fail "no game folder"
# The title, and the title with its bar on the second entry, as the replay runner draws them.
cat > "$work/play.txt" << 'EOF'
60
shot title
1 down
1
30
shot title_down
EOF
replay_references "$replay" "$work/game" "$work/play.txt"

start_xvfb 1024x768
program_log=$work/game.log
"$game" > "$program_log" 2>&1 &
game_pid=$!

find_game_window
geometry=$(xwininfo -id "$window")
echo "$geometry" | grep -q "Width: 640" || fail "window width: $geometry"
echo "$geometry" | grep -q "Height: 480" || fail "window height: $geometry"
focus_window

# Without config.txt the game opens with its read-failure box over a black window: its
# caption bar and its OK button, selected.
wait_for_pixels "the config.txt box" 200,195=48,48,128 292,258=255,255,255
step Return title "Return on the config.txt box: the title"
step Down title_down "Down on the title: the bar on キーコンフィグ"

"$close_tool" "$window" || fail "could not ask the window to close"
wait_for_exit "the window closed"
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
[ -f config.txt ] || fail "config.txt was not written after the read-failure box"
echo "PASS"
