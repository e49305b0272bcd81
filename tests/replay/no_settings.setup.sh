rm "$GAME_DIR/gamedata/init.wgd"
