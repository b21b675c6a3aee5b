#!/bin/sh
# Our engine's seeks and skips beside Harbour's DBFNTX on the same files:
# one table, an index our engine wrote and one Harbour's INDEX ON wrote,
# walked by orv_bench_walk of this tree and by walk.prg built with the
# hbmk2 of a Harbour 3.2 build (ORV_HARBOUR names its bin folder, as for
# the engine tests), three rounds each, in turn. Prints CPU seconds for
# 500,000 seeks and for a skip through 500,000 records, and their ratios.
# Given an earlier commit, its orv_bench_walk (built from this tree's
# benchmark source) walks in the same rounds, as "old". Our walk leaves
# our stamp in Harbour's index, so every walker is given that file as
# Harbour wrote it.
#   ORV_HARBOUR=/path/to/harbour/bin bench/dbf/compare-harbour.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
: "${ORV_HARBOUR:?ORV_HARBOUR names the bin folder of a Harbour 3.2 build (its hbmk2)}"
work="$here/build/harbour-walk"
rm -rf "$work" && mkdir -p "$work/files"
jobs=${ORV_JOBS:-3}
old=
if [ $# -gt 0 ]; then
  # The earlier build is removed once its program is copied out.
  mkdir -p "$work/old"
  git -C "$here" archive "$1" | tar -x -C "$work/old"
  cp "$here/bench/CMakeLists.txt" "$work/old/bench/CMakeLists.txt"
  mkdir -p "$work/old/bench/dbf"
  cp "$here/bench/dbf/WalkBench.cpp" "$work/old/bench/dbf/"
  cmake -S "$work/old" -B "$work/old/build" -G Ninja -DORV_WERROR=ON >/dev/null
  cmake --build "$work/old/build" -j"$jobs" --target orv_bench_walk
  cp "$work/old/build/bench/orv_bench_walk" "$work/orv_bench_walk-old"
  rm -rf "$work/old"
  old="$work/orv_bench_walk-old"
fi
cmake --build "$here/build" -j"$jobs" --target orv_bench_walk
"$ORV_HARBOUR/hbmk2" -q -gtcgi "$here/bench/dbf/walk.prg" -o"$work/walk"
ours="$here/build/bench/orv_bench_walk"
# Our table and index first (the program makes them before it measures),
# then Harbour's index of the same table.
ORV_WALK_DIR="$work/files" "$ours" --benchmark_filter=none >/dev/null 2>&1
"$work/walk" "$work/files" harbour.ntx 500000 >/dev/null
cp "$work/files/harbour.ntx" "$work/harbour-written.ntx"
as_written() { cp "$work/harbour-written.ntx" "$work/files/harbour.ntx"; }
# walker name, its program, the round
walk_ours() {
  as_written
  echo "== $1, round $3"
  ORV_WALK_DIR="$work/files" "$2" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_/ { n = $1; gsub(/"/, "", n); sub(/\/iterations:.*/, "", n); printf "%s %.3f\n", n, $4 / 1000 }' |
    tee "$work/$1-$3.txt"
}
# walker name, the round
ratios() {
  echo "== $1 / Harbour, round $2"
  awk 'NR == FNR { t[$1] = $2; next } ($1 in t) && $2 > 0 { printf "%s %.2f\n", $1, t[$1] / $2 }' \
    "$work/$1-$2.txt" "$work/harbour-$2.txt"
}
for round in 1 2 3; do
  if [ -n "$old" ]; then walk_ours old "$old" "$round"; fi
  walk_ours ours "$ours" "$round"
  as_written
  echo "== Harbour, round $round"
  for index in ours.ntx harbour.ntx; do "$work/walk" "$work/files" "$index" 500000; done |
    awk 'NF >= 3 { printf "BM_Walk%s/%s %.3f\n", ($1 == "seek" ? "Seek" : "Skip"), $2, $3 }' |
    tee "$work/harbour-$round.txt"
  if [ -n "$old" ]; then ratios old "$round"; fi
  ratios ours "$round"
done
