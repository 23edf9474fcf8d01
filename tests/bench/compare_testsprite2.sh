#!/usr/bin/env bash
# Our renderer against SDL's own sprite test, side by side in one run:
# software renderer, offscreen, 640x480, one 32x32 alpha-blended picture.
#   (a) 5,000 unrotated moving sprites  vs  testsprite2 --renderer software 5000
#   (b) 1,000 rotated sprites           vs  testsprite2 --renderer software --use-rendergeometry mode2 1000
# testsprite2 logs its frame rate every five seconds while it runs; we take
# its second report (the first includes start-up) and end it after that.
set -euo pipefail
bench=${1:-build/default/tests/bench/sprite_bench}
testsprite=${TESTSPRITE2:-$(dpkg -L libsdl2-tests 2>/dev/null | grep '/testsprite2$' | head -n1)}
[ -x "$bench" ] || { echo "no $bench: build the default preset first" >&2; exit 1; }
[ -x "$testsprite" ] || { echo "testsprite2 not found (Debian package libsdl2-tests)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-icon "$work/ball.bmp"

sdl_ms() {  # arguments for testsprite2; prints milliseconds per frame
  SDL_VIDEODRIVER=dummy timeout 12 "$testsprite" --renderer software "$@" "$work/ball.bmp" \
    >"$work/sdl.log" 2>&1 || true
  fps=$(grep -o '[0-9.]* frames per second' "$work/sdl.log" | sed -n 2p | cut -d' ' -f1)
  [ -n "$fps" ] || { echo "testsprite2 gave no second rate report" >&2; cat "$work/sdl.log" >&2; exit 1; }
  awk -v f="$fps" 'BEGIN { printf "%.4f", 1000 / f }'
}

ours_ms() {  # arguments for sprite_bench; prints milliseconds per frame
  "$bench" --icon "$work/ball.bmp" "$@" | grep -o 'ms_per_frame [0-9.]*' | cut -d' ' -f2
}

report() {
  awk -v name="$1" -v o="$2" -v s="$3" -v limit="$4" 'BEGIN {
    r = o / s
    printf "%-34s ours %8.3f ms  testsprite2 %8.3f ms  ratio %.3f (limit %.2f) %s\n",
           name, o, s, r, limit, (r <= limit ? "ok" : "OVER")
  }'
}

a_sdl=$(sdl_ms 5000)
a_ours=$(ours_ms --frames 600 5000)
b_sdl=$(sdl_ms --use-rendergeometry mode2 1000)
b_ours=$(ours_ms --rotated --frames 600 1000)
report "5000 unrotated moving sprites" "$a_ours" "$a_sdl" 1.25
report "1000 rotated sprites (geometry)" "$b_ours" "$b_sdl" 1.00
