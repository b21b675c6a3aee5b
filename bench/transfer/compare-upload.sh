#!/bin/sh
# The upload's cost old beside new: builds orv_bench_upload of this tree and
# of an earlier commit (default main) from the same benchmark source, then
# runs the two in turn, three rounds each. The earlier build is removed once
# its program is copied out (it is as large as a whole build).
#   bench/transfer/compare-upload.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/upload-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
# The benchmark, its target and its server script as this tree has them.
cp "$here/bench/CMakeLists.txt" "$old/src/bench/CMakeLists.txt"
mkdir -p "$old/src/bench/transfer"
cp "$here/bench/transfer/UploadBench.cpp" "$old/src/bench/transfer/"
cp "$here/tests/transfer/ftp_server.py" "$old/src/tests/transfer/ftp_server.py"
jobs=${ORV_JOBS:-6}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_upload
cp "$old/src/build/bench/orv_bench_upload" "$old/orv_bench_upload-old"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_upload
for round in 1 2 3; do
  for side in old new; do
    if [ "$side" = old ]; then program="$old/orv_bench_upload-old"; else program="$here/build/bench/orv_bench_upload"; fi
    echo "== $side, round $round"
    "$program" --benchmark_counters_tabular=true
  done
done
