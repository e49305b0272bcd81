#!/usr/bin/env bash
# Runs a check of the page on its title screen (screens_test.js, pacing_test.js) against the
# title frame the desktop build's replay runner draws after 60 frames.
#   title_page.sh NATIVE_REPLAY SITE_DIR SOURCE_DIR CHECK.js
set -euo pipefail
native=$1 site=$2 src=$3 check=$4
here=$src/tests/web
if [ ! -f "$site/index.html" ]; then
  echo "FAIL: $site/index.html is missing: the browser build was not made (scripts/web --build-only)" >&2
  exit 1
fi
site=$(cd "$site" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/ref"
cp -r "$src/game/gamedata" "$src/game/img" "$work/game/"
rm -f "$work/game/gamedata/savedata.wgd"
cp "$src/packaging/config.txt" "$work/game/config.txt"
echo 60 > "$work/run.txt"
"$native" --dir "$work/game" --input "$work/run.txt" --seed 1 --shot "60:$work/ref/title.png" > /dev/null
cd "$here"
if [ ! -d node_modules/puppeteer-core ]; then
  npm ci --no-audit --no-fund --silent
fi
node "$check" "$site" "$work/ref"
