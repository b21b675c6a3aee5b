#!/bin/sh
# A status event's and a new order's save's cost old beside new: builds
# orv_bench_statusevent of this tree and of an earlier commit (default main)
# from the same benchmark source, then runs the two in turn, three rounds
# each, against the test server of the environment (ORV_TEST_DB_*, as
# scripts/test-db.sh gives it). The earlier build is removed once its
# program is copied out (it is as large as a whole build).
#   bench/status/compare-status-event.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/statusevent-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
# The benchmark as this tree has it, and its target where the earlier
# tree has none (its other programs stay as they were).
cp "$here/bench/BenchSql.h" "$here/bench/Smoke.h" "$old/src/bench/"
mkdir -p "$old/src/bench/status"
cp "$here/bench/status/StatusEventCostBench.cpp" "$old/src/bench/status/"
if ! grep -q orv_bench_statusevent "$old/src/bench/CMakeLists.txt"; then
  cat >>"$old/src/bench/CMakeLists.txt" <<'CMAKE'
add_executable(orv_bench_statusevent status/StatusEventCostBench.cpp)
target_include_directories(orv_bench_statusevent PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orv_bench_statusevent PRIVATE orv_production orv_order orv_tables ${CMAKE_DL_LIBS}
                      benchmark::benchmark_main)
CMAKE
fi
jobs=${ORV_JOBS:-6}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_statusevent
cp "$old/src/build/bench/orv_bench_statusevent" "$old/orv_bench_statusevent-old"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_statusevent
for round in 1 2 3; do
  for side in old new; do
    if [ "$side" = old ]; then program="$old/orv_bench_statusevent-old"; else program="$here/build/bench/orv_bench_statusevent"; fi
    echo "== $side, round $round"
    "$program" --benchmark_counters_tabular=true
  done
done
