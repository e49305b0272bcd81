expect_status 0
[ "$(head -1 "$TRACE")" = 'box "エラー" "コンフィグファイルの読み込みに失敗しました。デフォルト設定を使用します"' ] \
  || fail "the config.txt message is not the first line of the trace"
[ "$(sed -n 2p "$TRACE")" = "frame 1" ] || fail "frame 1 does not follow the start-up box"
expect_line 'text 60 60 "ゲームスタート"'
expect_line 'text 60 76 "キーコンフィグ"'
expect_line 'text 0 20 "決定"'
expect_line 'text 120 20 "LShift"'
expect_line 'text 120 80 "キーコンフィグの終了"'
expect_file_equals "$GAME_DIR/config.txt" "208 203 205 200 42 1 42
1 2 4 8 16 32 64"
# Back on the title after leaving.
expect_in_last_frame 'text 60 76 "キーコンフィグ"'
