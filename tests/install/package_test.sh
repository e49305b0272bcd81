#!/bin/bash
# The Debian package as a player gets it: built with CPack from this build, its dependencies,
# unpacked into a scratch root, its files (game, world, desktop entry, icons, metainfo), the
# installed game's command line, and the installed game started under Xvfb from an empty
# folder: it saves into the player's data folder, never into the installed world, and loads
# that save on the next start.
# Usage: package_test.sh BUILD_DIR
set -u
build=$1

fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in cpack dpkg-deb Xvfb xdotool import convert identify appstreamcli; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps installs it)"
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_display.sh"

# ---- the package ----------------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$work/pkg" > "$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -n 20 "$work/cpack.log")"
deb=$(ls "$work"/pkg/velkarune_*.deb 2> /dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no velkarune_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 fonts-unifont; do
  grep -q "$dep" <<< "$depends" || fail "the package does not depend on $dep: $depends"
done
# As root (CI), apt itself checks that the package installs with its dependencies.
if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
  apt-get install -s "$deb" > "$work/apt.log" 2>&1 || fail "apt cannot install it: $(tail "$work/apt.log")"
fi

root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
share=$root/usr/share
for file in usr/bin/velkarune usr/bin/velkarune-replay usr/share/velkarune/config.txt \
            usr/share/velkarune/img/chara.bmp usr/share/velkarune/img/mapchip.png \
            usr/share/velkarune/gamedata/worldmap.smp usr/share/velkarune/gamedata/event.wtl \
            usr/share/applications/org.velkarune.Velkarune.desktop \
            usr/share/metainfo/org.velkarune.Velkarune.metainfo.xml; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done
[ ! -e "$share/velkarune/gamedata/savedata.wgd" ] || fail "the package ships a save file"
for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/org.velkarune.Velkarune.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon has the wrong size"
  [ "$(convert "$icon" -format '%k' info:)" -gt 4 ] || fail "the ${size}px icon is nearly blank"
done
desktop=$share/applications/org.velkarune.Velkarune.desktop
grep -q '^Name=Velkarune$' "$desktop" || fail "desktop entry: no English name"
grep -q '^Name\[ja\]=' "$desktop" || fail "desktop entry: no Japanese name"
grep -q '^Categories=.*Game;' "$desktop" || fail "desktop entry: not in the Game category"
grep -q '^Icon=org.velkarune.Velkarune$' "$desktop" || fail "desktop entry: icon"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
appstreamcli validate --no-net "$share/metainfo/org.velkarune.Velkarune.metainfo.xml" ||
  fail "the metainfo does not validate"

# ---- the command line ---------------------------------------------------------------------
game=$root/usr/bin/velkarune
"$game" --help | grep -q '^Usage: velkarune' || fail "--help"
[ "$("$game" --version)" = "velkarune $(dpkg-deb -f "$deb" Version)" ] || fail "--version: $("$game" --version)"
"$game" --no-such-option > "$work/out" 2> "$work/err"
[ $? = 2 ] || fail "an unknown option does not exit 2"
grep -q "unknown option '--no-such-option'" "$work/err" || fail "no message for an unknown option"
"$game" --world "$work" 2> "$work/err"
[ $? = 2 ] || fail "--world on a folder without a world does not exit 2"

# ---- the installed game, started from an empty folder ----------------------------------------
start_xvfb 1024x768
export HOME=$work/home XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere" || fail "no folder"
user=$XDG_DATA_HOME/velkarune/default
before=$(cd "$root" && find . -type f | sort | xargs md5sum)

start() {
  "$game" > "$work/game.log" 2>&1 &
  game_pid=$!
  find_game_window
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
}
stop() {
  kill "$game_pid" 2> /dev/null
  wait "$game_pid" 2> /dev/null
  game_pid=""
}
press() {
  kill -0 "$game_pid" 2> /dev/null || fail "the game ended before: $2"
  xdotool keydown "$1" sleep 0.08 keyup "$1"
  sleep 0.35
}
shot() { import -window "$window" "$work/$1.png" 2> /dev/null || fail "no screenshot $1"; }
mean() { convert "$work/$1.png" -colorspace Gray -format '%[fx:int(mean*1000)]' info:; }

start
settle
shot title
# The installed config.txt was copied to the player's folder: no "missing config.txt" box.
[ -s "$user/config.txt" ] || fail "config.txt was not set up in $user"
press Return "ゲームスタート"
press Escape "the prologue's first page"
press Escape "the prologue's second page"
settle
press Right "menu: to 休養"
press Down "menu: to マップ"
press Down "menu: to セーブ"
press Return "menu: セーブ"
for _ in $(seq 50); do
  [ -s "$user/savedata.wgd" ] && break
  sleep 0.1
done
[ -s "$user/savedata.wgd" ] || fail "セーブ wrote nothing into $user"
[ "$(sed -n 1p "$user/savedata.wgd")" = "11 39" ] || fail "the save does not hold the hero's tile"
stop
after=$(cd "$root" && find . -type f | sort | xargs md5sum)
[ "$before" = "$after" ] || fail "the installed files changed"

# Started again elsewhere: the title now offers ロードゲーム first, and Return loads the field.
mkdir "$work/another" && cd "$work/another" || fail "no folder"
start
settle
shot title-again
[ "$(convert "$work/title.png" rgb:- | md5sum)" != "$(convert "$work/title-again.png" rgb:- | md5sum)" ] ||
  fail "the title does not offer the save"
press Return "ロードゲーム"
settle
shot loaded
[ "$(mean loaded)" -gt "$(mean title-again)" ] || fail "the load did not reach the field"
stop
echo "package and installed game: ok"
