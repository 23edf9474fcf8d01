#!/bin/sh
# The real game in a window on a virtual display, played by scripted clicks as a person
# would: "开始游戏" opens the stage list, a click on stage 1's card enters its battle, "确定"
# closes the mission panel, a click in the water fires (the purse drops from 400 to 399), a
# screenshot shows the battle, then the back key asks, "确定" leaves, and the run ends on the
# title screen.
#   window_battle.sh FISHING WITH_XVFB WORK_DIR [FLAG...]   exits with 77 without xvfb-run
set -u
game=$1
xvfb=$2
work=$3
shift 3
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work"
FISHING_LOG=debug FISHING_DATA_DIR="$work/profile" FISHING_NET_TIME=none sh "$xvfb" "$game" "$@" \
    --tap 392,173@0.5 --tap 510,240@1.1 --tap 512,116@2.6 --tap 600,400@3.2 \
    --screenshot "$work/battle.png" --at 3.5 --back-at 3.8 --tap 636,209@4.3 --seconds 5.2 \
    --dump-state "$work/state.json" --coin-log "$work/coins" >"$log" 2>&1
status=$?
[ "$status" -eq 77 ] && { cat "$log"; exit 77; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "running headless instead" "$log" && fail "no window was opened"
grep -q "^Runner: screenshot written to $work/battle.png$" "$log" || fail "no screenshot"
[ "$(wc -c <"$work/battle.png")" -gt 100000 ] || fail "the screenshot is nearly empty"
grep -qx 399 "$work/coins" || fail "no shot was paid for: $(tr '\n' ' ' <"$work/coins")"
grep -q '"screen": "title"' "$work/state.json" || fail "the battle was not left: $(cat "$work/state.json")"
echo "fishing: a window battle entered, fired, pictured ($work/battle.png) and left"
