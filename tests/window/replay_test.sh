#!/usr/bin/env bash
# Records a window session under Xvfb (a scenario script, plus real X key presses and pointer
# moves arriving while it plays, at the window's own uneven frame times), replays the recording
# headless, and wants the same trace hash; then a recording whose input was altered must be
# reported as not matching, and a mangled one refused as a bad file. The window session also leaves
# the player's settings beside its save.
#   replay_test.sh FLOODBITE SCRIPT
set -u
exe="$1"; script="$2"
if [ -z "${REPLAY_TEST_UNDER_XVFB:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "replay_test: xvfb-run is missing (scripts/setup)"; exit 1; }
  REPLAY_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-replay.XXXXXX")"
trap 'kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/window" "$work/headless" "$work/altered"
"$exe" --script "$script" --record "$work/session.rec" --save-dir "$work/window" --seed 7 \
  > "$work/recorded" 2>&1 &
game=$!
# Real events while the script plays; the game may quit before they are all sent.
if command -v xdotool > /dev/null; then
  for i in $(seq 30); do
    kill -0 "$game" 2>/dev/null || break
    xdotool mousemove $((300 + i * 20)) $((200 + i * 5)) keydown Left sleep 0.05 keyup Left \
      2>/dev/null || true
    sleep 0.05
  done
fi
wait "$game"; status=$?
if [ "$status" -ne 0 ]; then
  echo "replay_test: the window session ended with status $status:"; cat "$work/recorded"; exit 1
fi
# The player's settings were kept beside the save at quit.
grep -q '"width": 1280' "$work/window/settings.json" 2>/dev/null &&
  grep -q '"volume": 0.8' "$work/window/settings.json" ||
  { echo "replay_test: settings.json lacks the window's size or the volume set"; exit 1; }
recorded="$(sed -n 's/^recorded .*: \([0-9]*\) frames, trace \([0-9a-f]*\)$/\1 \2/p' "$work/recorded")"
"$exe" --headless --replay "$work/session.rec" --save-dir "$work/headless" > "$work/replayed" 2>&1
status=$?
replayed="$(sed -n 's/^replay: \([0-9]*\) frames, trace \([0-9a-f]*\)$/\1 \2/p' "$work/replayed")"
if [ "$status" -ne 0 ] || [ -z "$recorded" ] || [ "$recorded" != "$replayed" ]; then
  echo "replay_test: recorded '$recorded', replayed '$replayed' (status $status):"
  cat "$work/recorded" "$work/replayed"; exit 1
fi
grep -q "^+ " "$work/session.rec" || { echo "replay_test: no window input was recorded"; exit 1; }

# The first Escape press becomes a Space press: the quit dialog never opens.
sed '0,/^k Escape 1$/s//k Space 1/' "$work/session.rec" > "$work/altered.rec"
"$exe" --headless --replay "$work/altered.rec" --save-dir "$work/altered" > "$work/out" 2>&1
altered=$?
grep -q "does not match its recording" "$work/out" || altered=99
head -c 200 "$work/session.rec" > "$work/cut.rec"
"$exe" --headless --replay "$work/cut.rec" > "$work/out" 2>&1
cut=$?
keys=$(grep -c "^+ k" "$work/session.rec")
echo "replay_test: $replayed, $keys window key events; altered input: status $altered, cut file: status $cut"
[ "$altered" -eq 1 ] && [ "$cut" -eq 2 ]
