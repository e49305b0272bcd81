# A save file that exists but ends after the hero's position.
printf '3 8\n' > "$GAME_DIR/gamedata/savedata.wgd"
