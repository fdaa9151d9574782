#!/usr/bin/env bash
# The command line as a user types it: each case is an exit status, a text the output must hold,
# and the arguments. Runs with a home folder of its own, so the player's saves cannot be touched.
#   command_line.sh FLOODBITE CONTENT_DIR
set -u
exe="$1"; content="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-cli.XXXXXX")"
trap 'kill "${game:-}" 2>/dev/null; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$work/saves" "$work/scripts"
failures=0

# expect STATUS TEXT ARGS...: runs floodbite and checks status and output. Two minutes at most: the
# demo plays a whole session, which takes a while under the sanitizers.
expect() {
  local want="$1" text="$2"; shift 2
  local out status
  out="$(timeout 120 "$exe" "$@" 2>&1)"; status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<< "$out"; then
    echo "FAIL: floodbite $* -> status $status (want $want), output:"
    sed 's/^/    /' <<< "$out" | head -8
    echo "    (wanted: $text)"
    failures=$((failures + 1))
  fi
}
script() { printf "$2" > "$work/scripts/$1"; echo "$work/scripts/$1"; }
fresh() { rm -rf "$work/saves/$1"; mkdir -p "$work/saves/$1"; echo "$work/saves/$1"; }

# Numbers from the command line are finite, in range and never wrapped.
expect 2 "--fps" --headless --fps nan
expect 2 "--seconds" --headless --seconds nan
expect 2 "--seconds" --headless --seconds inf
expect 2 "--seconds" --headless --seconds -1
expect 2 "--seed" --headless --seed -1
expect 2 "--seed" --headless --seed 18446744073709551616
expect 2 "--frames" --headless --frames 99999999999999999999
expect 2 "--frames" --headless --frames 2.5
expect 2 "not a number: 0x10" --headless --fps 0x10
expect 2 "not a number: 1e1x" --headless --seconds 1e1x

# An empty file name is no file.
for option in --script --replay --record --scene --screenshot; do
  expect 2 "$option needs a file" --headless --frames 1 "$option" ""
done
expect 0 "ran 3 frames" --headless --frames 3 --seed 18446744073709551615

# Scripts are checked whole before the first frame (the bad line waits behind a long wait).
expect 2 "no key named 'Spcae'" --headless --script "$(script key.scn 'wait 100000s\npress Spcae\n')"
expect 2 "no axis named" --headless --script "$(script axis.scn 'wait 100000s\naxis Horizontl 1\n')"
expect 2 "a number of seconds" --headless --script "$(script inf.scn 'wait infs\n')"
expect 2 "a number of seconds" --headless --script "$(script nan.scn 'wait until scene 2 within nans\n')"
expect 2 "a number of seconds" --headless --script "$(script neg.scn 'wait -1s\n')"
expect 2 "X Y Z must be numbers" --headless --script "$(script pos.scn 'expect position Persistent near nan 0 0\n')"
expect 2 "byte-order mark" --headless --script "$(script bom.scn '\xef\xbb\xbfwait 1 frames\n')"
expect 2 "binary content" --headless --script "$(script bin.scn 'wait 1 frames\n\x01\x02\n')"
expect 2 "unknown command 'fly'" --headless --script "$(script fly.scn 'wait 100000s\nfly away\n')"
expect 2 "needs a window run" --headless --script "$(script shot.scn 'shot a.png\n')"
expect 2 "it is a folder" --headless --script "$work/scripts"
# Only a file (or a pipe) is read as a script, within its size cap; an unreadable one is refused,
# never played as an empty script.
expect 2 "not a regular file" --headless --script /dev/zero
expect 2 "cannot read script /proc/self/mem" --headless --script /proc/self/mem
expect 0 "" --headless --script <(printf 'wait 2 frames\n')

# Runs that end before their script is done fail and name the first command not run.
long="$(script long.scn 'wait 1 frames\nexpect scene 0\nwait 5s\nexpect scene 1\n')"
expect 1 "long.scn:3: wait 5s: the run ended after 30 frames (--frames)" --headless --script "$long" --frames 30
expect 1 "(--seconds)" --headless --script "$long" --seconds 1
expect 1 "quit.scn:4: wait 1 frames: the script quit before this line ran" \
  --headless --script "$(script quit.scn 'wait 1 frames\nquit\nexpect scene 0\nwait 1 frames\n')"
