# Checks shared by the replay scenarios. Each failure names what was expected.
fail() { echo "FAILED: $*" >&2; echo "--- trace (head) ---" >&2; head -40 "$TRACE" >&2; exit 1; }
# expect_line TEXT: the trace holds this exact line.
expect_line() { grep -qxF -- "$1" "$TRACE" || fail "no trace line: $1"; }
# expect_no_line TEXT
expect_no_line() { ! grep -qxF -- "$1" "$TRACE" || fail "unexpected trace line: $1"; }
# frame_of TEXT: number of the first frame whose section holds the line.
frame_of() {
  awk -v want="$1" '/^frame /{f=$2} $0==want{print f+0; exit}' "$TRACE"
}
# expect_file_equals FILE CONTENT
expect_file_equals() {
  [ -f "$1" ] || fail "missing file $1"
  [ "$(cat "$1")" = "$2" ] || fail "$1 holds '$(cat "$1")', expected '$2'"
}
expect_status() { [ "$STATUS" = "$1" ] || fail "exit status $STATUS, expected $1"; }
# expect_in_last_frame TEXT: the last frame of the trace drew this line.
expect_in_last_frame() {
  awk -v want="$1" '/^frame /{found=0} $0==want{found=1} END{exit !found}' "$TRACE" \
    || fail "the last frame does not hold: $1"
}
