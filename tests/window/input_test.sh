#!/usr/bin/env bash
# Plays the window under Xvfb with real X events, as a player's mouse and keyboard send them:
# accepts the consent with a click, then taps Escape in the menu five times (each a press and
# release between two frames) and must see the quit dialog every time, cancels it, and at last
# confirms. real_input.scn watches the game and says when it is ready for the next event.
#   input_test.sh FLOODBITE SCRIPT
set -u
exe="$1"; script="$2"
if [ -z "${INPUT_TEST_UNDER_XVFB:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "input_test: xvfb-run is missing (scripts/setup)"; exit 1; }
  command -v xdotool > /dev/null || { echo "input_test: xdotool is missing (scripts/setup)"; exit 1; }
  INPUT_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-input.XXXXXX")"
trap 'kill "$game" 2>/dev/null; rm -rf "$work"' EXIT
"$exe" --script "$script" --save-dir "$work" --seed 1 > "$work/out" 2>&1 &
game=$!

# Waits for a transcript line; fails when the game ends or 40 s pass first.
await() {
  for _ in $(seq 400); do
    grep -qF "$1" "$work/out" && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  echo "input_test: never saw \"$1\"; the game said:"; cat "$work/out"; exit 1
}
# The window fills the 1280x720 screen; interface units are window pixels, y down from the top.
click() { xdotool mousemove "$1" "$2" click 1; }

await "ready: consent"
click 470 490  # Accept
for i in 1 2 3 4; do
  await "ready: menu $i"
  xdotool key Escape
  await "dialog $i"
  click 800 390  # Cancel
done
await "ready: menu 5"
xdotool key Escape
await "ready: confirm"
click 480 390  # Confirm
wait "$game"; status=$?
if [ "$status" -ne 0 ]; then
  echo "input_test: the game ended with status $status:"; cat "$work/out"; exit 1
fi
echo "input_test: consent clicked, five quick Escape taps seen, quit confirmed"
