#!/bin/sh
# Recordings made by the game on one processor replay on another to the same state: each
# RECORDINGS_DIR/<name>.rec is replayed on a fresh profile by GAME (run through EMULATOR...,
# qemu-aarch64 say, when given) and its dump must equal RECORDINGS_DIR/<name>.json.
#   cross_arch_replay.sh RECORDINGS_DIR ASSETS WORK_DIR GAME [EMULATOR...]
# tests/fixtures/replays holds the x86-64 recordings, tests/fixtures/replays/arm64 those made
# on arm64 (under qemu); scripts/cross-check runs both directions.
set -u
recordings=$1
# Absolute, as the log lines then name it (a relative one is taken against the working folder).
assets=$(cd "$2" && pwd) || exit 1
work=$3
shift 3
program="the game"
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work"
count=0
for recording in "$recordings"/*.rec; do
    name=$(basename "$recording" .rec)
    mkdir -p "$work/$name"
    FISHING_ASSETS="$assets" FISHING_DATA_DIR="$work/$name" FISHING_NET_TIME= "$@" --headless \
        --replay "$recording" --dump-state "$work/$name.json" >>"$log" 2>&1 ||
        fail "the replay of $name.rec failed"
    cmp -s "$recordings/$name.json" "$work/$name.json" || {
        diff "$recordings/$name.json" "$work/$name.json" >>"$log"
        fail "the replay of $name.rec ended in another state on this processor"
    }
    count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no recordings in $recordings"
echo "replay: all $count recordings of $(basename "$recordings") end in their recorded states"
