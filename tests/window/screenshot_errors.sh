#!/usr/bin/env bash
# Screenshots that were not taken are failures, never a quiet success: a script that ends first,
# an unwritable path, a name that is not a PNG, and `shot` lines that cannot be saved.
#   screenshot_errors.sh FLOODBITE
set -u
exe="$1"
if [ -z "${SHOT_TEST_UNDER_XVFB:-}" ]; then
  command -v xvfb-run > /dev/null || { echo "screenshot_errors: xvfb-run is missing (scripts/setup)"; exit 1; }
  SHOT_TEST_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-shots.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
expect() {
  local want="$1" text="$2"; shift 2
  local out status
  out="$(timeout 60 "$exe" --save-dir "$work/save" --seed 1 "$@" 2>&1)"; status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<< "$out"; then
    echo "FAIL: floodbite $* -> status $status (want $want, \"$text\"):"; sed 's/^/    /' <<< "$out"
    failures=$((failures + 1))
  fi
}
printf 'wait 2 frames\nquit\n' > "$work/quits.scn"
printf 'wait 2 frames\nshot %s\nwait 1 frames\n' "$work/no/such/folder/a.png" > "$work/badshot.scn"
printf 'wait 2 frames\nshot %s\ntap Escape\nwait 2 frames\n' "$work/a.png" > "$work/shot.scn"

expect 2 "no screenshot" --screenshot "$work/early.png" --frames 30 --script "$work/quits.scn"
expect 2 "screenshot failed" --screenshot "$work/no/such/folder/x.png" --frames 3
expect 2 "PNG files" --screenshot "$work/x.bmp" --frames 3
expect 2 "PNG files" --script <(printf 'shot a.jpg\n')
expect 2 "screenshot failed" --script "$work/badshot.scn"
expect 0 "" --script "$work/shot.scn"
[ -s "$work/a.png" ] || { echo "FAIL: shot FILE wrote nothing"; failures=$((failures + 1)); }
# The sound stack's own complaints stay off the terminal.
if timeout 60 "$exe" --save-dir "$work/save" --frames 3 2>&1 | grep -q "ALSA lib"; then
  echo "FAIL: sound library noise reached the terminal"; failures=$((failures + 1))
fi
expect 1 "(--seconds)" --seconds 0.5 --script <(printf 'wait 10s\n')

[ "$failures" -eq 0 ] && echo "screenshot_errors: every case as expected"
exit $((failures > 0))
