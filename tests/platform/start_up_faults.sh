#!/bin/bash
# A world the player may not read, as the player meets it: the game names the folder or file
# and the system's reason on standard error, the game's own box (in velkarune-replay's trace)
# stays as it is, and a game that does not start leaves nothing in the player's data folder.
# The player is `nobody` when the test runs as root, since root reads any file.
# Usage: start_up_faults.sh VELKARUNE VELKARUNE_REPLAY SOURCE_DIR
set -u
game=$1
replay=$2
src=$3
work=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2> /dev/null
    wait "$game_pid" 2> /dev/null
  fi
  chmod -R u+rwX "$work"
  rm -rf "$work"
}
trap cleanup EXIT
# The player must reach the programs and the scratch folder, wherever the build tree lies: the
# programs are copied in. The player writes only what the test opens to them (traces, the
# data folder), never the worlds.
chmod 755 "$work"
mkdir "$work/bin"
cp "$game" "$work/bin/velkarune" && cp "$replay" "$work/bin/velkarune-replay" || exit 1
game=$work/bin/velkarune
replay=$work/bin/velkarune-replay

as_player=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv > /dev/null; then
    as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  elif command -v runuser > /dev/null; then
    as_player=(runuser -u nobody --)
  else
    echo "SKIP: running as root without setpriv or runuser (util-linux): root reads any file"
    exit 77
  fi
  "${as_player[@]}" test -x "$game" ||
    { echo "FAIL: nobody cannot run $game (a folder on its way is closed to others)"; exit 1; }
fi
mkdir "$work/out" && chmod 777 "$work/out"

failures=0
fail() {
  echo "FAIL: $*"
  echo "--- standard error:"
  cat "$work/out/err.txt"
  failures=$((failures + 1))
}
# A fresh copy of the bundled world, with TARGET in it (or the world itself, when empty) made
# unreadable.
fresh_world() {
  chmod -R u+rwX "$work/world" 2> /dev/null
  rm -rf "$work/world"
  cp -r "$src/game" "$work/world"
  rm -f "$work/world/gamedata/savedata.wgd"
  cp "$src/packaging/config.txt" "$work/world/config.txt"
  chmod -R go+rX,go-w "$work/world"
  chmod 000 "$work/world${1:+/$1}"
}

# ---- --world on a folder the player cannot read ------------------------------------------------
# STATUS, the one line expected on standard error, the folder.
mkdir "$work/empty"
world_arg() {
  local want=$1 line=$2 folder=$3
  env -u DISPLAY -u WAYLAND_DISPLAY "${as_player[@]}" timeout -k 2 20 "$game" --world "$folder" \
    < /dev/null > /dev/null 2> "$work/out/err.txt"
  local status=$?
  if [ "$status" -ne "$want" ]; then
    fail "--world $folder: exit status $status, expected $want"
  elif [ "$(head -n 1 "$work/out/err.txt")" != "$line" ]; then
    fail "--world $folder: standard error does not begin with: $line"
  else
    echo "ok:   --world $folder: $line"
  fi
}
fresh_world ""
world_arg 1 "velkarune: cannot read the world in '$work/world': Permission denied" "$work/world"
world_arg 2 "velkarune: '$work/empty' holds no world (no gamedata/ folder in it)" "$work/empty"

# ---- a file or folder of the world the player cannot read ---------------------------------------
# What is made unreadable, what standard error names, the exit status and the game's box as
# the trace writes it.
while IFS='|' read -r target named want box; do
  fresh_world "$target"
  "${as_player[@]}" timeout -k 2 60 "$replay" --dir "$work/world" --input /dev/null \
    --trace "$work/out/trace.txt" < /dev/null > /dev/null 2> "$work/out/err.txt"
  status=$?
  line="velkarune-replay: cannot read $work/world/$named: Permission denied"
  if [ "$status" -ne "$want" ]; then
    fail "$target unreadable: exit status $status, expected $want"
  elif [ "$(grep -cxF "$line" "$work/out/err.txt")" -ne 1 ]; then
    fail "$target unreadable: standard error does not say once: $line"
  elif ! grep -qxF "box \"エラー\" \"$box\"" "$work/out/trace.txt"; then
    fail "$target unreadable: no box \"$box\" in the trace: $(cat "$work/out/trace.txt")"
  else
    echo "ok:   $target unreadable: $line"
  fi
done << 'EOF'
gamedata|gamedata/|255|地形データの読み込みに失敗しました
gamedata/landdata.wgd|gamedata/landdata.wgd|255|地形データの読み込みに失敗しました
gamedata/lvtable.wgd|gamedata/lvtable.wgd|255|経験値テーブルの読み込みに失敗しました
gamedata/event.wtl|gamedata/event.wtl|0|イベントの読み込みに失敗しました。
img|img/|255|画像の読み込みに失敗しました\nimg/mapchip.png
img/chara.bmp|img/chara.bmp|255|画像の読み込みに失敗しました\nimg/chara.bmp
EOF

# ---- the game itself, on a world it may not write --------------------------------------------
# Start-up stops at the unreadable file with its box open; the player's data folder must still
# be empty, since the game has not started. SDL's offscreen driver stands in for a display.
fresh_world gamedata/landdata.wgd
chmod a-w "$work/world" "$work/world/gamedata"
mkdir -m 777 "$work/data" "$work/home"
line="velkarune: cannot read $work/world/gamedata/landdata.wgd: Permission denied"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen XDG_DATA_HOME="$work/data" \
  HOME="$work/home" "${as_player[@]}" "$game" --world "$work/world" \
  < /dev/null > /dev/null 2> "$work/out/err.txt" &
game_pid=$!
for _ in $(seq 600); do
  grep -qxF "$line" "$work/out/err.txt" && break
  kill -0 "$game_pid" 2> /dev/null || break
  sleep 0.1
done
if ! grep -qxF "$line" "$work/out/err.txt"; then
  fail "the game did not say within 60 s: $line"
elif [ -n "$(cd "$work" && find data home -mindepth 1)" ]; then
  fail "the game wrote before it started: $(cd "$work" && find data home -mindepth 1)"
else
  echo "ok:   the game names the file and writes nothing before it starts"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo PASS
