#!/usr/bin/env bash
# Our renderer against SDL's own sprite test and against plain SDL, side by
# side in one run: software renderers, offscreen, 640x480, one 32x32
# alpha-blended picture. Ours runs twice: on its default threads (one per core,
# at most 8) and on one thread (REEF_RENDER_THREADS=1), as SDL's does.
#   (a) 5,000 unrotated moving sprites  vs  testsprite2 --renderer software 5000
#   (b) 1,000 rotated sprites           vs  testsprite2 --renderer software --use-rendergeometry mode2 1000
#       (not like for like: mode2 draws upright sprites, four triangles each)
#   (c) 1,000 rotated sprites           vs  sdl_rotated_quads 1000
#       (like for like: the same rotated quads, two triangles each, one geometry call)
#   (d) one busy battle frame drawn offscreen (fishing_bench BattleFrameDrawnOffscreen: 200
#       fish, 500 bullets and their nets, N quads covering P pixels) vs
#       testsprite2 --geometry 1024x768 N (as many sprites, but 32x32 balls)
#   (e) the same frame vs testsprite2 --geometry 1024x768 N with balls of the battle's
#       mean quad area (sqrt(P / N) pixels square): as many sprites covering as many
#       pixels, which is what a software renderer pays for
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
  icon=${ICON:-$work/ball.bmp}
  SDL_VIDEODRIVER=dummy timeout 12 "$testsprite" --renderer software "$@" "$icon" \
    >"$work/sdl.log" 2>&1 || true
  fps=$(grep -o '[0-9.]* frames per second' "$work/sdl.log" | sed -n 2p | cut -d' ' -f1)
  [ -n "$fps" ] || { echo "testsprite2 gave no second rate report" >&2; cat "$work/sdl.log" >&2; exit 1; }
  awk -v f="$fps" 'BEGIN { printf "%.4f", 1000 / f }'
}

ours_ms() {  # arguments for sprite_bench; prints milliseconds per frame
  "$bench" --icon "$work/ball.bmp" "$@" | grep -o 'ms_per_frame [0-9.]*' | cut -d' ' -f2
}

alone() {  # runs its command with our renderer on one thread
  REEF_RENDER_THREADS=1 "$@"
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

battle_bench=$(dirname "$bench")/fishing_bench
battle_ms() {  # prints "milliseconds quads pixels" per battle frame
  "$battle_bench" --benchmark_filter=BattleFrameDrawnOffscreen --benchmark_min_time=2 2>/dev/null |
    awk 'function number(v) { if (v ~ /k$/) return substr(v, 1, length(v) - 1) * 1000;
                              if (v ~ /M$/) return substr(v, 1, length(v) - 1) * 1000000; return v }
         /BattleFrameDrawnOffscreen/ { for (i = 1; i <= NF; ++i) if ($i == "ms") t = $(i - 1);
         for (i = 1; i <= NF; ++i) { if ($i ~ /^sprites=/) q = number(substr($i, 9));
                                     if ($i ~ /^pixels=/) p = number(substr($i, 8)) }
         print t, int(q), int(p) }'
}

a_ours=() a_alone=() a_sdl=() b_ours=() b_alone=() b_sdl=() c_sdl=()
d_ours=() d_alone=() d_sdl=() e_sdl=()
for ((i = 0; i < repeats; ++i)); do
  a_sdl+=("$(sdl_ms 5000)")
  a_ours+=("$(ours_ms --frames 600 5000)")
  a_alone+=("$(alone ours_ms --frames 600 5000)")
  b_sdl+=("$(sdl_ms --use-rendergeometry mode2 1000)")
  b_ours+=("$(ours_ms --rotated --frames 600 1000)")
  b_alone+=("$(alone ours_ms --rotated --frames 600 1000)")
  c_sdl+=("$(quads_ms --frames 600)")
  if [ -x "$battle_bench" ]; then
    read -r ms battle_quads battle_pixels <<<"$(battle_ms)"
    d_ours+=("$ms")
    d_alone+=("$(alone battle_ms | cut -d' ' -f1)")
    d_sdl+=("$(sdl_ms --geometry 1024x768 "$battle_quads")")
    side=$(awk -v p="$battle_pixels" -v q="$battle_quads" 'BEGIN { printf "%d", sqrt(p / q) + 0.5 }')
    "$bench" --icon-size "$side" --write-icon "$work/battle_ball.bmp"
    e_sdl+=("$(ICON=$work/battle_ball.bmp sdl_ms --geometry 1024x768 "$battle_quads")")
  fi
done
echo "medians of $repeats runs each; ours on its own threads, and on one"
report "(a) 5000 unrotated moving sprites" "$(median "${a_ours[@]}")" "$(median "${a_sdl[@]}")" testsprite2
report "    ... one thread" "$(median "${a_alone[@]}")" "$(median "${a_sdl[@]}")" testsprite2
report "(b) 1000 rotated / mode2 upright fans" "$(median "${b_ours[@]}")" "$(median "${b_sdl[@]}")" "testsprite2 mode2"
report "    ... one thread" "$(median "${b_alone[@]}")" "$(median "${b_sdl[@]}")" "testsprite2 mode2"
report "(c) 1000 rotated quads, like for like" "$(median "${b_ours[@]}")" "$(median "${c_sdl[@]}")" sdl_rotated_quads
report "    ... one thread" "$(median "${b_alone[@]}")" "$(median "${c_sdl[@]}")" sdl_rotated_quads
if [ ${#d_ours[@]} -gt 0 ]; then
  report "(d) battle frame, ${battle_quads} quads" "$(median "${d_ours[@]}")" "$(median "${d_sdl[@]}")" "testsprite2 32x32"
  report "    ... one thread" "$(median "${d_alone[@]}")" "$(median "${d_sdl[@]}")" "testsprite2 32x32"
  report "(e) battle frame, ${battle_pixels} pixels" "$(median "${d_ours[@]}")" "$(median "${e_sdl[@]}")" "testsprite2 ${side}x${side}"
  report "    ... one thread" "$(median "${d_alone[@]}")" "$(median "${e_sdl[@]}")" "testsprite2 ${side}x${side}"
fi
