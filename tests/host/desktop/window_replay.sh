#!/bin/sh
# A run in a window on a virtual display, played by the automatic player and recorded
# (its touches travel as real window events), replays headless on a fresh profile to the
# same state.
#   window_replay.sh FISHING WITH_XVFB WORK_DIR [FLAG...]   exits with 77 without xvfb-run
set -u
game=$1
xvfb=$2
work=$3
shift 3
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work"
FISHING_LOG=debug FISHING_DATA_DIR="$work/window" FISHING_NET_TIME= sh "$xvfb" "$game" "$@" --bot --seed 5 \
    --seconds 4 --record "$work/run.rec" --dump-state "$work/window.json" >"$log" 2>&1
status=$?
[ "$status" -eq 77 ] && { cat "$log"; exit 77; }
[ "$status" -eq 0 ] || fail "the window run's exit status $status"
grep -q "running headless instead" "$log" && fail "no window was opened"
grep -q " press " "$work/run.rec" || fail "the window run recorded no touch"
FISHING_LOG=debug FISHING_DATA_DIR="$work/replay" FISHING_NET_TIME= "$game" --headless --replay "$work/run.rec" \
    --dump-state "$work/replay.json" >"$log" 2>&1 || fail "the replay failed"
cmp -s "$work/window.json" "$work/replay.json" ||
    fail "the replay ended elsewhere: $(cat "$work/window.json" "$work/replay.json")"
echo "fishing: a recorded window run replays headless to the same state"
