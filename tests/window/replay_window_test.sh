#!/usr/bin/env bash
# Records a scripted session headless (with the scripted advertising a headless run uses) and plays
# the recording back in a window under Xvfb: the window must reach the recorded trace hash, and
# take a picture of one of its frames.
#   replay_window_test.sh FLOODBITE SCRIPT
set -u
exe="$1"; script="$2"
if [ -z "${REPLAY_TEST_UNDER_XVFB:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "replay_window_test: xvfb-run is missing (scripts/setup)"; exit 1; }
  REPLAY_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-replay.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/headless" "$work/window"
"$exe" --headless --seed 5 --script "$script" --record "$work/session.rec" \
  --save-dir "$work/headless" > "$work/recorded" 2>&1 ||
  { echo "replay_window_test: the headless session failed:"; cat "$work/recorded"; exit 1; }
recorded="$(sed -n 's/^recorded .*: \([0-9]*\) frames, trace \([0-9a-f]*\)$/\1 \2/p' "$work/recorded")"
"$exe" --replay "$work/session.rec" --save-dir "$work/window" > "$work/replayed" 2>&1
status=$?
replayed="$(sed -n 's/^replay: \([0-9]*\) frames, trace \([0-9a-f]*\)$/\1 \2/p' "$work/replayed")"
if [ "$status" -ne 0 ] || [ -z "$recorded" ] || [ "$recorded" != "$replayed" ] ||
   ! grep -q "^replay matches its recording$" "$work/replayed"; then
  echo "replay_window_test: recorded '$recorded', replayed in the window '$replayed' (status $status):"
  cat "$work/recorded" "$work/replayed"; exit 1
fi
# A picture of a frame of the replay, in the level past the game's first start.
"$exe" --replay "$work/session.rec" --screenshot "$work/shot.png" --frames 500 \
  --save-dir "$work/shot" > "$work/out" 2>&1 && [ -s "$work/shot.png" ] ||
  { echo "replay_window_test: no screenshot of the replay:"; cat "$work/out"; exit 1; }
echo "replay_window_test: $replayed in the window, as recorded headless"
