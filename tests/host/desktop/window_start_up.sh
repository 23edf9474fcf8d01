#!/bin/sh
# In a window run the launch (the audio, the profile, the tables, the title) goes on a thread
# of its own while the window's renderer is made. What ends the run there still ends it as
# it would headless: a launch that fails says why and exits 1, a stage the tables do not have
# exits 2, the sound opens there with its library loaded only then, and SIGTERM at a moment
# of the launch ends the run with 0 and a profile that is absent or whole. Each case opens a
# window of its own on a virtual display; without a display the run says so and goes on
# headless.
#   window_start_up.sh FISHING WITH_XVFB WORK_DIR [FLAG...]   exits with 77 without xvfb-run
set -u
game=$1
xvfb=$2
work=$3
shift 3
program=fishing
. "$(dirname "$0")/../script-support.sh"
rm -rf "$work"
mkdir -p "$work/no-assets"

# run_window NAME [ENV=VALUE...] -- [FLAG...]: a window run of the game on a fresh profile
# in $work/NAME; its output goes to $log, its exit status to $status.
run_window() {
    name=$1
    shift
    rm -rf "${work:?}/$name"
    env FISHING_LOG=debug FISHING_DATA_DIR="$work/$name" "$@" >"$log" 2>&1
    status=$?
    [ "$status" -eq 77 ] && { cat "$log"; exit 77; }
}

run_window broken-assets FISHING_ASSETS="$work/no-assets" sh "$xvfb" "$game" "$@" --frames 2
[ "$status" -eq 1 ] || fail "a launch without assets exited with $status"
[ "$(grep -c "assets are missing or broken under $work/no-assets" "$log")" -eq 1 ] ||
    fail "the missing assets were not reported once"
grep -q "running headless instead" "$log" && fail "no window was opened"

# No display to open a window on: the run says so and goes on headless, the launch done once.
run_window no-display DISPLAY=:31999 SDL_VIDEODRIVER=x11 "$game" "$@" --frames 2
[ "$status" -eq 0 ] || fail "a run with no display exited with $status"
grep -q "^Window: no display" "$log" || fail "the missing display was not reported"
grep -q "^Runner: no window could be opened; running headless instead$" "$log" ||
    fail "the run did not say it goes on headless"
[ "$(grep -c "^jinru$" "$log")" -eq 1 ] || fail "the launch did not run exactly once"

run_window unknown-stage sh "$xvfb" "$game" "$@" --frames 2 --stage 9999
[ "$status" -eq 2 ] || fail "a stage the tables do not have exited with $status"
grep -q "^fishing: --stage 9999: the game has stages 1 to [0-9]*$" "$log" ||
    fail "the unknown stage was not reported"

# The sound library is not loaded with the program but when the sound opens, beside the
# window's renderer; with a sound device (SDL's dummy one) the title's music loads through it.
if command -v readelf >/dev/null; then
    readelf -d "$game" | grep -q "NEEDED.*SDL2_mixer" && fail "the program links SDL_mixer"
fi
run_window sound SDL_AUDIODRIVER=dummy sh "$xvfb" "$game" "$@" --frames 30
[ "$status" -eq 0 ] || fail "a window run with a sound device exited with $status"
grep -qi "no audio device\|cannot load music\|SdlAudioBackend" "$log" &&
    fail "the sound did not open"

# stop_at MOMENT [FLAG...]: pauses a window run at MOMENT, sends it SIGTERM, and checks a
# clean end.
stop_at() {
    moment=$1
    shift
    rm -rf "${work:?}/stop"
    pidfile="$work/stop.pid"
    rm -f "$pidfile"
    : >"$log"
    FISHING_PAUSE_AT="$moment" FISHING_LOG=debug FISHING_DATA_DIR="$work/stop" \
        sh "$xvfb" sh -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$game" "$@" >"$log" 2>&1 &
    wrapper=$!
    wait_for_line "^fishing: paused at $moment$" "$log" "$wrapper" ||
        fail "the window run did not pause at $moment"
    kill -TERM "$(cat "$pidfile")"
    wait "$wrapper"
    status=$?
    rm -f "$pidfile"
    [ "$status" -eq 0 ] || fail "SIGTERM at $moment: exit status $status"
    grep -q "running headless instead" "$log" && fail "no window was opened"
}

stop_at window "$@"
[ -e "$work/stop/settings.sqlite" ] && fail "a stop at the window left a profile"
for moment in profile "log:jinru" launched; do
    stop_at "$moment" "$@"
    [ -s "$work/stop/settings.sqlite" ] || fail "a stop at $moment left no profile"
    # The next run takes the folder and finds the profile whole.
    FISHING_DATA_DIR="$work/stop" "$game" --headless --frames 2 >"$log" 2>&1 ||
        fail "the run after a stop at $moment failed"
    grep -q "SettingsStore: cannot" "$log" && fail "the profile left at $moment is damaged"
done
echo "fishing: a window launch that fails, a stage that is not there, the sound and SIGTERM" \
    "at each moment of the launch end or go on as they should"
