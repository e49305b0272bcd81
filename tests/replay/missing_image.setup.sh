rm "$GAME_DIR/img/back.jpg"
