# The X session of every real-window test and window benchmark (sourced, never run). Sourcing
# it makes the scratch folder $work and sets a trap: on exit the program under test
# ($game_pid), any other program the script started ($helper_pids), then Xvfb are stopped by
# their process ids, and $work is removed, or kept and named when the script failed.
#
#   start_xvfb WxH        a private Xvfb display of that size, once it answers; sets DISPLAY
#   stop_xvfb             stops it (a script may start another after)
#   copy_world SRC DEST [bindings]
#                         the world SRC/game copied to DEST without a save or config.txt;
#                         with "bindings", the default key bindings of SRC/packaging/config.txt
#   find_game_window, find_window_named REGEX
#                         sets $window once the program's window has appeared and stayed
#   focus_window          gives $window the keyboard
#   tap KEY WHAT          one key press, down and up at once, into the window with the keyboard
#   replay_references REPLAY WORLD SCRIPT
#                         the pictures a play must show, as the replay runner draws them
#   step KEY REF WHAT     tap KEY, then wait_for_picture $work/ref/REF.png
#   wait_for_picture REF WHAT [REGION]
#                         until the window shows the picture REF.png (or its REGION WxH+X+Y)
#   wait_for_pixels WHAT X,Y=R,G,B...
#                         until the window's pixels at those places have those colours
#   wait_for_change BEFORE WHAT
#                         until the window shows a picture other than the digest BEFORE, then
#                         until it settles
#   settle WHAT           until the picture stays the same over three readings in a row
#   wait_for_file FILE WHAT, wait_for_exit WHAT, wait_until WHAT COMMAND...
#   picture [REGION]      a digest of what the window shows now (of REGION only, when given)
#   fail MESSAGE          prints FAIL: MESSAGE (with $fail_label, and the tail of $program_log)
#                         and exits 1
#   stop_pid PID          ends a program: asked first, killed if it stays
#   map_tile_centre, type_text
#                         the editor's map tiles on the screen, and Japanese typed key by key
# Every wait has a deadline ($wait_seconds: 90 s, or VELK_WAIT_SECONDS; a loaded machine may
# take long, never forever). A wait that runs out fails naming what it waited for
# and keeps the picture the window last showed in $work, printing its path.

work=$(mktemp -d "${TMPDIR:-/tmp}/velk-$(basename "$0" .sh).XXXXXX")
xvfb_pid=""
game_pid=""
helper_pids=()
window=""
fail_label=""
program_log=""
wait_seconds=${VELK_WAIT_SECONDS:-90}
x_failures=0

# Ends a program by its id: asked first, then killed if it has not ended within two seconds
# (the editor, asked with unsaved changes, stays open).
stop_pid() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2> /dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  return 0
}

