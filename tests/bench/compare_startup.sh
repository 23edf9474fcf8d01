#!/usr/bin/env bash
# Start to first frame in a window, the game against SDL's own testsprite2 and
# testspriteminimal (Debian's libsdl2-tests), taking turns in one run, on an X server
# of its own (Xvfb). Each program runs with first_frame_shim preloaded: at its first
# SDL_RenderPresent it notes the time and ends the process, so the time is from the
# launch to the first frame handed to the window, and nothing waits a fixed time. The
# game starts on a fresh profile each time (a first launch), in its own default window.
#   tests/bench/compare_startup.sh [build/default]      REPEATS=N (default 7)
# Prints each program's median and range in milliseconds, and the game's time over each
# peer's from the same run. EARLIER=PATH adds another build of the game (an earlier commit's
# fishing, run on this build's assets) to the turns, to see a change against its parent.
set -euo pipefail
build=${1:-build/default}
game=$build/host/desktop/fishing
shim=$(realpath "$build/tests/bench/first_frame_shim.so" 2>/dev/null || true)
repeats=${REPEATS:-7}
sdl_tests=$(dirname "$(dpkg -L libsdl2-tests 2>/dev/null | grep '/testsprite2$' | head -n1)")
[ -x "$game" ] || { echo "no $game: build the default preset first" >&2; exit 1; }
[ -f "$shim" ] || { echo "no first_frame_shim.so in $build/tests/bench: build it first" >&2; exit 1; }
[ -x "$sdl_tests/testsprite2" ] || { echo "testsprite2 not found (Debian package libsdl2-tests)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb not found (Debian package xvfb)" >&2; exit 1; }
game=$(realpath "$game")
earlier=${EARLIER:+$(realpath "$EARLIER")}
assets=$(realpath "$build/assets")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes its display number to the pipe once it accepts clients.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display <&3 || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec 3<&-
export DISPLAY=:$display

first_frame_ms() {  # folder to run in, then the command; prints launch to first frame in ms
  local folder=$1
  shift
  rm -f "$work/frame"
  local start
  start=$(date +%s%N)
  (cd "$folder" && FIRST_FRAME_FILE=$work/frame LD_PRELOAD=$shim timeout 30 "$@") \
    >"$work/out.log" 2>&1 || true
  [ -s "$work/frame" ] || { echo "no frame from $*" >&2; cat "$work/out.log" >&2; exit 1; }
  awk -v s="$start" -v e="$(cat "$work/frame")" 'BEGIN { printf "%.1f", (e - s) / 1e6 }'
}

game_ms() {  # the game's executable
  local data
  data=$(mktemp -d -p "$work")
  FISHING_ASSETS=$assets FISHING_DATA_DIR=$data first_frame_ms "$work" "$1"
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

range() {
  printf '%s\n' "$@" | sort -g | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s to %s", low, high }'
}

ours=() before=() sprite=() minimal=()
for ((round = 0; round < repeats; ++round)); do
  ours+=("$(game_ms "$game")")
  [ -n "$earlier" ] && before+=("$(game_ms "$earlier")")
  sprite+=("$(first_frame_ms "$sdl_tests" ./testsprite2)")
  minimal+=("$(first_frame_ms "$sdl_tests" ./testspriteminimal)")
done
ours_median=$(median "${ours[@]}")
echo "start to first frame in a window (Xvfb), medians of $repeats runs taking turns:"
peers="game${earlier:+ earlier} sprite minimal"
for peer in $peers; do
  case $peer in
  game) name="fishing (fresh profile)" values=("${ours[@]}") ;;
  earlier) name="fishing, earlier build" values=("${before[@]}") ;;
  sprite) name="testsprite2" values=("${sprite[@]}") ;;
  minimal) name="testspriteminimal" values=("${minimal[@]}") ;;
  esac
  m=$(median "${values[@]}")
  awk -v n="$name" -v m="$m" -v r="$(range "${values[@]}")" -v o="$ours_median" \
    'BEGIN { printf "  %-26s %7.1f ms (%s)  fishing / this %.2f\n", n, m, r, o / m }'
done
