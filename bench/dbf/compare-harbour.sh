#!/bin/sh
# Our engine's seeks and skips beside Harbour's DBFNTX on the same files:
# one table, an index our engine wrote and one Harbour's INDEX ON wrote,
# walked by orv_bench_walk of this tree and by walk.prg built with the
# hbmk2 of a Harbour 3.2 build (ORV_HARBOUR names its bin folder, as for
# the engine tests), three rounds each, in turn. Prints CPU seconds for
# 500,000 seeks and for a skip through 500,000 records, and their ratios.
#   ORV_HARBOUR=/path/to/harbour/bin bench/dbf/compare-harbour.sh
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
: "${ORV_HARBOUR:?ORV_HARBOUR names the bin folder of a Harbour 3.2 build (its hbmk2)}"
work="$here/build/harbour-walk"
rm -rf "$work" && mkdir -p "$work/files"
cmake --build "$here/build" -j"${ORV_JOBS:-3}" --target orv_bench_walk
"$ORV_HARBOUR/hbmk2" -q -gtcgi "$here/bench/dbf/walk.prg" -o"$work/walk"
ours="$here/build/bench/orv_bench_walk"
# Our table and index first (the program makes them before it measures),
# then Harbour's index of the same table.
ORV_WALK_DIR="$work/files" "$ours" --benchmark_filter=none >/dev/null 2>&1
"$work/walk" "$work/files" harbour.ntx 500000 >/dev/null
for round in 1 2 3; do
  echo "== ours, round $round"
  ORV_WALK_DIR="$work/files" "$ours" --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"BM_/ { n = $1; gsub(/"/, "", n); sub(/\/iterations:.*/, "", n); printf "%s %.3f\n", n, $4 / 1000 }' |
    tee "$work/ours-$round.txt"
  echo "== Harbour, round $round"
  for index in ours.ntx harbour.ntx; do "$work/walk" "$work/files" "$index" 500000; done |
    awk 'NF >= 3 { printf "BM_Walk%s/%s %.3f\n", ($1 == "seek" ? "Seek" : "Skip"), $2, $3 }' |
    tee "$work/harbour-$round.txt"
  echo "== ours / Harbour, round $round"
  awk 'NR == FNR { t[$1] = $2; next } ($1 in t) && $2 > 0 { printf "%s %.2f\n", $1, t[$1] / $2 }' \
    "$work/ours-$round.txt" "$work/harbour-$round.txt"
done
