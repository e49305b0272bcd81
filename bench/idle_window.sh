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
source "$src/tests/support/x_display.sh"
copy_world "$src" "$work/game" bindings
start_xvfb 1024x768
cd "$work/game" || exit 1
if [ -n "$driver" ]; then export SDL_RENDER_DRIVER=$driver; fi
program_log=$work/game.log
"$game" > "$program_log" 2>&1 &
game_pid=$!
find_game_window
# The title once its fade-in is over.
settle "the title"
if [ "$scene" = prologue ]; then
  focus_window
  before=$(picture)
  tap Return "Return on the title"
  wait_until "Return on the title: the prologue begins" x_differs "$before"
fi
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
alive "the measurement"
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v scene="$scene" -v d="${driver:-default}" \
  'BEGIN {printf "%s, real window under Xvfb, renderer %s: %.1f %% of a core (%.2f s CPU in %d s)\n", scene, d, 100 * t / hz / s, t / hz, s}'
