# A map of 3 x 2 tiles that holds only five cells.
printf '3 2\n0 0 1\n1 2\n' > "$GAME_DIR/gamedata/worldmap.smp"
