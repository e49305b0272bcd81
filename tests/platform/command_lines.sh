#!/bin/bash
# The three programs' shared command-line convention, as a user meets it, in one table:
# --help and -h print the usage on standard output and exit 0; --version and -V print
# "PROGRAM VERSION" and exit 0; a bad argument, or none where one is needed, prints
# "PROGRAM: problem" and then the usage on standard error and exits 2. Nothing else goes to
# the other stream. (velkarune and velkarune-editor without arguments open their windows:
# no_display.sh covers them.)
# Usage: command_lines.sh VELKARUNE VELKARUNE_EDITOR VELKARUNE_REPLAY VERSION
set -u
declare -A path=([velkarune]=$1 [velkarune-editor]=$2 [velkarune-replay]=$3)
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# One row: PROGRAM, EXPECTED STATUS, the expected first line (a regular expression; for
# status 2 the first line of standard error), then the arguments.
check() {
  local program=$1 want=$2 first=$3
  shift 3
  timeout -k 2 10 "${path[$program]}" "$@" < /dev/null > out.txt 2> err.txt
  local status=$?
  local why=""
  if [ "$status" -ne "$want" ]; then
    why="exit status $status, expected $want"
  elif [ "$want" -eq 0 ]; then
    if ! head -n 1 out.txt | grep -Eqx -- "$first"; then
      why="standard output begins '$(head -n 1 out.txt)'"
    elif [ -s err.txt ]; then
      why="standard error is not empty: $(head -n 2 err.txt)"
    fi
  else
    if ! head -n 1 err.txt | grep -Eqx -- "$first"; then
      why="standard error begins '$(head -n 1 err.txt)'"
    elif ! sed -n 2p err.txt | grep -Eq -- "^Usage: $program( |$)"; then
      why="no usage after the message: '$(sed -n 2p err.txt)'"
    elif [ -s out.txt ]; then
      why="standard output is not empty: $(head -n 2 out.txt)"
    fi
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $program ${*:-(no arguments)}: $why"
    failures=$((failures + 1))
  else
    echo "ok:   $program ${*:-(no arguments)}"
  fi
}

for program in velkarune velkarune-editor velkarune-replay; do
  check "$program" 0 "Usage: $program( .*)?" --help
  check "$program" 0 "Usage: $program( .*)?" -h
  check "$program" 0 "$program $version" --version
  check "$program" 0 "$program $version" -V
  check "$program" 2 "$program: unknown option '--bogus'" --bogus
done
# The full help is the usage and more.
for program in velkarune velkarune-editor velkarune-replay; do
  "${path[$program]}" --help > help.txt 2> /dev/null
  "${path[$program]}" --bogus 2>&1 > /dev/null | tail -n +2 > usage.txt
  if [ "$(head -c "$(stat -c %s usage.txt)" help.txt)" != "$(cat usage.txt)" ] ||
     [ "$(stat -c %s help.txt)" -le "$(stat -c %s usage.txt)" ]; then
    echo "FAIL: $program: --help does not begin with the usage a bad argument prints, then more"
    failures=$((failures + 1))
  fi
done
check velkarune 2 "velkarune: unexpected argument 'stray'" stray
check velkarune 2 "velkarune: option '--world' needs a value" --world
check velkarune-editor 2 "velkarune-editor: --check takes one folder" --check
check velkarune-editor 2 "velkarune-editor: unexpected argument 'two'" one two
check velkarune-replay 2 "velkarune-replay: no --input FILE: the script to play is needed"
check velkarune-replay 2 "velkarune-replay: no --input FILE: the script to play is needed" --dir .
check velkarune-replay 2 "velkarune-replay: --seed needs a number 0\.\.2\^32-1" --input x --seed x

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo PASS
