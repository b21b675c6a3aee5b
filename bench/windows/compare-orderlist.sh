#!/bin/sh
# The order list's refresh over 100,000 orders old beside new: builds
# orv_bench_orderlist of this tree and of an earlier commit (default main)
# from the same benchmark source, then runs the two in turn, five rounds
# each. The earlier build is removed once its program is copied out (it is
# as large as a whole build).
#   bench/windows/compare-orderlist.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/orderlist-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
cp "$here/bench/Smoke.h" "$old/src/bench/"
cp "$here/bench/windows/OrderListBench.cpp" "$here/bench/windows/GuiBenchMain.h" "$old/src/bench/windows/"
jobs=${ORV_JOBS:-3}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_orderlist
cp "$old/src/build/bench/orv_bench_orderlist" "$old/orv_bench_orderlist-old"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_orderlist
for round in 1 2 3 4 5; do
  for side in old new; do
    if [ "$side" = old ]; then program="$old/orv_bench_orderlist-old"; else program="$here/build/bench/orv_bench_orderlist"; fi
    echo "== $side, round $round"
    "$program" --benchmark_filter=Refresh100k --benchmark_counters_tabular=true
  done
done
