#!/bin/sh
# Whole-process figures of the game binary, each the median of RUNS runs (default 5), on a
# fresh profile each time:
#   start-up: launch to the first drawn title frame, written as a screenshot (ms)
#   simulation: ten simulated minutes of the automatic player, headless, as a multiple of
#               real time
#   battle memory: peak resident memory of one simulated minute of stage 1's battle
#               played by the automatic player (kB)
#   game_process_bench.sh FISHING [RUNS]
set -eu
game=$1
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

for i in $(seq "$runs"); do
  rm -rf "$work/p"
  start=$(now_ms)
  FISHING_DATA_DIR="$work/p" "$game" --headless --frames 1 --screenshot "$work/title.png" \
    >/dev/null 2>&1
  echo $(( $(now_ms) - start ))
done | median > "$work/startup"

for i in $(seq "$runs"); do
  rm -rf "$work/p"
  start=$(now_ms)
  FISHING_DATA_DIR="$work/p" "$game" --headless --bot --seed "$i" --seconds 600 >/dev/null 2>&1
  echo "600000 $(( $(now_ms) - start ))" | awk '{ printf "%.0f\n", $1 / $2 }'
done | median > "$work/speed"

for i in $(seq "$runs"); do
  rm -rf "$work/p"
  FISHING_DATA_DIR="$work/p" /usr/bin/time -f "%M" -o "$work/rss" "$game" --headless --bot \
    --seed "$i" --stage 1 --seconds 60 >/dev/null 2>&1
  cat "$work/rss"
done | median > "$work/memory"

echo "start-up to the first drawn title frame: $(cat "$work/startup") ms (median of $runs)"
echo "headless simulation: $(cat "$work/speed") x real time (median of $runs)"
echo "peak memory of a minute of battle: $(cat "$work/memory") kB (median of $runs)"
