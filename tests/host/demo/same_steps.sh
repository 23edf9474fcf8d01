#!/bin/sh
# A scripted run of reef_demo in a window (on a virtual display) and the same run headless,
# fed the same tap and the same steps, must end in the same state: both print the same scene
# digest. A run without the tap must end differently, so the digest does see the tap.
#   same_steps.sh DEMO WITH_XVFB [FLAG...]     exits with 77 (skipped) without xvfb-run
set -u
demo=$1
xvfb=$2
shift 2
program=reef_demo
. "$(dirname "$0")/../script-support.sh"
digest() { sed -n 's/^Runner: digest \([0-9a-f]*\) after 150 steps$/\1/p' "$log"; }

"$demo" --headless --frames 1 >"$log" 2>&1 || fail "the demo did not start"
at=$(sed -n 's/^demo: button at \([0-9]*,[0-9]*\)$/\1/p' "$log")
[ -n "$at" ] || fail "no 'demo: button at X,Y' line"
script="--frames 150 --tap $at@1.0 --digest"

"$demo" --headless $script >"$log" 2>&1 || fail "the headless run failed"
headless=$(digest)
[ -n "$headless" ] || fail "the headless run printed no digest after 150 steps"
grep -qx "demo: button pressed" "$log" || fail "the headless tap missed the button"

"$demo" --headless --frames 150 --digest >"$log" 2>&1 || fail "the untouched run failed"
[ "$(digest)" != "$headless" ] || fail "the digest does not see the tap"

sh "$xvfb" "$demo" "$@" $script >"$log" 2>&1
status=$?
if [ "$status" -eq 77 ]; then
    cat "$log"
    exit 77
fi
[ "$status" -eq 0 ] || fail "the window run exited with $status"
grep -qx "Runner: no window could be opened; running headless instead" "$log" &&
    fail "the window run fell back to headless"
window=$(digest)
[ "$window" = "$headless" ] || fail "window digest '$window', headless '$headless'"
echo "reef_demo: the window and headless runs end in the same state ($window)"
