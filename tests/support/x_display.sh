# Shared by the tests that run the real game in a real X window (sourced, not run):
#   start_xvfb WxH   a private Xvfb display of that size; sets xvfb_pid and DISPLAY.
#   picture          a digest of what the window $window shows now.
#   settle           waits until the picture stays the same over three readings in a row
#                    (typing, fades and walking done), at most about 30 s.
# Expects $work (a scratch folder) and a `fail` function.

start_xvfb() {
  # Xvfb picks a free display number and writes it once it accepts clients. A display file
  # left by an earlier Xvfb of the same script would be taken for this one's before it is up.
  # -noreset: by default Xvfb starts over each time its last client leaves, and a program that
  # connects in that moment (the next test step's, while xdotool's searches come and go) is
  # turned away and finds no display.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

picture() { import -window "$window" rgb:- 2> /dev/null | md5sum; }

settle() {
  local last="" now same=0
  for _ in $(seq 150); do
    now=$(picture)
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 3 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.2
  done
  return 0
}

# Sets $window to the game's window once it has been shown and stayed for half a second.
find_game_window() { find_window_named '^Velkarune$'; }

# What a game that never showed its window was doing: its output, the windows the display
# has, and where its threads wait (when gdb is there).
describe_stuck_game() {
  echo
  echo "--- the game's output:"
  tail -n 20 "$work/game.log" 2> /dev/null
  echo "--- the display's windows:"
  xwininfo -root -tree 2> /dev/null | head -n 30
  if command -v gdb > /dev/null; then
    echo "--- the game's threads:"
    timeout 60 gdb -p "$game_pid" -batch -ex 'thread apply all bt 25' 2>&1 | grep -E '^(#|Thread)' | head -n 80
  fi
}

# Sets $window to the first visible window whose name matches the regular expression $1 once
# it has stayed for half a second (the game's is "Velkarune"; the editor's names the world it
# has open). A program may make its X window more than once while it picks a renderer (SDL
# makes a new one for OpenGL), so a window seen once can be gone a moment later. Fails after
# about two minutes, or when the program ($game_pid) ends first.
find_window_named() {
  local id
  for _ in $(seq 1200); do
    id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" > /dev/null 2>&1; then
      sleep 0.5
      if xwininfo -id "$id" > /dev/null 2>&1; then
        window=$id
        return 0
      fi
    fi
    kill -0 "$game_pid" 2> /dev/null ||
      fail "the program ended before its window appeared: $(cat "$work/game.log" 2> /dev/null)"
    sleep 0.1
  done
  fail "no window named $1 appeared$(describe_stuck_game)"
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
