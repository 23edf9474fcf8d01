#!/bin/sh
# The battle in a phone-shaped window (2340x1080, a design height of about 472 points): a
# click on the exit button's spot, top right, opens the leave question; the skill column
# below it does not catch the click (it once covered the button and started freeze).
#   window_phone_exit.sh FISHING WITH_XVFB WORK_DIR [FLAG...]   exits with 77 without xvfb-run
set -u
game=$1
xvfb=$2
work=$3
shift 3
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work"
# The exit button stands 44 points from the right and 40 from the top of the 1024-wide design.
height=$(awk 'BEGIN { printf "%.1f", 1024 * 1080 / 2340 }')
exit_spot="980,$(awk -v h="$height" 'BEGIN { printf "%.1f", h - 40 }')"
FISHING_LOG=debug FISHING_DATA_DIR="$work/profile" FISHING_NET_TIME=none sh "$xvfb" "$game" "$@" \
    --size 2340x1080 --stage 1 --tap "$exit_spot@5" --seconds 5.5 >"$log" 2>&1
status=$?
[ "$status" -eq 77 ] && { cat "$log"; exit 77; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "running headless instead" "$log" && fail "no window was opened"
grep -q "larger than the usable screen" "$log" && fail "the screen shrank the 2340x1080 window"
grep -q "SkillBar: skill" "$log" && fail "the click at $exit_spot started a skill"
grep -q "GameLayer: the leave question is open" "$log" || fail "the click at $exit_spot asked nothing"
echo "fishing: a click on the exit button of a 2340x1080 window asks whether to leave"