expect 1 "demo stopped early" demo --seconds 1
# Expectations after the game quits look at the state at the quit.
quitting='wait until scene 1 within 10s\ntap Escape\nwait 1 frames\nclick Persistent/QuitCanvas/QuitPanel/Box/Confirm\nwait 1 frames\n'
expect 1 "expect scene 12345: scene is 1" --headless --script "$(script q1.scn "${quitting}expect scene 12345\n")"
expect 1 "say after: the game quit before this line ran" --headless --script "$(script q2.scn "${quitting}expect scene 1\nsay after\n")"
expect 0 "" --headless --script "$(script q3.scn "${quitting}expect scene 1\n")"

# Screenshots that cannot be taken are errors.
expect 2 "needs a window run" --headless --screenshot "$work/x.png"

# Without a display the plain command plays the headless demo instead of an invisible window.
expect 0 "demo finished"

# Options go before or after the subcommand; a demo never plays on someone's progress.
used="$(fresh used)"; echo '{"Privacy": 1}' > "$used/prefs.json"
expect 0 "plays on a fresh folder" demo --save-dir "$used" --seed 3
grep -q '"Privacy": 1' "$used/prefs.json" && [ "$(ls "$used" | grep -c corrupt)" -eq 0 ] ||
  { echo "FAIL: the demo changed a used save folder"; failures=$((failures + 1)); }
expect 0 "demo finished" demo --seed 3 --save-dir "$(fresh empty)"

# --scene is a path as the shell gives it, inside the content folder.
expect 0 "ran 1 frames" --headless --frames 1 --scene "$content/scenes/menu.json"
expect 0 "ran 1 frames" --headless --frames 1 --scene scenes/menu.json
expect 2 "not inside the content folder" --headless --frames 1 --scene /etc/hostname
expect 2 "tried $PWD/nowhere.json" --headless --frames 1 --scene nowhere.json

# The real save folder is safe: scripts and headless runs use a temporary one and say so.
expect 2 "needs a folder" --headless --frames 1 --save-dir ""
expect 0 "temporary folder" --headless --script "$(script pref.scn 'set pref Privacy 1\nwait 2 frames\n')"
[ ! -e "$XDG_DATA_HOME/floodbite" ] ||
  { echo "FAIL: a scripted run wrote to the player's save folder"; failures=$((failures + 1)); }

# Save failures are visible, and corrupt saves are reported with where they went.
echo "in the way" > "$work/blocker"
expect 1 "progress could not be saved" --headless --save-dir "$work/blocker/saves" \
  --script "$(script save.scn 'set pref Privacy 1\nwait 2 frames\n')"
failed="$(timeout 10 "$exe" --headless --save-dir "$work/blocker/saves" \
  --script "$(script save30.scn 'set pref Privacy 1\nwait 30 frames\n')" 2>&1 | grep -c "save failed")"
[ "$failed" -eq 1 ] || { echo "FAIL: a failing save warned $failed times"; failures=$((failures + 1)); }
corrupt="$(fresh corrupt)"; echo "garbage" > "$corrupt/prefs.json"
expect 0 "moved aside to" --headless --frames 1 --save-dir "$corrupt"
echo "garbage" > "$corrupt/prefs.json"
expect 0 "[frame 0] WARNING prefs:" --headless --frames 1 --save-dir "$corrupt" --log
stale="$(fresh stale)"; echo "{}" > "$stale/prefs.json.tmp-999999"
expect 0 "" --headless --frames 1 --save-dir "$stale"
[ ! -e "$stale/prefs.json.tmp-999999" ] ||
  { echo "FAIL: a dead writer's temporary file was kept"; failures=$((failures + 1)); }

# The save tool: read-only show, known keys only, and never behind a running game's back.
shown="$(fresh shown)"; echo "garbage" > "$shown/prefs.json"
expect 2 "left where it is" save show --save-dir "$shown"
grep -q garbage "$shown/prefs.json" || { echo "FAIL: save show moved the file"; failures=$((failures + 1)); }
expect 2 "corrupt or unreadable: nothing read" save show --save-dir "$shown"
fifo="$(fresh fifo)"; mkfifo "$fifo/prefs.json"
expect 2 "not a regular file" save show --save-dir "$fifo"
folder="$(fresh folder)"; mkdir "$folder/prefs.json"
expect 2 "not a regular file" save show --save-dir "$folder"
keys="$(fresh keys)"
expect 2 "did you mean Privacy?" save set privacy 1 --save-dir "$keys"
expect 0 "Privacy = 1" save set Privacy 1 --save-dir "$keys"
expect 0 "privacy = 1" save --save-dir "$keys" set privacy 1 --raw
expect 0 "Privacy" keys
expect 0 "Privacy is a plain key" key Privacy
[ "$("$exe" key Privacy 2>/dev/null)" = Privacy ] || { echo "FAIL: key Privacy"; failures=$((failures + 1)); }
[ "$("$exe" key Level3 2>/dev/null)" = -1373729343 ] || { echo "FAIL: key Level3"; failures=$((failures + 1)); }
held="$(fresh held)"
"$exe" --headless --seconds 10000000 --save-dir "$held" > /dev/null 2>&1 &
game=$!
for _ in $(seq 50); do [ -e "$held/prefs.json.lock" ] && break; sleep 0.1; done
sleep 0.2
expect 2 "a running game holds" save set Privacy 1 --save-dir "$held"
expect 2 "a running game holds" save reset --save-dir "$held"
# A second game on a held folder is refused, in every kind of run, before it plays.
expect 2 "another game is using the save folder" --headless --frames 1 --save-dir "$held"
expect 2 "another game is using the save folder" --headless --save-dir "$held" \
  --script "$(script held.scn 'wait 2 frames\n')"
