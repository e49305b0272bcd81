# The whole play-through: the story's events in order, a save and a load through the title,
# and the ending with its round count.
expect_status 0

# first_frame_with PREFIX: number of the first frame that drew a text starting with PREFIX.
first_frame_with() {
  awk -v want="text 0 $1 \"$2" '/^frame /{f=$2} index($0, want) == 1 {print f + 0; exit}' "$TRACE"
}

# The first line of each story message, as typed out in the message window (y 416), in the
# order the story needs them; the battle with the dragon comes between the throne's two events.
last=0
while IFS='|' read -r y text; do
  frame=$(first_frame_with "$y" "$text")
  [ -n "$frame" ] || fail "never shown: $text"
  [ "$frame" -gt "$last" ] || fail "shown out of order (frame $frame): $text"
  last=$frame
done << 'EOF'
416|ここはヴェルカルーン。
416|長老「よく来たな、ポルン。
416|賢者「待っておったぞ、勇者の末よ。
416|古びた宝箱を開けると、一振りの剣が静かに光っていた。
416|ミナトの長老「その剣……まことに勇者の剣じゃ！
416|苔むした碑に、古い文字が刻まれている。
416|巫女「あなたが来るのを、月が教えてくれました。
416|月の冠が白く輝き、城門をおおっていた結界が砕け散った。
416|ポルンは剣をかかげ、封印の言葉をとなえはじめた。
416|黒竜ザルガスが現れた
416|黒竜は崩れ落ち、竜の座に光が満ちた。
0|Thank you for playing Velkarune
EOF

# The ending ends the script, with a plausible number of rounds.
clear=$(grep -o '^text 0 16 "Clear Round:[0-9]*"' "$TRACE" | tail -n 1 | grep -o '[0-9]*"$' | tr -d '"')
[ -n "$clear" ] || fail "no Clear Round line"
[ "$clear" -ge 20 ] && [ "$clear" -le 2000 ] || fail "implausible round count $clear"
expect_in_last_frame "text 0 16 \"Clear Round:$clear\""

# The optimal play-through stays within the world's budgets: at most 200 rounds and 35 fights.
# A fight is counted where the battle's opening line, "<enemy>が現れた", comes on screen.
fights=$(awk '/^frame /{if (has && !prev) n++; prev = has; has = 0; next}
              /^text 0 416 ".*が現れた"$/ {has = 1}
              END {if (has && !prev) n++; print n + 0}' "$TRACE")
[ "$fights" -ge 10 ] || fail "only $fights fights: the fight count is not read from the trace"
[ "$clear" -le 200 ] || fail "the play-through took $clear rounds, over the budget of 200"
[ "$fights" -le 35 ] || fail "the play-through fought $fights times, over the budget of 35"
# No defeat on the way: GAME OVER is never drawn, wherever it would be placed.
! grep -qE '^text -?[0-9]+ -?[0-9]+ "GAME OVER"$' "$TRACE" || fail "GAME OVER was shown"

# The one save of the run, made on the village shop's tile after resting there, is the file
# left behind. Its hero line and values must be what the trace showed after loading it.
save=$GAME_DIR/gamedata/savedata.wgd
[ -f "$save" ] || fail "no save file"
[ "$(sed -n 1p "$save")" = "13 37" ] || fail "hero position in the save: $(sed -n 1p "$save")"
read -r level money experience hp <<< "$(sed -n 2p "$save")"
[ "$experience" -gt 0 ] || fail "no experience saved: $(sed -n 2p "$save")"
saved_round=$(tail -n 1 "$save")

# The return to the title was asked and answered yes; then the title offered ロードゲーム.
asked=$(awk '/^frame /{f=$2} /^ask "確認" ".*" yes$/ {print f + 0; exit}' "$TRACE")
[ -n "$asked" ] || fail "the return to the title was not confirmed"
load_offered=$(awk -v a="$asked" '/^frame /{f=$2} f > a && $0 == "text 60 60 \"ロードゲーム\"" {print f + 0; exit}' "$TRACE")
[ -n "$load_offered" ] || fail "the title did not offer ロードゲーム after the save"
# After the load: the menu's round counter and the status panel show the saved values.
after_load() {
  awk -v a="$load_offered" -v want="$1" '/^frame /{f=$2} f > a && $0 == want {print f + 0; exit}' \
    "$TRACE"
}
maxhp=$(sed -n "$((level + 1))p" "$GAME_DIR/gamedata/lvtable.wgd" | awk '{print $2}')
[ "$hp" = "$maxhp" ] || fail "saved right after resting, yet hp $hp is not the maximum $maxhp"
round_frame=$(after_load "text 0 0 \"Round:$saved_round\"")
[ -n "$round_frame" ] || round_frame=$(after_load "text 464 0 \"Round:$saved_round\"")
[ -n "$round_frame" ] || fail "the loaded game does not show Round:$saved_round"
for line in "text 0 0 \"Lv         $((level + 1))\"" "text 0 32 \"Money      $money\"" \
            "text 0 48 \"HP         $hp/$maxhp\""; do
  [ -n "$(after_load "$line")" ] || fail "after the load the status panel never showed: $line"
done
