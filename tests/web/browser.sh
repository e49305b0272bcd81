#!/usr/bin/env bash
# The page in headless Chromium (browser_test.js), against frames of the desktop build: the
# steps of steps.txt are played by the native replay runner to make the reference frames,
# then by Chromium on the page of build-web/site. The desktop's save of run A is the one the
# page's download must give, and the one uploaded into the page; the page's download then
# plays run B in the desktop's runner, which must draw the same frames as with its own save.
#   browser.sh NATIVE_REPLAY SITE_DIR SOURCE_DIR
set -euo pipefail
native=$1 site=$2 src=$3
src=$(cd "$src" && pwd)
native=$(cd "$(dirname "$native")" && pwd)/$(basename "$native")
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

# steps.txt -> one replay script per run, the shots, and steps.json for the browser.
# Replay key names -> the browser's.
declare -A browser_key=([RETURN]=Enter [ESC]=Escape [up]=ArrowUp [down]=ArrowDown
                        [left]=ArrowLeft [right]=ArrowRight)
json="["
declare -A frame_of_run=()
runs=()
while IFS='|' read -r run keys wait ref what; do
  run=$(echo $run) keys=$(echo $keys) wait=$(echo $wait) ref=$(echo $ref) what=$(echo $what)
  [ -z "$run" ] || [ "${run:0:1}" = "#" ] && continue
  script=$work/run-$run.txt
  if [ -z "${frame_of_run[$run]:-}" ]; then frame_of_run[$run]=0; runs+=("$run"); : > "$script"; fi
  frame=${frame_of_run[$run]}
  names=""
  for key in $keys; do
    [ "$key" = - ] && continue
    [ -n "${browser_key[$key]:-}" ] || { echo "FAIL: unknown key $key in steps.txt" >&2; exit 1; }
    printf '1 %s\n1\n' "$key" >> "$script"
    frame=$((frame + 2))
    names+="${names:+,}\"${browser_key[$key]}\""
  done
  printf '%s\n' "$wait" >> "$script"
  frame=$((frame + wait))
  frame_of_run[$run]=$frame
  echo "$frame:$work/ref/$ref.png" >> "$work/shots-$run"
  json+="{\"run\":\"$run\",\"keys\":[$names],\"ref\":\"$ref\",\"what\":\"$what\"},"
done < "$here/steps.txt"
json="${json%,}]"
echo "$json" > "$work/ref/steps.json"
for run in "${runs[@]}"; do
  shots=()
  while read -r shot; do shots+=(--shot "$shot"); done < "$work/shots-$run"
  "$native" --dir "$work/game" --input "$work/run-$run.txt" --seed 1 "${shots[@]}" \
    --trace "$work/trace-$run.txt" > /dev/null
done
[ -f "$work/game/gamedata/savedata.wgd" ] || { echo "FAIL: the native runs made no save" >&2; exit 1; }
cp "$work/game/gamedata/savedata.wgd" "$work/ref/native_save.wgd"
for ref in $(sed -n 's/.*"ref":"\([^"]*\)".*/\1/p' <<< "${json//\},/$'}\n'}"); do
  [ -f "$work/ref/$ref.png" ] || { echo "FAIL: no reference frame $ref" >&2; exit 1; }
done
[ -n "${VELK_WEB_KEEP:-}" ] && cp -r "$work/." "$VELK_WEB_KEEP/"  # for a look at the references
cd "$here"
if [ ! -d node_modules/puppeteer-core ] || [ ! -d node_modules/fake-indexeddb ]; then
  npm ci --no-audit --no-fund --silent
fi
node browser_test.js "$site" "$work/ref"

# The browser's save in the desktop's runner: run B again on it.
[ -f "$work/ref/browser_save.wgd" ] || { echo "FAIL: the browser test kept no downloaded save" >&2; exit 1; }
run=${runs[$((${#runs[@]} - 1))]}
mkdir -p "$work/again/game" "$work/again/shots"
cp -r "$src/game/gamedata" "$src/game/img" "$work/again/game/"
cp "$src/packaging/config.txt" "$work/again/game/config.txt"
cp "$work/ref/browser_save.wgd" "$work/again/game/gamedata/savedata.wgd"
shots=()
while IFS=: read -r frame file; do
  shots+=(--shot "$frame:$work/again/shots/$(basename "$file")")
done < "$work/shots-$run"
"$native" --dir "$work/again/game" --input "$work/run-$run.txt" --seed 1 "${shots[@]}" > /dev/null
for shot in "$work"/again/shots/*.png; do
  cmp -s "$shot" "$work/ref/$(basename "$shot")" ||
    { echo "FAIL: with the browser's save the desktop drew another $(basename "$shot")" >&2; exit 1; }
done
echo "ok: the browser's save loads in the desktop's runner as its own does"