expect 2 "another game is using the save folder" demo --save-dir "$held"
kill "$game"; wait "$game" 2>/dev/null; game=
expect 0 "ran 1 frames" --headless --frames 1 --save-dir "$held"

# A script's restart keeps the folder: the game that starts again is the same game.
expect 0 "" --headless --save-dir "$(fresh restart)" \
  --script "$(script restart.scn 'wait 2 frames\nrestart\nwait 2 frames\n')"

# A bad TMPDIR is a clear error wherever a temporary save folder is needed.
for tmp in "$work/no-such-folder" "$work/blocker"; do
  TMPDIR="$tmp" expect 2 "cannot make a temporary save folder in TMPDIR=$tmp" --headless --frames 1
  TMPDIR="$tmp" expect 2 "cannot make a temporary save folder" demo
done

# A recording goes nowhere near the run's inputs, and lands only when the run is done.
rec="$(script rec.scn 'wait 2 frames\n')"
cp "$rec" "$work/rec.kept"
expect 2 "is the script being played" --headless --script "$rec" --record "$rec"
cmp -s "$rec" "$work/rec.kept" || { echo "FAIL: --record replaced its script"; failures=$((failures + 1)); }
recsave="$(fresh recsave)"
expect 2 "is the saved progress" --headless --frames 1 --save-dir "$recsave" --record "$recsave/prefs.json"
expect 2 "inside the content folder" --headless --frames 1 --record "$content/x.rec"
echo "older" > "$work/old.rec"
expect 2 "unknown command" --headless --script "$(script bad.scn 'wait 1 frames\nfly\n')" \
  --record "$work/old.rec"
grep -qx older "$work/old.rec" && [ -z "$(ls "$work" | grep 'old.rec.tmp')" ] ||
  { echo "FAIL: a refused run touched its recording target"; failures=$((failures + 1)); }

# A replay leaves the progress of its --save-dir alone.
expect 0 "recorded" --headless --seed 2 --record "$work/r.rec" \
  --script "$(script r.scn 'set pref Privacy 1\nwait 5 frames\n')"
kept="$(fresh kept)"; echo '{"Privacy": 0, "cash": 99999}' > "$kept/prefs.json"
cp "$kept/prefs.json" "$work/kept.json"
expect 0 "its progress is left alone" --headless --replay "$work/r.rec" --save-dir "$kept"
cmp -s "$kept/prefs.json" "$work/kept.json" ||
  { echo "FAIL: a replay changed the progress of its --save-dir"; failures=$((failures + 1)); }

# The temporary save folder goes when the run is ended by a signal, too.
for sig in INT TERM HUP; do
  # A background job of a script starts with SIGINT ignored; a player's terminal gives the default.
  env --default-signal=INT "$exe" --headless --seconds 10000000 > /dev/null 2> "$work/sig.err" &
  game=$!
  tmpfolder=
  for _ in $(seq 100); do
    tmpfolder="$(sed -n 's/.*temporary folder, \(.*\), removed at exit.*/\1/p' "$work/sig.err")"
    [ -n "$tmpfolder" ] && [ -d "$tmpfolder" ] && break; sleep 0.1
  done
  sleep 0.3
  kill -s "$sig" "$game"; wait "$game" 2>/dev/null; game=
  [ -n "$tmpfolder" ] && [ ! -e "$tmpfolder" ] ||
    { echo "FAIL: SIG$sig left the temporary folder '$tmpfolder'"; failures=$((failures + 1)); }
done

# The save tool takes a --raw key only as the exact bytes it is saved under.
expect 2 "not valid UTF-8" save set $'bad\xffkey' 1 --raw --save-dir "$(fresh rawkey)"

[ "$failures" -eq 0 ] && echo "command line: every case as expected"
exit $((failures > 0))
