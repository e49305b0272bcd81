#!/bin/bash
# The built editor's --check and --help in Japanese and in English, the language taken from the
# environment as an author's shell sets it: LANGUAGE, LC_ALL, LANG (a Japanese locale counts
# even where the machine has not generated it). The game's own message in the second world's
# problem stays Japanese in both.
# Usage: check_languages.sh EDITOR SOURCE_DIR
set -u
editor=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
mkdir -p "$work/w" "$work/v"
cp -r "$source_dir/tests/worlds/small/gamedata" "$source_dir/game/img" "$work/w/"
cp -r "$source_dir/tests/worlds/small/gamedata" "$source_dir/game/img" "$work/v/"
rm "$work/w/gamedata/init.wgd"
# Event 3 of the small world's events file cut off after its tag: the reader's own complaint.
printf '<event><onflag>0</onflag></event>\n<event>\n<message>b</flag>\n</event>\n' |
  iconv -f UTF-8 -t CP932 > "$work/v/gamedata/event.wtl"
cd "$work" || fail "no work folder"

# ENVIRONMENT | ARGUMENTS | the first line printed (stdout, else stderr)
while IFS='|' read -r environment arguments expected; do
  out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $environment "$editor" $arguments 2>&1 | head -n 1)
  [ "$out" = "$expected" ] || fail "$environment $arguments: '$out', not '$expected'"
done << 'CASES'
LANGUAGE=ja|--check w|w/gamedata/init.wgd: ファイルがありません
LANGUAGE=en|--check w|w/gamedata/init.wgd: the file is missing
LANG=ja_JP.UTF-8|--check w|w/gamedata/init.wgd: ファイルがありません
LC_ALL=C LANG=ja_JP.UTF-8|--check w|w/gamedata/init.wgd: the file is missing
LANGUAGE=ja|--check v|v/gamedata/event.wtl:3: イベントファイルが不正です: ゲームはここから先を読みません
LANGUAGE=en|--check v|v/gamedata/event.wtl:3: イベントファイルが不正です: the game reads no further
LANGUAGE=ja|--help|使い方: velkarune-editor [DIR]          DIR の世界（または何も開かずに）エディタを開く
LANGUAGE=en|--help|Usage: velkarune-editor [DIR]          open the world in DIR (or none) in the editor
LANGUAGE=ja|--bogus|velkarune-editor: 不明なオプション '--bogus'
CASES
# The exit status does not depend on the language.
for lang in ja en; do
  LANGUAGE=$lang "$editor" --check w > /dev/null 2>&1
  [ $? -eq 1 ] || fail "LANGUAGE=$lang --check w does not exit 1"
done
echo PASS
