# A lost battle: the defeat event's message, then GAME OVER, then the title.
expect_status 0

# frame_with_prefix TEXT: first frame that drew a line starting with TEXT.
frame_with_prefix() {
  awk -v want="$1" '/^frame /{f=$2} index($0, want) == 1 {print f + 0; exit}' "$TRACE"
}
wolf=$(frame_with_prefix 'text 0 416 "オオカミが現れた"')
fallen=$(awk '/^frame /{f=$2} /^text 0 4[0-9][0-9] "ポルンは倒れた"$/ {print f + 0; exit}' "$TRACE")
defeat=$(frame_with_prefix 'text 0 416 "ポルンは力尽きた……"')
[ -n "$wolf" ] || fail "the wolf never appeared"
[ -n "$fallen" ] || fail "the battle never said ポルンは倒れた"
[ -n "$defeat" ] || fail "the defeat event's message was not shown"
expect_line 'text 0 448 "人々の祈りは闇に消えていった。"'
game_over=$(awk '/^frame /{f=$2} /^text [0-9]+ 232 "GAME OVER"$/ {print f + 0; exit}' "$TRACE")
[ -n "$game_over" ] || fail "no GAME OVER"
[ "$wolf" -lt "$fallen" ] && [ "$fallen" -lt "$defeat" ] && [ "$defeat" -lt "$game_over" ] \
  || fail "out of order: wolf $wolf, fallen $fallen, defeat $defeat, game over $game_over"
# After the game-over screen the title comes back (no save: two entries) and ends the run.
title=$(awk -v g="$game_over" '/^frame /{f=$2} f > g && $0 == "text 60 60 \"ゲームスタート\"" {print f + 0; exit}' "$TRACE")
[ -n "$title" ] || fail "the title did not come back after GAME OVER"
expect_in_last_frame 'text 60 76 "キーコンフィグ"'
# Decide is taken only after a second (62.5 frames of 16 ms) on the game-over screen.
[ $((title - game_over)) -ge 63 ] || fail "the game-over screen was left after $((title - game_over)) frames"
[ ! -f "$GAME_DIR/gamedata/savedata.wgd" ] || fail "a save file was written"
