# A good save of the small world: hero on (10, 8), level index 1, 250 money, 40 experience,
# 30 hit points, two of item 1, item 3 worn in the right hand, the left half of the map
# revealed, one enemy, flags 0 and 1 set, round 12.
{
  printf '10 8\n1 250 40 30\n2\n0\n2\n-1\n3\n-1\n-1\n-1\n'
  for y in $(seq 0 17); do
    row=""
    for x in $(seq 0 23); do
      v=0; [ "$x" -lt 12 ] && v=1
      row="$row${row:+ }$v"
    done
    echo "$row"
  done
  printf '1\n8 3 0\n2\n1\n1\n12\n'
} > "$GAME_DIR/gamedata/savedata.wgd"
