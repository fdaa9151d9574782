#!/bin/sh
# floodbite balance on the first loop level of the first mission type, one seed.
bin=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
"$bin" balance --seeds 1 --jobs 2 --only loop:0:1 --out "$d/out" >"$d/table" 2>"$d/err"
s=$?
cat "$d/table"
if [ $s -ne 0 ] && [ $s -ne 1 ]; then echo "exit status $s"; cat "$d/err"; exit 1; fi
for p in idle random autopilot; do
  grep -q " $p  *1 " "$d/table" || { echo "no row for $p"; exit 1; }
done
grep -q "not reached" "$d/table" && { echo "a run did not reach the level"; cat "$d/err"; exit 1; }
grep -q "<svg" "$d/out/balance.svg" || { echo "no plot"; exit 1; }
[ "$(wc -l <"$d/out/runs.csv")" -eq 4 ] || { echo "runs.csv should hold 3 runs"; exit 1; }
grep -q "3/3 runs" "$d/err" || { echo "no progress shown"; exit 1; }
# Nothing matches, and no seeds: refused as bad arguments.
"$bin" balance --only nothing --out "$d/x" >/dev/null 2>&1; [ $? -eq 2 ] || { echo "--only nothing"; exit 1; }
"$bin" balance --seeds 0 >/dev/null 2>&1; [ $? -eq 2 ] || { echo "--seeds 0"; exit 1; }
echo ok
