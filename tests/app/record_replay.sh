#!/usr/bin/env bash
# Headless record and replay from the command line.
#   record_replay.sh FLOODBITE RESTART_SCRIPT
set -u
exe="$1"; script="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/floodbite-record.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "record_replay: $1"; cat "$work"/out* 2>/dev/null; exit 1; }

# NAME ARGS...: records a run, replays it, and wants the same frames and trace hash.
same() {
  local name="$1"; shift
  "$exe" "$@" --record "$work/$name.rec" > "$work/out-$name" 2>&1 || fail "$name: recording failed"
  "$exe" --replay "$work/$name.rec" --headless > "$work/out-$name-replay" 2>&1 || fail "$name: replay failed"
  local a b
  a="$(sed -n 's/^recorded .*: \(.*frames, trace .*\)$/\1/p' "$work/out-$name")"
  b="$(sed -n 's/^replay: \(.*frames, trace .*\)$/\1/p' "$work/out-$name-replay")"
  [ -n "$a" ] && [ "$a" = "$b" ] || fail "$name: recorded '$a', replayed '$b'"
  echo "record_replay: $name: $b"
}
same demo demo
same restart --headless --script "$script" --seed 4
grep -q "^restart$" "$work/restart.rec" || fail "the restart was not recorded"

"$exe" --headless --frames 5 --record "$work/no such folder/x.rec" > "$work/out" 2>&1
[ $? -eq 2 ] || fail "an unwritable recording was not refused with status 2"
"$exe" --replay "$work/demo.rec" --script "$script" > "$work/out" 2>&1
[ $? -eq 2 ] || fail "--replay with --script was not refused with status 2"
rm -f "$work"/out*
exit 0
