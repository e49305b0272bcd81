expect_status 255
expect_line 'box "エラー" "画像の読み込みに失敗しました\nimg/back.jpg"'
! grep -q '^frame ' "$TRACE" || fail "a frame ran without the background image"