x_session_end() {
  local status=$?
  stop_pid "$game_pid"
  local pid
  for pid in "${helper_pids[@]}"; do stop_pid "$pid"; done
  stop_xvfb
  if [ "$status" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "the test's files are kept in $work"
  fi
  return "$status"
}
trap x_session_end EXIT

fail() {
  echo "FAIL${fail_label:+ ($fail_label)}: $*"
  if [ -n "$program_log" ] && [ -s "$program_log" ]; then
    echo "--- the program's output (the end of $program_log):"
    tail -n 20 "$program_log"
  fi
  exit 1
}

start_xvfb() {
  stop_xvfb
  # Xvfb picks a free display number and writes it once it accepts clients. A display file
  # left by an earlier Xvfb of the same script would be taken for this one's before it is up.
  # -noreset: by default Xvfb starts over each time its last client leaves, and a program that
  # connects in that moment (the next step's, while xdotool's searches come and go) is turned
  # away and finds no display.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  local deadline=$((SECONDS + 60))
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "Xvfb named no display within 60 s"
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
  # The display is taken once a client can ask it something.
  until xdpyinfo > /dev/null 2>&1; do
    kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb ended before $DISPLAY answered: $(cat "$work/xvfb.log")"
    [ "$SECONDS" -lt "$deadline" ] || fail "the display $DISPLAY did not answer within 60 s"
    sleep 0.1
  done
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  stop_pid "$xvfb_pid"
  xvfb_pid=""
}

copy_world() {
  local src=$1 dest=$2
  mkdir -p "$dest" || fail "cannot make $dest"
  cp -r "$src/game/." "$dest/" || fail "cannot copy the world into $dest"
  rm -f "$dest/config.txt" "$dest/gamedata/savedata.wgd"
  if [ "${3:-}" = bindings ]; then
    cp "$src/packaging/config.txt" "$dest/config.txt" || fail "cannot copy the default key bindings"
  fi
}

# The picture the window shows now, kept in $work/seen.ppm; prints the digest of its pixels
# (of the region WxH+X+Y only, when given), or "none" when there is no picture to take.
# Uncompressed: a loaded machine takes a PNG of a large window five times as long.
picture() {
  if import -window "$window" -depth 8 "ppm:$work/seen.ppm" 2> /dev/null; then
    if [ -n "${1:-}" ]; then
      convert "$work/seen.ppm" -crop "$1" +repage -depth 8 ppm:- 2> /dev/null | md5sum
    else
      md5sum < "$work/seen.ppm"
    fi
  else
    echo none
  fi
}

# The digest picture gives a window showing exactly the image FILE (or its REGION).
digest_of() {
  convert "$1" ${2:+-crop "$2" +repage} -alpha off -depth 8 ppm:- | md5sum
}

# Keeps the window's last picture as $work/failed-N.png and fails: MESSAGE, what the last
# reading found ($x_note, which a wait's condition may set), and where the picture is.
fail_with_picture() {
  x_failures=$((x_failures + 1))
  local kept=$work/failed-$x_failures.png
  if [ ! -s "$work/seen.ppm" ] || [ ! "$work/seen.ppm" -nt "$work/wait-start" ]; then
    import -window "${window:-root}" -depth 8 "ppm:$work/seen.ppm" 2> /dev/null
  fi
  if convert "$work/seen.ppm" "$kept" 2> /dev/null; then
    fail "$*${x_note:+; $x_note} (the window's last picture: $kept)"
  fi
  fail "$*${x_note:+; $x_note} (no picture of the window could be taken)"
}

alive() {
  [ -z "$game_pid" ] || kill -0 "$game_pid" 2> /dev/null || fail "the program ended during: $1"
}

# Runs COMMAND... every 0.2 s until it succeeds; fails, naming WHAT and keeping the picture,
# once $wait_seconds have passed or the program under test has ended.
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + wait_seconds))
  touch "$work/wait-start"
  x_note=""
  until "$@"; do
    [ -z "$game_pid" ] || kill -0 "$game_pid" 2> /dev/null ||
      fail_with_picture "the program ended while waiting for: $what"
    [ "$SECONDS" -lt "$deadline" ] || fail_with_picture "waited ${wait_seconds} s in vain for: $what"
    sleep 0.2
  done
}

x_shows() {
  [ "$(picture "${3:-}")" = "$1" ] && return 0
  x_note="$(compare -metric AE ${3:+-extract "$3"} "$work/seen.ppm" "$2" null: 2>&1) pixels differ"
  return 1
}
x_differs() { local now; now=$(picture); [ "$now" != none ] && [ "$now" != "$1" ]; }
x_steady_count=0
x_steady_last=""
x_steady() {
  local now
  now=$(picture)
  if [ "$now" != none ] && [ "$now" = "$x_steady_last" ]; then
    x_steady_count=$((x_steady_count + 1))
  else
    x_steady_count=0
  fi
  x_steady_last=$now
  [ "$x_steady_count" -ge 2 ]
}
x_pixels_are() {
  local place at format="" want=""
  [ "$(picture)" != none ] || return 1
  for place; do
    at=${place%%=*}
    format+="%[fx:int(255*p{$at}.r+0.5)],%[fx:int(255*p{$at}.g+0.5)],%[fx:int(255*p{$at}.b+0.5)] "
    want+="${place#*=} "
  done
  [ "$(convert "$work/seen.ppm" -format "$format" info: 2> /dev/null)" = "$want" ]
}
x_file_there() { [ -s "$1" ]; }
x_ended() { ! kill -0 "$game_pid" 2> /dev/null; }

wait_for_picture() {
  local want
  want=$(digest_of "$1" "${3:-}") || fail "cannot read the reference picture $1"
  wait_until "$2 (the window to show $(basename "$1")${3:+, region $3})" x_shows "$want" "$1" "${3:-}"
}

