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

tools=(Xvfb xdotool xwininfo xprop import convert compare)
[ "$manager" = openbox ] && tools+=(openbox)
for tool in "${tools[@]}"; do
  command -v "$tool" > /dev/null || { echo "FAILED: $tool is missing (scripts/deps installs it)"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($manager): $*"
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | head -n 20
  exit 1
}

# The screen is wider than it is tall in other proportions than the picture, so fullscreen
# leaves black bars on the sides and on top and bottom of different widths (scale 2), and
# large enough that every size tried fits on it whole (a screenshot shows only what is on
# the screen).
screen_w=1800
screen_h=1100

# The world with a config.txt, so the game opens straight on its title.
mkdir "$work/game"
cp -r "$source_dir/game/." "$work/game/"
rm -f "$work/game/gamedata/savedata.wgd"
printf '208 203 205 200 28 1 42\n1 2 4 8 16 32 64\n' > "$work/game/config.txt"

# The title as the replay runner draws it, once its fade-in is over.
cp -r "$work/game" "$work/replay_game"
printf '90\n' > "$work/idle.txt"
"$replay" --dir "$work/replay_game" --input "$work/idle.txt" --shot "90:$work/replay_title.png" \
  > "$work/replay.log" 2>&1 || fail "velkarune-replay failed: $(cat "$work/replay.log")"
[ -s "$work/replay_title.png" ] || fail "velkarune-replay wrote no title picture"

source "$(dirname "${BASH_SOURCE[0]}")/../support/x_display.sh"
start_xvfb "${screen_w}x${screen_h}"

if [ "$manager" = openbox ]; then
  # openbox's own files go to the scratch folder, not the user's.
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" HOME="$work" \
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
  wm_pid=$!
  # The manager is ready once it names its check window on the root window.
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2> /dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' ||
    fail "openbox did not take the screen"
fi

cd "$work/game" || fail "no game folder"
"$game" > "$work/game.log" 2>&1 &
game_pid=$!

find_game_window

alive() { kill -0 "$game_pid" 2> /dev/null || fail "the game ended during: $1"; }
size_of_window() {
  xwininfo -id "$window" 2> /dev/null |
    awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w "x" h}'
}

place_of_window() {
  xwininfo -id "$window" 2> /dev/null |
    awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x "," y}'
}

# Waits up to about 30 s until the window has the size $1 (WxH).
wait_for_size() {
  local want=$1 what=$2 now=""
  for _ in $(seq 300); do
    now=$(size_of_window)
    [ "$now" = "$want" ] && return 0
    alive "$what"
    sleep 0.1
  done
  fail "after $what the window is $now, not $want"
}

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

# Waits up to about 30 s until the window shows the picture its size asks for. The step named
# $1 is checked at the size the window has now; the screenshot and a picture of the
# differences are kept in $VELK_WM_KEEP when that is set.
check_picture() {
  local what=$1 size="" w h expected step diff
  for _ in $(seq 150); do
    alive "$what"
    size=$(size_of_window)
    w=${size%x*}
    h=${size#*x}
    expected="$work/expected_$size"
    if [ ! -f "$expected.png" ]; then
      expected_picture "$w" "$h" "$expected.png"
      convert "$expected.png" rgb:- | md5sum > "$expected.md5"
    fi
    # Raw pixels compared by checksum: cheap enough to ask five times a second.
    if import -window "$window" "$work/shot.png" 2> /dev/null &&
       [ "$(convert "$work/shot.png" rgb:- | md5sum)" = "$(cat "$expected.md5")" ]; then
      echo "ok ($manager): $what: $size at $(place_of_window)"
      return 0
    fi
    sleep 0.2
  done
  diff=$(compare -metric AE "$work/shot.png" "$expected.png" "$work/diff.png" 2>&1)
  if [ -n "${VELK_WM_KEEP:-}" ]; then
    step=$(echo "$what" | tr -c 'A-Za-z0-9\n' '_')
    mkdir -p "$VELK_WM_KEEP"
    cp "$work/shot.png" "$VELK_WM_KEEP/$manager-$step-shot.png"
    cp "$work/diff.png" "$VELK_WM_KEEP/$manager-$step-diff.png" 2> /dev/null
  fi
  fail "after $what the $size window does not show the title at the largest whole scale, centred ($diff)"
}

resize() {
  local want=$1
  alive "resize to $want"
  xdotool windowsize "$window" "${want%x*}" "${want#*x}"
  wait_for_size "$want" "the resize to $want"
  check_picture "resize to $want"
}

# F11 is read by the game from its own key events: focus first, hold it over a few frames.
press_f11() {
  local what=$1
  alive "$what"
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window" 2> /dev/null
  xdotool keydown F11 sleep 0.1 keyup F11
}

# At 640x480 the window shows the title at scale 1: that picture, once it is the replay
# runner's title, is the one every other size must show enlarged.
wait_for_size 640x480 "start-up"
# In the screen's top-left corner every size tried stays on the screen whole.
xdotool windowmove "$window" 0 0
title_diff=""
for _ in $(seq 150); do
  alive "start-up"
  if import -window "$window" "$work/title.png" 2> /dev/null; then
    title_diff=$(compare -metric AE "$work/title.png" "$work/replay_title.png" null: 2>&1)
    [ "$title_diff" = 0 ] && break
  fi
  sleep 0.2
done
[ "$title_diff" = 0 ] || fail "the 640x480 window does not show the title ($title_diff pixels differ)"
check_picture "start-up"

# The steps that once left only a corner of the picture showing without a window manager.
resize 1280x960
resize 640x480
press_f11 "the first F11"
if [ "$manager" = openbox ]; then
  wait_for_size "${screen_w}x${screen_h}" "the first F11"
else
  sleep 1  # no manager answers; whatever size the window now has, the picture must fill it
fi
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
[ "$manager" = openbox ] && wait_for_size "${screen_w}x${screen_h}" "F11 at 700x1000"
check_picture "F11 at 700x1000"
press_f11 "the second F11 at 700x1000"
wait_for_size 700x1000 "the second F11 at 700x1000"
check_picture "the second F11 at 700x1000"
resize 640x480

kill "$game_pid" 2> /dev/null
wait "$game_pid" 2> /dev/null
game_pid=""
echo "PASS ($manager)"
