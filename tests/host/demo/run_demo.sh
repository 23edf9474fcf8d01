#!/bin/sh
# Runs reef_demo with a scripted tap on its button and the back key, and checks its log.
#   run_demo.sh headless DEMO             simulated time, no display needed
#   run_demo.sh window DEMO WITH_XVFB [FLAG...]
#                                         a real window on a virtual display, with the extra
#                                         flags; exits with 77 (skipped) without xvfb-run
# The tap aims at the button's centre, which the demo logs as "demo: button at X,Y".
set -u
mode=$1
demo=$2
program=reef_demo
. "$(dirname "$0")/../script-support.sh"
has_line() { grep -qx "$1" "$log"; }

"$demo" --headless --frames 1 >"$log" 2>&1 || fail "the demo did not start"
at=$(sed -n 's/^demo: button at \([0-9]*,[0-9]*\)$/\1/p' "$log")
[ -n "$at" ] || fail "no 'demo: button at X,Y' line"

case $mode in
headless)
    "$demo" --headless --seconds 5 --tap "$at@1.0" --back-at 2.0 >"$log" 2>&1
    status=$?
    ;;
window)
    xvfb=$3
    shift 3
    sh "$xvfb" "$demo" "$@" --seconds 5 --tap "$at@1.0" --back-at 2.0 >"$log" 2>&1
    status=$?
    if [ "$status" -eq 77 ]; then
        cat "$log"
        exit 77
    fi
    has_line "demo: window 1024x576" || fail "no window was opened"
    has_line "Runner: no window could be opened; running headless instead" &&
        fail "the run fell back to headless"
    ;;
*)
    fail "unknown mode '$mode'"
    ;;
esac

[ "$status" -eq 0 ] || fail "exit status $status"
presses=$(grep -cx "demo: button pressed" "$log")
[ "$presses" -eq 1 ] || fail "the button was pressed $presses times, not once"
has_line "demo: back key, quitting" || fail "the back key did not quit"
stopped=$(sed -n 's/^demo: stopped after \([0-9.]*\) s$/\1/p' "$log")
[ -n "$stopped" ] || fail "no 'demo: stopped after S s' line"
# The back key comes at 2 s; a run that reached its 5 s limit did not quit by it.
awk -v s="$stopped" 'BEGIN { exit !(s >= 2.0 && s < 4.5) }' ||
    fail "stopped after $stopped s, not soon after the back key at 2 s"
echo "reef_demo ($mode): button pressed once, back key quit after $stopped s"