# Until the window's pixels at X,Y have the colour R,G,B, for every "X,Y=R,G,B" given: a part of
# the picture the replay runner cannot draw (the window's own message boxes).
wait_for_pixels() {
  local what=$1
  shift
  wait_until "$what (the pixels $*)" x_pixels_are "$@"
}

wait_for_change() {
  wait_until "$2 (the window's picture to change)" x_differs "$1"
  settle "$2"
}

settle() {
  x_steady_count=0
  x_steady_last=""
  wait_until "${1:-the picture} (the picture to stay the same over three readings)" x_steady
}

wait_for_file() { wait_until "$2 (the file $1)" x_file_there "$1"; }

# Until the program under test has ended; its exit status is then in $game_status.
wait_for_exit() {
  local pid=$game_pid
  game_pid=""
  local deadline=$((SECONDS + wait_seconds))
  touch "$work/wait-start"
  while kill -0 "$pid" 2> /dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      game_pid=$pid
      fail_with_picture "waited ${wait_seconds} s in vain for: $1 (the program to end)"
    fi
    sleep 0.1
  done
  wait "$pid"
  game_status=$?
}

# One press of KEY: down and up at once, as a quick player's tap. The game must take a key that
# went down and up between two of its frames; the wait that follows each tap checks it did.
tap() {
  alive "$2"
  xdotool key --delay 0 "$1" || fail "xdotool could not press $1 for: $2"
}

# One step of a play: KEY tapped, then the wait until the window shows $work/ref/REF.png. The
# window must show something else before the tap, so that the picture proves the key was taken.
step() {
  local key=$1 ref=$work/ref/$2.png what=$3 want
  want=$(digest_of "$ref") || fail "no reference picture $ref"
  [ "$(picture)" != "$want" ] ||
    fail_with_picture "before $what the window already shows $2.png: the step would prove nothing"
  tap "$key" "$what"
  wait_for_picture "$ref" "$what"
}

# The pictures a play must show, as the replay runner draws them (the very code of the game, on
# the offscreen host, whose pictures equal the real window's at 640x480): the replay script
# SCRIPT played with REPLAY on a copy of the world folder WORLD, where a line "shot NAME" keeps
# the frame reached so far as $work/ref/NAME.png. The play's world is left in $work/ref-world;
# a WORLD that is $work/ref-world plays on from there (with the save the last play made).
replay_references() {
  local replay=$1 world=$2 script=$3 frame=0 first rest shots=()
  mkdir -p "$work/ref"
  if [ ! "$world" -ef "$work/ref-world" ]; then
    rm -rf "$work/ref-world"
    cp -r "$world" "$work/ref-world" || fail "cannot copy $world for the replay runner"
  fi
  : > "$work/ref-script.txt"
  while read -r first rest; do
    case $first in
      '' | '#'*) ;;
      shot) shots+=(--shot "$frame:$work/ref/$rest.png") ;;
      [0-9]*)
        frame=$((frame + first))
        echo "$first $rest" >> "$work/ref-script.txt"
        ;;
      *) echo "$first $rest" >> "$work/ref-script.txt" ;;
    esac
  done < "$script"
  "$replay" --dir "$work/ref-world" --input "$work/ref-script.txt" --seed 1 "${shots[@]}" \
    > "$work/ref-replay.log" 2>&1 || fail "the replay runner could not draw the references: $(tail -n 5 "$work/ref-replay.log")"
}

# Gives the keyboard to $window (without a window manager nobody else does).
focus_window() {
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
}

# Sets $window to the game's window once it has been shown and stayed for half a second.
find_game_window() { find_window_named '^Velkarune$'; }

# The editor's window on a 1400x900 screen: find_editor_window sets $window and $ox, $oy (its
# upper-left corner on the screen); `point X Y` moves the pointer to a place in the window;
# enter_window takes the pointer off the window and back and gives the window the keyboard, so
# that SDL knows it has both (without a window manager nobody else tells it).
find_editor_window() {
  find_window_named 'velkarune-editor$'
  ox=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
  oy=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
}
point() { xdotool mousemove $(($1 + ox)) $(($2 + oy)); }
enter_window() {
  xdotool mousemove 1395 895
  sleep 0.5
  focus_window
  point 640 400
  sleep 0.3
}

