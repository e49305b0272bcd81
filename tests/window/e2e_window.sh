#!/bin/bash
# The real game in a real X window, end to end, driven only by key presses:
#  title -> ゲームスタート -> the prologue closed -> the command menu's セーブ -> タイトル, the
#  Yes/No box answered Yes with the keyboard -> the title now offers ロードゲーム -> load -> the
#  field. Checks the save file the game wrote and screenshots of the title and of the field.
# Usage: e2e_window.sh VELKARUNE SOURCE_DIR CLOSE_WINDOW_TOOL
set -u

game=$1
source_dir=$2
close_tool=$3

fail_early() {
  echo "FAIL: $*"
  exit 1
}
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" > /dev/null || fail_early "$tool is missing (scripts/deps installs it)"
done

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
save=gamedata/savedata.wgd

"$game" > "$work/game.log" 2>&1 &
game_pid=$!

find_game_window
xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"

shot() { import -window "$window" "$work/$1.png" 2> /dev/null || fail "no screenshot $1"; }
alive() { kill -0 "$game_pid" 2> /dev/null || fail "the game ended during: $1"; }


# One press: held over a few frames (the game reads the keyboard once a frame), released before
# the menus' 150 ms key repeat would step again; then the game is given time to answer.
press() {
  local key=$1 what=$2
  alive "$what"
  xdotool keydown "$key" sleep 0.08 keyup "$key"
  sleep 0.35
  alive "$what"
}

# A press that must change the picture; fails after about 10 seconds without a change.
press_and_see() {
  local key=$1 what=$2 before
  settle
  before=$(picture)
  press "$key" "$what"
  for _ in $(seq 50); do
    [ "$(picture)" != "$before" ] && return 0
    alive "$what"
    sleep 0.2
  done
  fail "nothing changed on screen after: $what"
}

# Without config.txt the game opens with its read-failure box; Return answers it.
settle
press_and_see Return "Return on the config.txt box"
settle
shot title
[ ! -e "$save" ] || fail "a save file exists before saving"

# ゲームスタート (the only choice besides キーコンフィグ): the prologue types itself out.
press_and_see Return "Return on ゲームスタート"
# Each Escape finishes the prologue's page at once and turns it; it has two pages.
press Escape "closing the prologue's first page"
press Escape "closing the prologue's second page"
settle
shot field-new

# The command menu opens on 移動; Right goes to the second column (休養), Down twice to セーブ.
press Right "menu: to 休養"
press Down "menu: to マップ"
press Down "menu: to セーブ"
press Return "menu: セーブ"
for _ in $(seq 50); do
  [ -s "$save" ] && break
  sleep 0.1
done
[ -s "$save" ] || fail "セーブ wrote no $save"

# タイトル is below セーブ; its box asks with No as the default: Left selects Yes, Return answers.
press Down "menu: to タイトル"
press_and_see Return "menu: タイトル (the Yes/No box)"
press_and_see Left "the box: Left to Yes"
press_and_see Return "the box: Return on Yes"
settle
shot title-again

# The title's bar stays on its first entry, which is now ロードゲーム.
press_and_see Return "Return on ロードゲーム"
settle
shot field-loaded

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

# The pictures: none is uniform; the title, the title with ロードゲーム and the field differ;
# the loaded field is a field, not the title.
for name in title title-again field-new field-loaded; do
  colours=$(convert "$work/$name.png" -format '%k' info:)
  [ "$colours" -gt 8 ] || fail "$name.png is nearly uniform ($colours colours)"
done
digest() { convert "$work/$1.png" rgb:- | md5sum; }
[ "$(digest title)" != "$(digest field-loaded)" ] || fail "the field looks like the title"
[ "$(digest title)" != "$(digest title-again)" ] || fail "the title did not change after saving"
[ "$(digest title-again)" != "$(digest field-loaded)" ] || fail "the load did not leave the title"
# The field's lower rows show the map in both field pictures; the title is darkened all over,
# so the mean brightness of the field is the higher.
mean() { convert "$work/$1.png" -colorspace Gray -format '%[fx:int(mean*1000)]' info:; }
[ "$(mean field-loaded)" -gt "$(mean title)" ] || fail "the loaded field is not brighter than the title"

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
echo "PASS"
