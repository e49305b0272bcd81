#!/usr/bin/env bash
# The browser build's figures (bench/web_bench.js) on the page of build-web/site: the
# desktop build's replay runner first draws the frames the page must reach on the way to the
# field's move overlay, so that every figure is taken on the right screen.
#   web_bench.sh NATIVE_REPLAY SITE_DIR SOURCE_DIR OUT_JSON
set -euo pipefail
native=$1 site=$2 src=$3 out=$4
[ -f "$site/index.html" ] || { echo "no browser build in $site (scripts/web --build-only)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/ref"
cp -r "$src/game/gamedata" "$src/game/img" "$work/game/"
rm -f "$work/game/gamedata/savedata.wgd"
cp "$src/packaging/config.txt" "$work/game/config.txt"
# The title; Return three times (the story's two pages, then the field's command menu);
# Return once more on its first command: the move overlay. The waits are those of
# tests/web/steps.txt.
{
  echo 60
  printf '1 RETURN\n1\n240\n1 RETURN\n1\n240\n1 RETURN\n1\n60\n1 RETURN\n1\n60\n'
} > "$work/run.txt"
"$native" --dir "$work/game" --input "$work/run.txt" --seed 1 \
  --shot "60:$work/ref/title.png" --shot "302:$work/ref/story1.png" \
  --shot "544:$work/ref/story2.png" --shot "606:$work/ref/field_menu.png" \
  --shot "668:$work/ref/move_overlay.png" > /dev/null
node "$src/bench/web_bench.js" "$(cd "$site" && pwd)" "$work/ref" "$out"
