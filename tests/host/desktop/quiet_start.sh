#!/bin/sh
# The game in a window on a virtual display, started as a newcomer's shell would start it
# (no XDG_RUNTIME_DIR), prints none of the lines the libraries under SDL would: no runtime
# folder complaint, no ALSA card probe. Without a sound device it says so once, in our words.
# Then an unbounded window run, once under way, is sent SIGTERM (as `timeout` would send it):
# it ends cleanly.
#   quiet_start.sh FISHING WITH_XVFB DATA_DIR [FLAG...]   exits with 77 without xvfb-run
set -u
game=$1
xvfb=$2
data=$3
shift 3
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$data"
env -u XDG_RUNTIME_DIR FISHING_LOG=debug FISHING_DATA_DIR="$data" sh "$xvfb" "$game" "$@" --frames 30 >"$log" 2>&1
status=$?
[ "$status" -eq 77 ] && { cat "$log"; exit 77; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "running headless instead" "$log" && fail "no window was opened"
grep -qi "XDG_RUNTIME_DIR" "$log" && fail "the runtime folder complaint is back"
grep -qi "ALSA\|cannot find card" "$log" && fail "the ALSA probe is not quiet"
silent=$(grep -c "^no audio device; playing silently$" "$log")
[ "$silent" -le 1 ] || fail "the silent-audio line came $silent times"

# The game writes its own process id, then becomes the game: that is the process signalled.
# The first run's log says "under way" too: empty it before the second starts, or the wait
# below could read the old line before the background job has opened the log afresh.
pidfile="$data.pid"
rm -f "$pidfile"
: >"$log"
FISHING_LOG=debug FISHING_DATA_DIR="$data" sh "$xvfb" sh -c 'echo $$ >"$0"; exec "$@"' \
    "$pidfile" "$game" "$@" >"$log" 2>&1 &
wrapper=$!
wait_for_line "^Runner: under way" "$log" "$wrapper" || fail "the window run did not get under way"
[ -s "$pidfile" ] || fail "the window run did not write its process id"
kill -TERM "$(cat "$pidfile")"
wait "$wrapper"
status=$?
rm -f "$pidfile"
[ "$status" -eq 0 ] || fail "the window run stopped by SIGTERM exited with $status"
grep -q "^Runner: stopped by SIGTERM after" "$log" || fail "SIGTERM did not end the run cleanly"
echo "fishing: a quiet start in a window ($silent line about sound), a clean end on SIGTERM"
