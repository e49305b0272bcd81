#!/bin/bash
# CPU time of the real game in a real window under Xvfb over SECONDS (all of the process's
# threads, Mesa's included), as a percentage of one core. SCENE "title" idles on the title;
# "prologue" answers the title with Return and measures the prologue typing itself out, a
# picture that changes every few frames. DRIVER picks SDL's renderer (SDL_RENDER_DRIVER:
# opengl, software, ...); empty leaves the game's own choice.
# Usage: idle_window.sh VELKARUNE SOURCE_DIR [SECONDS] [DRIVER] [SCENE]
set -u
game=$(realpath "$1")
src=$(realpath "$2")
seconds=${3:-10}
driver=${4:-}
scene=${5:-title}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap '[ -n "$game_pid" ] && kill $game_pid 2>/dev/null; [ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3> "$work/display" 2> /dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
cp -r "$src/game" "$work/game"
rm -f "$work/game/gamedata/savedata.wgd"
printf '208 203 205 200 28 1 42\n1 2 4 8 16 32 64\n' > "$work/game/config.txt"
cd "$work/game" || exit 1
if [ -n "$driver" ]; then export SDL_RENDER_DRIVER=$driver; fi
"$game" > /dev/null 2>&1 &
game_pid=$!
sleep 2  # start-up and the title's first frames
if [ "$scene" = prologue ]; then
  window=$(timeout 20 xdotool search --sync --name '^Velkarune$' | head -n 1)
  xdotool windowfocus "$window" 2> /dev/null
  xdotool keydown Return sleep 0.08 keyup Return
  sleep 0.5
fi
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v scene="$scene" -v d="${driver:-default}" \
  'BEGIN {printf "%s, real window under Xvfb, renderer %s: %.1f %% of a core (%.2f s CPU in %d s)\n", scene, d, 100 * t / hz / s, t / hz, s}'
