#!/bin/sh
# A send's cost into an MO1 send file old beside new: builds orv_bench_sendfile of this tree and
# of an earlier commit (default main) from the same benchmark source, then
# runs the two in turn, three rounds each. The earlier build is removed once
# its program is copied out (it is as large as a whole build).
#   bench/transfer/compare-sendfile.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/sendfile-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
# The benchmark and its target as this tree has them.
cp "$here/bench/CMakeLists.txt" "$old/src/bench/CMakeLists.txt"
mkdir -p "$old/src/bench/transfer"
cp "$here/bench/transfer/SendFileBench.cpp" "$old/src/bench/transfer/"
jobs=${ORV_JOBS:-4}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_sendfile
cp "$old/src/build/bench/orv_bench_sendfile" "$old/orv_bench_sendfile-old"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_sendfile
for round in 1 2 3; do
  for side in old new; do
    if [ "$side" = old ]; then program="$old/orv_bench_sendfile-old"; else program="$here/build/bench/orv_bench_sendfile"; fi
    echo "== $side, round $round"
    "$program" --benchmark_counters_tabular=true
  done
done
