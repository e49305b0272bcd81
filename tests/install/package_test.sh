#!/bin/bash
# The Debian package as scripts/package makes it (the test command runs scripts/package first)
# and as a player gets it: lintian --pedantic finds nothing but the overridden Shift-JIS data
# files, its dependencies, unpacked into a scratch root: the programs in /usr/games, built for
# /usr and free of the build machine's paths, hardened, the world, desktop entry, icons,
# metainfo, copyright, changelog, notices and manual pages; the installed game's command line;
# and the installed game started under Xvfb from an empty folder, driven by key taps, each
# followed by a wait for the picture the installed replay runner draws after the same keys: it
# saves into the player's data folder, never into the installed world, and loads that save on
# the next start.
# Usage: package_test.sh PACKAGE_DIR SOURCE_DIR VERSION
set -u
package_dir=$1
src=$2
version=$3

for tool in dpkg-deb dpkg-parsechangelog lintian readelf Xvfb xdpyinfo xdotool import convert identify appstreamcli; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/deps installs it)"; exit 1; }
done
# The scratch folder $work, fail, and the X display for the installed game.
source "$src/tests/support/x_display.sh"

# ---- the package ----------------------------------------------------------------------------
deb=$(ls "$package_dir"/velkarune_"$version"_*.deb 2> /dev/null | head -n 1)
[ -n "$deb" ] || fail "no velkarune_${version}_*.deb in $package_dir: run scripts/package first"
deb=$(realpath "$deb")
echo "testing $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 fonts-unifont; do
  grep -q "$dep" <<< "$depends" || fail "the package does not depend on $dep: $depends"
done
# As root (CI), apt itself checks that the package installs with its dependencies.
if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
  apt-get install -s "$deb" > "$work/apt.log" 2>&1 || fail "apt cannot install it: $(tail "$work/apt.log")"
fi

# lintian, pedantic and with its informational tags: nothing but what is accepted here. The
# Shift-JIS data files are overridden in the package itself (and the override must be used).
# config.txt is the world's default key bindings, read by the game, not documentation.
accepted='^I: velkarune: package-contains-documentation-outside-usr-share-doc \[usr/share/velkarune/config.txt\]$'
lintian --allow-root --pedantic --display-info --show-overrides --fail-on none "$deb" \
  > "$work/lintian.log" 2>&1 || fail "lintian did not run: $(tail "$work/lintian.log")"
grep -E '^[EWIPX]: ' "$work/lintian.log" | grep -Ev "$accepted" > "$work/lintian.found"
[ -s "$work/lintian.found" ] && fail "lintian: $(cat "$work/lintian.found")"
grep -q '^O: velkarune: national-encoding \[usr/share/velkarune/gamedata/' "$work/lintian.log" ||
  fail "the Shift-JIS override is no longer used: $(cat "$work/lintian.log")"

root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
share=$root/usr/share
doc=$share/doc/velkarune
for file in usr/games/velkarune usr/games/velkarune-editor usr/games/velkarune-replay \
            usr/share/velkarune/config.txt usr/share/velkarune/editor-names.txt \
            usr/share/locale/ja/LC_MESSAGES/velkarune-editor.mo \
            usr/share/velkarune/img/chara.bmp usr/share/velkarune/img/mapchip.png \
            usr/share/velkarune/gamedata/worldmap.smp usr/share/velkarune/gamedata/event.wtl \
            usr/share/applications/org.velkarune.Velkarune.desktop \
            usr/share/metainfo/org.velkarune.Velkarune.metainfo.xml \
            usr/share/doc/velkarune/copyright usr/share/doc/velkarune/changelog.gz \
            usr/share/doc/velkarune/THIRD-PARTY-NOTICES.txt usr/share/doc/velkarune/README.md.gz \
            usr/share/man/man6/velkarune.6.gz usr/share/man/man6/velkarune-editor.6.gz \
            usr/share/man/man6/velkarune-replay.6.gz usr/share/lintian/overrides/velkarune; do
  [ -s "$root/$file" ] || fail "the package lacks $file"
