#!/usr/bin/env bash
# Plays the menu in a window on a copy of the content and edits the copy while it runs: a good
# edit shows without a restart, a broken one leaves the menu playing and shows the error.
#   reload_test.sh FLOODBITE SHOT_CHECK CONTENT_DIR SCREENSHOT_DIR
set -u
exe="$1"; check="$2"; source="$3"; shots="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-reload.XXXXXX")"
trap 'kill "${game:-}" 2>/dev/null; rm -rf "$work"' EXIT
cp -r "$source" "$work/content"
menu="$work/content/scenes/menu.json"
cat > "$work/watch.scn" <<SCN
wait 1 frames
click Canvas/ConsentPanel/Box/Accept
wait until scene 1 within 6s
tap F5
wait 2 frames
expect log "reloaded scenes/menu.json"
expect pref Privacy == 1
say "menu up"
wait until Menu/Canvas/MainPanel/Title:Text.text == "EDITED" within 20s
say "edit shown"
wait 2s
expect log "reload: scenes/menu.json"
expect text Menu/Canvas/MainPanel/Title == "EDITED"
expect active Menu/Canvas/MainPanel
shot $shots/reload_error.png
SCN

run=("$exe" --script "$work/watch.scn" --content "$work/content" --save-dir "$work/save" --seed 1 --log)
mkdir -p "$work/save"
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi
"${run[@]}" > "$work/out" 2>&1 &
game=$!

# waitfor TEXT: until the transcript shows TEXT (30 s at most).
waitfor() {
  for _ in $(seq 300); do grep -qF "$1" "$work/out" && return 0; sleep 0.1; done
  echo "FAIL: never saw '$1'"; cat "$work/out"; exit 1
}
waitfor "menu up"
sed -i 's/"text": "FLOODBITE"/"text": "EDITED"/' "$menu"
waitfor "edit shown"
sed -i 's/"type": "Text"/"type": "Txet"/' "$menu"
wait "$game"; status=$?
game=
if [ "$status" -ne 0 ]; then echo "FAIL: the run exited $status"; cat "$work/out"; exit 1; fi
"$check" "$shots/reload_error.png"
