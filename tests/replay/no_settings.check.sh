expect_status 0
expect_line 'box "エラー" "設定の読み込みに失敗しました"'
[ "$(frame_of 'box "エラー" "設定の読み込みに失敗しました"')" = 6 ] || fail "the message did not come with the press"
expect_in_last_frame 'text 60 60 "ゲームスタート"'
! grep -q '^text .* "Round:' "$TRACE" || fail "the field opened without a set-up game"
