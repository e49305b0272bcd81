expect_status 255
[ "$(sed -n 1p "$TRACE")" = 'box "エラー" "マップの読み込みに失敗しました"' ] || fail "first box"
[ "$(sed -n 2p "$TRACE")" = 'box "エラー" "ワールドマップの読み込みに失敗しました"' ] || fail "second box"
[ "$(wc -l < "$TRACE")" = 2 ] || fail "more than the two boxes: no frame may run"
