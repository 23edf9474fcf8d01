#!/bin/sh
# A run recorded by one build of the game replays to the same state on another (the default
# build against the clang one, say): the automatic player plays two simulated minutes on the
# first, the second replays its recording on a fresh profile, and both dumps must match.
#   cross_replay.sh RECORDING_GAME REPLAYING_GAME ASSETS WORK_DIR
set -u
first=$1
second=$2
assets=$3
work=$4
program="the two builds"
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
FISHING_ASSETS="$assets" FISHING_LOG=debug FISHING_DATA_DIR="$work/a" FISHING_NET_TIME= "$first" --headless --bot \
    --seed 99 --seconds 120 --record "$work/run.rec" --dump-state "$work/a.json" >"$log" 2>&1 ||
    fail "the recording run failed"
FISHING_ASSETS="$assets" FISHING_LOG=debug FISHING_DATA_DIR="$work/b" FISHING_NET_TIME= "$second" --headless \
    --replay "$work/run.rec" --dump-state "$work/b.json" >>"$log" 2>&1 || fail "the replay failed"
cmp -s "$work/a.json" "$work/b.json" || {
    diff "$work/a.json" "$work/b.json" >>"$log"
    fail "the replay ended in another state"
}
echo "replay: the same state after $(grep -o '"frames": [0-9]*' "$work/a.json") on both builds"
