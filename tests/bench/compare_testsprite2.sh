#!/usr/bin/env bash
# Our renderer against SDL's own sprite test and against plain SDL, side by
# side in one run: software renderer, offscreen, 640x480, one 32x32
# alpha-blended picture.
#   (a) 5,000 unrotated moving sprites  vs  testsprite2 --renderer software 5000
#   (b) 1,000 rotated sprites           vs  testsprite2 --renderer software --use-rendergeometry mode2 1000
#       (not like for like: mode2 draws upright sprites, four triangles each)
#   (c) 1,000 rotated sprites           vs  sdl_rotated_quads 1000
#       (like for like: the same rotated quads, two triangles each, one geometry call)
# testsprite2 logs its frame rate every five seconds while it runs; we take
# its second report (the first includes start-up) and end it after that.
# Each case runs REPEATS times (default 5), the programs taking turns, and
# the medians are compared.
set -euo pipefail
bench=${1:-build/default/tests/bench/sprite_bench}
quads=$(dirname "$bench")/sdl_rotated_quads
repeats=${REPEATS:-5}
testsprite=${TESTSPRITE2:-$(dpkg -L libsdl2-tests 2>/dev/null | grep '/testsprite2$' | head -n1)}
[ -x "$bench" ] || { echo "no $bench: build the default preset first" >&2; exit 1; }
[ -x "$quads" ] || { echo "no $quads: build the default preset first" >&2; exit 1; }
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

quads_ms() {  # arguments for sdl_rotated_quads; prints milliseconds per frame
  "$quads" "$@" "$work/ball.bmp" 1000 | grep -o 'ms_per_frame [0-9.]*' | cut -d' ' -f2
}

median() {  # the median of its arguments
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

report() {  # name, ours, theirs, their name
  awk -v name="$1" -v o="$2" -v s="$3" -v who="$4" 'BEGIN {
    printf "%-40s ours %8.3f ms  %-17s %8.3f ms  ratio %.3f\n", name, o, who, s, o / s
  }'
}

a_ours=() a_sdl=() b_ours=() b_sdl=() c_sdl=()
for ((i = 0; i < repeats; ++i)); do
  a_sdl+=("$(sdl_ms 5000)")
  a_ours+=("$(ours_ms --frames 600 5000)")
  b_sdl+=("$(sdl_ms --use-rendergeometry mode2 1000)")
  b_ours+=("$(ours_ms --rotated --frames 600 1000)")
  c_sdl+=("$(quads_ms --frames 600)")
done
echo "medians of $repeats runs each"
report "(a) 5000 unrotated moving sprites" "$(median "${a_ours[@]}")" "$(median "${a_sdl[@]}")" testsprite2
report "(b) 1000 rotated / mode2 upright fans" "$(median "${b_ours[@]}")" "$(median "${b_sdl[@]}")" "testsprite2 mode2"
report "(c) 1000 rotated quads, like for like" "$(median "${b_ours[@]}")" "$(median "${c_sdl[@]}")" sdl_rotated_quads
