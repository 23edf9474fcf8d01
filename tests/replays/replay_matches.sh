#!/bin/sh
# A kept recording replays, on a fresh profile, to the state it was recorded with: the
# recordings were made before the battle's code was re-cut, so a refactor that changes
# what the game does shows here.
#   replay_matches.sh GAME RECORDING EXPECTED_DUMP WORK_DIR
set -u
game=$1
recording=$2
expected=$3
work=$4
program="the game"
. "$(dirname "$0")/../host/script-support.sh"
rm -rf "$work"
mkdir -p "$work/profile"
FISHING_DATA_DIR="$work/profile" FISHING_NET_TIME= "$game" --headless --replay "$recording" \
    --dump-state "$work/state.json" >"$log" 2>&1 || fail "the replay failed"
cmp -s "$expected" "$work/state.json" || {
    diff "$expected" "$work/state.json" >>"$log"
    fail "the replay of $(basename "$recording") ended in another state"
}
echo "replay: $(basename "$recording") ends in the recorded state ($(grep -o '"digest": "[0-9a-f]*"' "$expected"))"
