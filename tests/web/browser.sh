#!/usr/bin/env bash
# The page in headless Chromium (browser_test.js), against frames of the desktop build: the
# steps of steps.txt are played by the native replay runner to make the reference frames,
# then by Chromium on the page of build-web/site. The desktop's save of run A is the one the
# page's download must give, and the one uploaded into the page; the page's download then
# plays run B in the desktop's runner, which must draw the same frames as with its own save.
# steps.txt is checked as it is read: one key a step, and each key's frame another than the
# frame before it (or the file it stores named), so that no lost key goes unseen.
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
work=$(mktemp -d "${TMPDIR:-/tmp}/velk-browser.XXXXXX")
# Kept when the test fails: the reference frames, with the page's last picture beside them.
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "the test'"'"'s files are kept in $work"; fi' EXIT
mkdir -p "$work/game" "$work/ref"
cp -r "$src/game/gamedata" "$src/game/img" "$work/game/"
rm -f "$work/game/gamedata/savedata.wgd"
cp "$src/packaging/config.txt" "$work/game/config.txt"

# steps.txt -> one replay script per run, the shots, and steps.json for the browser.
# Replay key names -> the browser's.
declare -A browser_key=([RETURN]=Enter [ESC]=Escape [up]=ArrowUp [down]=ArrowDown
                        [left]=ArrowLeft [right]=ArrowRight [LShift]=Shift)
json="["
declare -A frame_of_run=() continues=() steps_of_run=()
runs=()
while IFS='|' read -r run key wait ref what then; do
  run=$(echo $run) key=$(echo $key) wait=$(echo $wait) ref=$(echo $ref) what=$(echo $what)
  then=$(echo $then)
  [ -z "$run" ] || [ "${run:0:1}" = "#" ] && continue
  if [ "${run:0:1}" = @ ]; then  # "@ RUN continues OTHER"
    read -r _ this verb other <<< "$run"
    [ "$verb" = continues ] && [ -n "${frame_of_run[$other]:-}" ] ||
      { echo "FAIL: steps.txt: '$run' names no earlier run" >&2; exit 1; }
    continues[$this]=$other
    continue
  fi
  script=$work/run-$run.txt
  if [ -z "${frame_of_run[$run]:-}" ]; then
    frame_of_run[$run]=0 steps_of_run[$run]=0
    runs+=("$run")
    : > "$script"
  fi
  frame=${frame_of_run[$run]}
  names=""
  if [ "$key" != - ]; then
    [ -n "${browser_key[$key]:-}" ] || { echo "FAIL: steps.txt: unknown key '$key' (one key a step)" >&2; exit 1; }
    printf '1 %s\n1\n' "$key" >> "$script"
    frame=$((frame + 2))
    names="\"${browser_key[$key]}\""
  fi
  printf '%s\n' "$wait" >> "$script"
  frame=$((frame + wait))
  frame_of_run[$run]=$frame
  step=${steps_of_run[$run]}
  steps_of_run[$run]=$((step + 1))
  echo "$frame:$work/shots/$run-$step.png:$ref:$key:$then:$what" >> "$work/shots-$run"
  stored=""
  case $then in
    "") ;;
    stored\ *) stored="${then#stored }" ;;
    *) echo "FAIL: steps.txt: unknown '$then' (stored FILE)" >&2; exit 1 ;;
  esac
  json+="{\"run\":\"$run\",\"keys\":[$names],\"ref\":\"$ref\",\"what\":\"$what\",\"stored\":\"$stored\"},"
done < "$here/steps.txt"
json="${json%,}]"
echo "$json" > "$work/ref/steps.json"
mkdir -p "$work/shots" "$work/worlds"
for run in "${runs[@]}"; do
  # A run plays on a fresh world, or on the one the run it continues left.
  if [ -n "${continues[$run]:-}" ]; then
    cp -r "$work/worlds/${continues[$run]}" "$work/worlds/$run"
  else
    cp -r "$work/game" "$work/worlds/$run"
  fi
  shots=()
  while IFS=: read -r frame shot _; do shots+=(--shot "$frame:$shot"); done < "$work/shots-$run"
  "$native" --dir "$work/worlds/$run" --input "$work/run-$run.txt" --seed 1 "${shots[@]}" \
    --trace "$work/trace-$run.txt" > /dev/null
  # Each step's frame is its reference; a name used twice is one picture. A key must change
  # the picture (or its step names the file it stores): else the browser could not tell
  # whether the key was taken.
  previous=""
  while IFS=: read -r frame shot ref key then what; do
    if [ -f "$work/ref/$ref.png" ]; then
      cmp -s "$shot" "$work/ref/$ref.png" ||
        { echo "FAIL: steps.txt: '$what' (run $run) shows another $ref than an earlier step" >&2; exit 1; }
    else
      cp "$shot" "$work/ref/$ref.png"
    fi
    if [ "$key" != - ] && [ -z "$then" ] && [ -n "$previous" ] && cmp -s "$shot" "$previous"; then
      echo "FAIL: steps.txt: '$what' (run $run) shows the frame of the step before" >&2
      exit 1
    fi
    previous=$shot
  done < "$work/shots-$run"
done
# The run another continues makes the save the page's download must equal; the run that
# continues it is played again on the browser's save.
[ ${#continues[@]} -eq 1 ] || { echo "FAIL: steps.txt: one run must continue another" >&2; exit 1; }
again_run=${!continues[*]}
save_run=${continues[$again_run]}
[ -f "$work/worlds/$save_run/gamedata/savedata.wgd" ] || { echo "FAIL: the native runs made no save" >&2; exit 1; }
cp "$work/worlds/$save_run/gamedata/savedata.wgd" "$work/ref/native_save.wgd"
for ref in $(sed -n 's/.*"ref":"\([^"]*\)".*/\1/p' <<< "${json//\},/$'}\n'}"); do
  [ -f "$work/ref/$ref.png" ] || { echo "FAIL: no reference frame $ref" >&2; exit 1; }
done
[ -n "${VELK_WEB_KEEP:-}" ] && cp -r "$work/." "$VELK_WEB_KEEP/"  # for a look at the references
cd "$here"
if [ ! -d node_modules/puppeteer-core ] || [ ! -d node_modules/fake-indexeddb ]; then
  npm ci --no-audit --no-fund --silent
fi
node browser_test.js "$site" "$work/ref"

# The browser's save in the desktop's runner: the continuing run again on it.
[ -f "$work/ref/browser_save.wgd" ] || { echo "FAIL: the browser test kept no downloaded save" >&2; exit 1; }
mkdir -p "$work/again/shots"
cp -r "$work/game" "$work/again/game"
cp "$work/ref/browser_save.wgd" "$work/again/game/gamedata/savedata.wgd"
shots=()
while IFS=: read -r frame _ ref _; do
  shots+=(--shot "$frame:$work/again/shots/$ref.png")
done < "$work/shots-$again_run"
"$native" --dir "$work/again/game" --input "$work/run-$again_run.txt" --seed 1 "${shots[@]}" > /dev/null
for shot in "$work"/again/shots/*.png; do
  cmp -s "$shot" "$work/ref/$(basename "$shot")" ||
    { echo "FAIL: with the browser's save the desktop drew another $(basename "$shot")" >&2; exit 1; }
done
echo "ok: the browser's save loads in the desktop's runner as its own does"
