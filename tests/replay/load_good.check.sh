expect_status 0
expect_line 'text 60 60 "ロードゲーム"'
# Frame 6 presses Decide on the title; frame 7 loads and runs the field in that same frame.
[ "$(frame_of 'text 464 0 "Round:12"')" = 7 ] || fail "the field was not drawn in the frame of the load"
expect_in_last_frame 'text 464 0 "Round:12"'
expect_in_last_frame 'text 474 16 "移動"'
# The prologue's message never starts after a load.
! grep -q '^text 0 416 ' "$TRACE" || fail "a message window opened after the load"
# The only message box is the start-up one about the missing config.txt.
unexpected=$(awk '/^box / && !/コンフィグファイル/' "$TRACE")
[ -z "$unexpected" ] || fail "unexpected message box: $unexpected"
