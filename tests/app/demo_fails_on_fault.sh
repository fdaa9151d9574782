#!/usr/bin/env bash
# The demo passes only when the game logged no fault: a session that reaches its end but makes the
# game log an error must fail, naming the fault.
set -u
exe="$1"; content="$2"
dir="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-demo-fault.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
cp -r "$content" "$dir/content"
cat > "$dir/content/demo/demo.scn" <<'SCN'
wait until scene 1 within 6s
say "A level button out of range: the game logs the fault and plays on."
call levelUnlockSystem.SetChallengeLevel 99
wait 2 frames
SCN
"$exe" --content "$dir/content" demo >"$dir/out" 2>"$dir/err"; rc=$?
cat "$dir/out" "$dir/err"
[ "$rc" -eq 1 ] || { echo "exit status $rc, expected 1"; exit 1; }
grep -q "fault at frame" "$dir/err" || { echo "the fault is not named"; exit 1; }
grep -q "demo stopped early" "$dir/out" || { echo "reported as finished"; exit 1; }
