#!/bin/bash
# The real game in a real X window, end to end, driven only by key taps (down and up at once):
#  title -> ゲームスタート -> the prologue's two pages closed with Escape -> the command menu's
#  セーブ -> タイトル, the Yes/No box answered Yes with the keyboard -> the title now offers
#  ロードゲーム -> load -> the field. After each tap the test waits for the very picture the
#  replay runner draws after the same keys (or, for the boxes, which only the window draws,
#  for their buttons' colours) before the next tap: a lost tap fails the step that needed it.
#  Checks the save file the game wrote.
# Usage: e2e_window.sh VELKARUNE VELKARUNE_REPLAY SOURCE_DIR CLOSE_WINDOW_TOOL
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
save=gamedata/savedata.wgd

# The same play in the replay runner (which answers the Yes/No box from its script): the
# picture after each step, once typing and fades are done.
{
  cat "$source_dir/tests/support/new_game_to_save.txt"
  cat << 'EOF'
1 down
1
30
shot menu_title
answer yes
1 RETURN
1
90
shot title_with_save
1 RETURN
1
90
shot loaded
EOF
} > "$work/play.txt"
replay_references "$replay" "$work/game" "$work/play.txt"

start_xvfb 1024x768
program_log=$work/game.log
"$game" > "$program_log" 2>&1 &
game_pid=$!
find_game_window
focus_window

# Without config.txt the game opens with its read-failure box over a black window: its
# caption bar and its OK button, selected.
wait_for_pixels "the config.txt box" 200,195=48,48,128 292,258=255,255,255
step Return title "Return on the config.txt box: the title"
[ ! -e "$save" ] || fail "a save file exists before saving"

step Return story1 "Return on ゲームスタート: the prologue's first page, typed out"
step Escape story2 "Escape turns to the prologue's second page"
step Escape field_menu "Escape closes the prologue: the field and its command menu on 移動"
# The command menu: Right goes to the second column (休養), Down twice to セーブ.
step Right menu_rest "Right: the menu's cursor on 休養"
step Down menu_map "Down: the menu's cursor on マップ"
step Down menu_save "Down: the menu's cursor on セーブ"
tap Return "menu: セーブ"
wait_for_file "$save" "Return on セーブ: the save"
# タイトル is below セーブ; its box asks with No as the default: Left selects Yes, Return answers.
step Down menu_title "Down: the menu's cursor on タイトル"
# The box: its caption bar, はい (left) and いいえ (right, selected: white).
tap Return "menu: タイトル"
wait_for_pixels "Return on タイトル: the Yes/No box with いいえ selected" \
  200,195=48,48,128 252,266=16,16,48 332,266=255,255,255
tap Left "the box: Left to はい"
wait_for_pixels "Left in the box: はい selected" 252,266=255,255,255 332,266=16,16,48
step Return title_with_save "Return on Yes: the title, which now offers ロードゲーム"
# The title's bar stays on its first entry, which is now ロードゲーム.
step Return loaded "Return on ロードゲーム: the saved field"

# The save file: hero on the start tile (11, 39) at level index 0 with 60 money, no
# experience and full hit points, two 薬草 from the prologue, nothing worn, round 1.
[ "$(sed -n 1p "$save")" = "11 39" ] || fail "hero position in the save: $(sed -n 1p "$save")"
full_hp=$(awk 'NR == 1 {print $2}' gamedata/lvtable.wgd)
[ "$(sed -n 2p "$save")" = "0 60 0 $full_hp" ] || fail "hero values in the save: $(sed -n 2p "$save")"
[ "$(sed -n 3,4p "$save" | tr '\n' ' ')" = "1 2 " ] || fail "inventory in the save"
[ "$(sed -n 5,9p "$save" | tr '\n' ' ')" = "-1 -1 -1 -1 -1 " ] || fail "equipment in the save"
[ "$(tail -n 1 "$save")" = "1" ] || fail "round in the save: $(tail -n 1 "$save")"
rows=$(wc -l < gamedata/worldmap.smp)
[ "$(wc -l < "$save")" -gt "$rows" ] || fail "the save is shorter than the map has rows"
cmp -s "$save" "$work/ref-world/$save" || fail "the save differs from the replay runner's of the same play"

"$close_tool" "$window" || fail "could not ask the window to close"
wait_for_exit "the window closed"
[ "$game_status" -eq 0 ] || fail "exit status $game_status"
echo "PASS"
