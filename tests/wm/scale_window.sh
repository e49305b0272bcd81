#!/bin/bash
# The picture fills the real window at the largest whole scale, centred, whatever the window's
# size: the game idles on the title in a real window under Xvfb, with openbox as the window
# manager or with none, while the window is resized and fullscreen is toggled with F11. After
# each step the window's picture must be, pixel for pixel, the title as the window showed it at
# 640x480, enlarged by nearest neighbour to the largest whole scale that fits and centred on
# black. That first picture must be exactly the title as velkarune-replay draws it: under
# Xvfb OpenGL is only Mesa's CPU rasteriser, so the game draws with SDL's software renderer,
# whose blends round as the replay runner's do.
# Usage: scale_window.sh VELKARUNE VELKARUNE_REPLAY SOURCE_DIR openbox|none
set -u

game=$1
replay=$2
source_dir=$3
manager=$4

tools=(Xvfb xdpyinfo xdotool xwininfo xprop import convert compare)
[ "$manager" = openbox ] && tools+=(openbox)
for tool in "${tools[@]}"; do
  command -v "$tool" > /dev/null || { echo "FAILED: $tool is missing (scripts/deps installs it)"; exit 1; }
done

source "$source_dir/tests/support/x_display.sh"
fail_label=$manager

# The screen is wider than it is tall in other proportions than the picture, so fullscreen
# leaves black bars on the sides and on top and bottom of different widths (scale 2), and
# large enough that every size tried fits on it whole (a screenshot shows only what is on
# the screen).
screen_w=1800
screen_h=1100

# The world with the default key bindings, so the game opens straight on its title.
copy_world "$source_dir" "$work/game" bindings

# The title as the replay runner draws it, once its fade-in is over.
cp -r "$work/game" "$work/replay_game"
printf '90\n' > "$work/idle.txt"
"$replay" --dir "$work/replay_game" --input "$work/idle.txt" --shot "90:$work/replay_title.png" \
  > "$work/replay.log" 2>&1 || fail "velkarune-replay failed: $(cat "$work/replay.log")"
[ -s "$work/replay_title.png" ] || fail "velkarune-replay wrote no title picture"

start_xvfb "${screen_w}x${screen_h}"

if [ "$manager" = openbox ]; then
  # openbox's own files go to the scratch folder, not the user's.
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" HOME="$work" \
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
  helper_pids+=($!)
  # The manager is ready once it names its check window on the root window.
  wm_ready() {
    kill -0 "${helper_pids[0]}" 2> /dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'
  }
  wait_until "openbox to take the screen" wm_ready
fi

cd "$work/game" || fail "no game folder"
program_log=$work/game.log
"$game" > "$program_log" 2>&1 &
game_pid=$!

find_game_window

size_of_window() {
  xwininfo -id "$window" 2> /dev/null |
    awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'
}

place_of_window() {
  xwininfo -id "$window" 2> /dev/null |
    awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x "," y}'
}

# Until the window has the size $1 (WxH).
has_size() {
  x_note="the window is $(size_of_window)"
  [ "$(size_of_window)" = "$1" ]
}
wait_for_size() { wait_until "$2: the window to be $1" has_size "$1"; }

# The picture a window of W x H pixels must show: the title enlarged by the largest whole
# scale that fits (at least 1) and centred, the rest black. An odd margin leaves its extra
# pixel on the right or at the bottom.
expected_picture() {
  local w=$1 h=$2 out=$3 scale x y
  scale=$(( w / 640 < h / 480 ? w / 640 : h / 480 ))
  [ "$scale" -lt 1 ] && scale=1
  x=$(( (w - 640 * scale) / 2 ))
  y=$(( (h - 480 * scale) / 2 ))
  convert -size "${w}x${h}" xc:black \( "$work/title.png" -sample "$((scale * 100))%" \) \
    -geometry "+${x}+${y}" -composite -alpha off "$out" || fail "could not make $out"
}

# Whether the window shows the picture its size asks for (made once for each size). Raw pixels
# compared by checksum: cheap enough to ask five times a second.
shows_its_size() {
  local size w h expected
  size=$(size_of_window)
  w=${size%x*}
  h=${size#*x}
  expected="$work/expected_$size"
  if [ ! -f "$expected.png" ]; then
    expected_picture "$w" "$h" "$expected.png"
    digest_of "$expected.png" > "$expected.md5"
  fi
  x_note="the window is $size (the picture it should show: $expected.png)"
  [ "$(picture)" = "$(cat "$expected.md5")" ]
}

# Until the window shows the picture its size asks for, checked after the step named $1 at
# the size the window has at each reading.
check_picture() {
  local what=$1
  wait_until "after $what: the title at the largest whole scale, centred" shows_its_size
  echo "ok ($manager): $what: $(size_of_window) at $(place_of_window)"
}

resize() {
  local want=$1
  alive "resize to $want"
  xdotool windowsize "$window" "${want%x*}" "${want#*x}" || fail "xdotool could not resize the window"
  wait_for_size "$want" "the resize to $want"
  check_picture "resize to $want"
}

# F11 is read by the game from its own key events: focus first, then one tap.
press_f11() {
  focus_window
  tap F11 "$1"
}

# At 640x480 the window shows the title at scale 1: that picture, once it is the replay
# runner's title, is the one every other size must show enlarged.
wait_for_size 640x480 "start-up"
# In the screen's top-left corner every size tried stays on the screen whole.
xdotool windowmove "$window" 0 0
wait_for_picture "$work/replay_title.png" "start-up: the title in the 640x480 window"
convert "$work/seen.ppm" "$work/title.png" || fail "cannot keep the title's picture"
check_picture "start-up"

# The steps that once left only a corner of the picture showing without a window manager.
resize 1280x960
resize 640x480
# Fullscreen covers the screen, with a window manager or without (SDL sizes the window then).
press_f11 "the first F11"
wait_for_size "${screen_w}x${screen_h}" "the first F11"
check_picture "the first F11"
press_f11 "the second F11"
wait_for_size 640x480 "the second F11"
check_picture "the second F11"

# Sizes of other proportions and odd margins, then fullscreen from a size other than 640x480,
# which leaving fullscreen must give back.
resize 1000x700
resize 1303x977
resize 700x1000
press_f11 "F11 at 700x1000"
wait_for_size "${screen_w}x${screen_h}" "F11 at 700x1000"
check_picture "F11 at 700x1000"
press_f11 "the second F11 at 700x1000"
wait_for_size 700x1000 "the second F11 at 700x1000"
check_picture "the second F11 at 700x1000"
resize 640x480

stop_pid "$game_pid"
game_pid=""
echo "PASS ($manager)"
