#!/bin/bash
# CPU time of the world editor in a real window under Xvfb over SECONDS while nothing happens
# (all of the process's threads, Mesa's included), as a percentage of one core, and the frames
# it drew meanwhile (VELK_EDITOR_FRAME_STATS): a figure the machine's load does not change.
# The editor opens a copy of the bundled world at its opening size and is left alone for three
# seconds first (opening, the first checks). DRIVER picks SDL's renderer (SDL_RENDER_DRIVER:
# opengl, software, ...); empty leaves the editor's own choice.
# Usage: editor_idle_window.sh VELKARUNE_EDITOR SOURCE_DIR [SECONDS] [DRIVER]
set -u
editor=$(realpath "$1")
src=$(realpath "$2")
seconds=${3:-10}
driver=${4:-}
source "$src/tests/support/x_display.sh"
export XDG_CONFIG_HOME=$work/config  # the editor's list of recent worlds
copy_world "$src" "$work/world"
start_xvfb 1280x800
if [ -n "$driver" ]; then export SDL_RENDER_DRIVER=$driver; fi
program_log=$work/editor.log
VELK_EDITOR_FRAME_STATS=$work/frames.txt "$editor" "$work/world" > "$program_log" 2>&1 &
game_pid=$!
find_window_named 'velkarune-editor$'
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
frames() { awk '/^frames/ {print $2}' "$work/frames.txt" 2> /dev/null || echo 0; }
hz=$(getconf CLK_TCK)
before=$(ticks)
frames_before=$(frames)
sleep "$seconds"
after=$(ticks)
frames_after=$(frames)
alive "the measurement"
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v d="${driver:-default}" \
  -v f=$((frames_after - frames_before)) -v load="$(cut -d' ' -f1 /proc/loadavg)" \
  'BEGIN {printf "editor idle, real window under Xvfb, renderer %s: %.1f %% of a core (%.2f s CPU in %d s), %.1f frames a second (load average %s)\n", d, 100 * t / hz / s, t / hz, s, f / s, load}'
