expect_status 0
expect_line 'text 60 60 "ロードゲーム"'
expect_line 'box "エラー" "ロードに失敗しました"'
box_frame=$(frame_of 'box "エラー" "ロードに失敗しました"')
[ "$box_frame" = 7 ] || fail "the load message came in frame $box_frame, not in the frame after the press (7)"
expect_in_last_frame 'text 60 60 "ロードゲーム"'
# No field at all: no round counter of any number, anywhere.
! grep -q '^text .* "Round:' "$TRACE" || fail "the field opened after a failed load"
# The broken file is still there, untouched.
expect_file_equals "$GAME_DIR/gamedata/savedata.wgd" "3 8"