# What a program that never showed its window was doing: its output, the windows the display
# has, and where its threads wait (when gdb is there).
describe_stuck_game() {
  echo
  echo "--- the program's output:"
  tail -n 20 "${program_log:-/dev/null}" 2> /dev/null
  echo "--- the display's windows:"
  xwininfo -root -tree 2> /dev/null | head -n 30
  if command -v gdb > /dev/null; then
    echo "--- the program's threads:"
    timeout 60 gdb -p "$game_pid" -batch -ex 'thread apply all bt 25' 2>&1 | grep -E '^(#|Thread)' | head -n 80
  fi
}

# Sets $window to the first visible window whose name matches the regular expression $1 once
# it has stayed for half a second (the game's is "Velkarune"; the editor's names the world it
# has open). A program may make its X window more than once while it picks a renderer (SDL
# makes a new one for OpenGL), so a window seen once can be gone a moment later. Fails after
# two minutes, or when the program ($game_pid) ends first.
find_window_named() {
  local id deadline=$((SECONDS + 120))
  while [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" > /dev/null 2>&1; then
      sleep 0.5
      if xwininfo -id "$id" > /dev/null 2>&1; then
        window=$id
        return 0
      fi
    fi
    [ -z "$game_pid" ] || kill -0 "$game_pid" 2> /dev/null ||
      fail "the program ended before its window appeared$(describe_stuck_game)"
    sleep 0.1
  done
  fail "no window named $1 appeared within 120 s$(describe_stuck_game)"
}

# The screen position "X Y" of the centre of tile (TX, TY) in the editor's map view, as the
# editor lays it out in a 1280x800 window at 100 % right after opening a world with a map
# MW x MH tiles, which centres the view on the hero's start (SX, SY).
# Usage: map_tile_centre TX TY SX SY MW MH
map_tile_centre() {
  python3 - "$@" << 'PY'
import sys
tx, ty, sx, sy, mw, mh = map(int, sys.argv[1:])
# The map window: the tools (290 px) on its left, the tables (470 px) on its right; above it
# the menu bar (22 px) and the strip of view switches (38 px); inside, a title bar (22 px),
# 8 px of padding and one line of text (16 + 4 px); below it the status line (26 px).
left, top = 290 + 8, 22 + 38 + 22 + 8 + 20
width = 1280 - 290 - 470 - 16
height = 800 - 22 - 26 - 38 - 22 - 8 - 20 - 8
tile = 32
def scroll(start, view, tiles):
    s = (start + 0.5) * tile - view / 2
    return min(max(s, 0), max(0, tiles * tile - view))
print(int(left + (tx + 0.5) * tile - scroll(sx, width, mw)),
      int(top + (ty + 0.5) * tile - scroll(sy, height, mh)))
PY
}

# Types the UTF-8 text $1 into the window that has the keyboard, as key presses. Each different
# character is first bound to a key of its own that the keyboard map leaves free (xmodmap), so
# the map never changes while the program reads the keys: xdotool's own typing rebinds one key
# for every character and a program that looks a key up a moment later reads the wrong one.
# At most as many different characters as the map has free keys (19 on Xvfb).
type_text() {
  local keys
  keys=$(python3 - "$1" << 'PY'
import re, subprocess, sys
text = sys.argv[1]
table = subprocess.run(['xmodmap', '-pke'], capture_output=True, text=True, check=True).stdout
# Keys bound to nothing, or to a character an earlier call bound (a U+ keysym), are free.
free = [int(line.split()[1]) for line in table.splitlines()
        if len(line.split()) == 3 or re.fullmatch('U[0-9A-F]{4,6}', line.split()[3])]
chars = sorted(set(text))
if len(chars) > len(free):
    sys.exit('type_text: %d different characters, %d free keys' % (len(chars), len(free)))
bindings = []
for char, code in zip(chars, free):
    bindings += ['-e', 'keycode %d = U%04X' % (code, ord(char))]
subprocess.run(['xmodmap'] + bindings, check=True)
print(' '.join('U%04X' % ord(char) for char in text))
PY
) || return 1
  sleep 0.5
  # shellcheck disable=SC2086
  xdotool key --delay 60 $keys
}
