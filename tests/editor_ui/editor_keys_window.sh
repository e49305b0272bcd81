#!/bin/bash
# Fast typing in the real world editor under Xvfb, on a copy of the bundled world: a new
# event's message field gets a burst of keys 10 ms apart (letters, arrow taps, Backspace, Home
# and End), several to a frame. Every key arrives, each arrow tap moves the caret one place
# and the letters land in the order typed: after Ctrl+S the saved message is exactly what the
# keys spell.
# Usage: editor_keys_window.sh EDITOR SOURCE_DIR WORLD_ROWS_TOOL
set -u
editor=$1
source_dir=$2
world_rows=$3

for tool in Xvfb xdotool xwininfo xdpyinfo xset import convert python3; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
source "$source_dir/tests/support/x_display.sh"
export XDG_CONFIG_HOME=$work/config  # the editor's list of recent worlds
# The positions below are measured in Japanese, as in editor_window.sh.
export LANGUAGE=ja

world=$work/world
copy_world "$source_dir" "$world"
"$world_rows" "$world" > "$work/before.txt" || fail "the bundled world cannot be read"
events=$(grep -c '^event ' "$work/before.txt")

start_xvfb 1400x900
# No auto-repeat: on a busy machine xdotool itself may pause between a key's press and its
# release, and a repeated letter would then be the server's doing, not the editor's.
xset r off
program_log=$work/editor.log
"$editor" "$world" > "$program_log" 2>&1 &
game_pid=$!
find_editor_window
enter_window
click() { point "$1" "$2"; xdotool sleep 0.2 click 1 sleep 0.3; }
title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
wait_title() { wait_until "$2 (the title '$1')" title_is "$1"; }
wait_title "world - velkarune-editor" "the world opened"

# Ctrl+2 shows the event panel; 追加 appends an event and selects it (the title is marked);
# Ctrl+S saves it, clearing the mark.
xdotool key ctrl+2
click 315 101
wait_title "*world - velkarune-editor" "an event added"
xdotool key ctrl+s
wait_title "world - velkarune-editor" "the added event saved"

# The message field takes the keyboard: a first letter, held, marks the title once the field
# has it. Then the burst.
click 660 270
xdotool keydown q sleep 0.15 keyup q
wait_title "*world - velkarune-editor" "the message field to take a letter"
burst="a b c d e f g h Left Left Left Left Left Left x Right Right Right y BackSpace BackSpace z
  Home 1 End 2 Left Left Left Left Left Left Left Left Left Left i j k Right Right BackSpace m
  n o p Home Right Right Right Right Right Right Right Right 3 4 5 End BackSpace BackSpace 6 7
  Left Left Left Left 8 Right 9 Home Right r s t End u v w Left Left Left Left Left Left Left
  Left Left Left Left Left Left Left Left Left Left Left Left Left 0"
# shellcheck disable=SC2086
xdotool key --delay 10 $burst
# The keys spell this, typed at the end of "q".
# shellcheck disable=SC2086
expected=$(python3 - $burst << 'PY'
import sys
text, caret = list('q'), 1
for key in sys.argv[1:]:
    if key == 'Left':
        caret = max(0, caret - 1)
    elif key == 'Right':
        caret = min(len(text), caret + 1)
    elif key == 'Home':
        caret = 0
    elif key == 'End':
        caret = len(text)
    elif key == 'BackSpace':
        if caret > 0:
            del text[caret - 1]
            caret -= 1
    else:
        text.insert(caret, key)
        caret += 1
print(''.join(text))
PY
)
# Ctrl+S comes after the burst: the field's text is taken, then saved.
xdotool key ctrl+s
wait_title "world - velkarune-editor" "the burst typed and saved"
"$world_rows" "$world" > "$work/after.txt" || fail "the saved world cannot be read"
got=$(sed -n "s/^event $events: at -1 -1 flag \[\] notflag \[\] onflag -1 message \(.*\) objects\$/\1/p" \
  "$work/after.txt")
[ "$got" = "$expected" ] || fail "the keys typed '$got', not '$expected'"
echo "PASS"