done
[ ! -e "$root/usr/bin" ] || fail "the package has programs in /usr/bin: $(ls "$root/usr/bin")"
[ ! -e "$share/velkarune/gamedata/savedata.wgd" ] || fail "the package ships a save file"
[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not machine-readable"
[ "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
cmp -s "$doc/THIRD-PARTY-NOTICES.txt" "$src/THIRD-PARTY-NOTICES.txt" || fail "the notices differ from the source's"
zcat "$doc/README.md.gz" | cmp -s - "$src/README.md" || fail "the README differs from the source's"
# Every hardening feature Debian's hardening-check knows (PIE, stack protector, fortified
# functions, RELRO, immediate binding, control-flow protection) in every program. A program
# is marked for control-flow protection only when the C library's start files linked into it
# are too, and Debian 12's are not: there the programs' own code is checked for it instead.
for tool in hardening-check objdump; do
  command -v "$tool" > /dev/null || fail "$tool is missing (scripts/deps installs it)"
done
no_mark=()
if [ "$(uname -m)" != x86_64 ] ||
   ! readelf -n "$(c++ -print-file-name=crti.o)" 2> /dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
  no_mark=(--nocfprotection)
  echo "note: this C library's start files carry no control-flow protection mark"
fi
hardening-check "${no_mark[@]}" "$root"/usr/games/* > "$work/hardening.log" 2>&1 ||
  fail "hardening-check: $(grep -v ': yes' "$work/hardening.log")"
for program in velkarune velkarune-editor velkarune-replay; do
  code=$(objdump -d --no-show-raw-insn "$root/usr/games/$program")
  # -fcf-protection: a landing pad at every function that may be entered indirectly (without
  # it only the compiler's few start-up functions have one).
  if [ "$(uname -m)" = x86_64 ] && [ "$(grep -c endbr64 <<< "$code")" -lt 100 ]; then
    fail "$program was built without -fcf-protection"
  fi
  # -fstack-clash-protection: each page of a frame larger than one is touched as it is made
  # (every program has such frames: its path buffers).
  grep -qE 'or[lq]? +\$0x0,\(%[re]sp\)' <<< "$code" ||
    fail "$program was built without -fstack-clash-protection"
done
for program in velkarune velkarune-editor velkarune-replay; do
  binary=$root/usr/games/$program
  # Built for where the package puts it, with nothing of the machine that built it.
  ! grep -qF "$src" "$binary" || fail "$program holds the build machine's source path $src"
  ! grep -qF /usr/local "$binary" || fail "$program names /usr/local"
  readelf -d "$binary" | grep -q 'BIND_NOW' || fail "$program is not linked with -z now"
  readelf -lW "$binary" | grep -q 'GNU_RELRO' || fail "$program has no RELRO segment"
done
grep -qF /usr/share/velkarune "$root/usr/games/velkarune" || fail "the game does not name the installed world's folder"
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
game=$root/usr/games/velkarune
"$game" --help | grep -q '^Usage: velkarune' || fail "--help"
[ "$("$game" --version)" = "velkarune $(dpkg-deb -f "$deb" Version)" ] || fail "--version: $("$game" --version)"
"$game" --no-such-option > "$work/out" 2> "$work/err"
[ $? = 2 ] || fail "an unknown option does not exit 2"
grep -q "unknown option '--no-such-option'" "$work/err" || fail "no message for an unknown option"
"$game" --world "$work" 2> "$work/err"
[ $? = 2 ] || fail "--world on a folder without a world does not exit 2"

# ---- the installed game, started from an empty folder ----------------------------------------
# The pictures it must show, as the installed replay runner draws them on the installed world
# (whose config.txt the game copies for the player): a new game, the prologue closed with
# Escape, the command menu's セーブ; then, started again with that save, the title offering
# ロードゲーム and the loaded field.
cp "$src/tests/support/new_game_to_save.txt" "$work/play.txt"
replay_references "$root/usr/games/velkarune-replay" "$share/velkarune" "$work/play.txt"
[ -s "$work/ref-world/gamedata/savedata.wgd" ] || fail "the installed replay runner's play saved nothing"
cat > "$work/again.txt" << 'EOF'
60
shot title_with_save
1 RETURN
1
90
shot loaded
EOF
replay_references "$root/usr/games/velkarune-replay" "$work/ref-world" "$work/again.txt"

start_xvfb 1024x768
export HOME=$work/home XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$work/elsewhere"
cd "$work/elsewhere" || fail "no folder"
user=$XDG_DATA_HOME/velkarune/default
before=$(cd "$root" && find . -type f | sort | xargs md5sum)

program_log=$work/game.log
start() {
  "$game" > "$program_log" 2>&1 &
  game_pid=$!
  find_game_window
  focus_window
}
stop() {
  stop_pid "$game_pid"
  game_pid=""
}

start
wait_for_picture "$work/ref/title.png" "the installed game's title"
# The installed config.txt was copied to the player's folder: no "missing config.txt" box.
[ -s "$user/config.txt" ] || fail "config.txt was not set up in $user"
step Return story1 "Return on ゲームスタート: the prologue's first page"
step Escape story2 "Escape turns to the prologue's second page"
step Escape field_menu "Escape closes the prologue: the field and its command menu"
step Right menu_rest "Right: the menu's cursor on 休養"
step Down menu_map "Down: the menu's cursor on マップ"
step Down menu_save "Down: the menu's cursor on セーブ"
tap Return "menu: セーブ"
wait_for_file "$user/savedata.wgd" "Return on セーブ: the save in $user"
[ "$(sed -n 1p "$user/savedata.wgd")" = "11 39" ] || fail "the save does not hold the hero's tile"
stop
after=$(cd "$root" && find . -type f | sort | xargs md5sum)
[ "$before" = "$after" ] || fail "the installed files changed"

# Started again elsewhere: the title now offers ロードゲーム first, and Return loads the field.
mkdir "$work/another" && cd "$work/another" || fail "no folder"
start
wait_for_picture "$work/ref/title_with_save.png" "started again: the title offering ロードゲーム"
step Return loaded "Return on ロードゲーム: the saved field"
stop
echo "package and installed game: ok"
