#!/bin/sh
# The SQL roads' server calls, server time and saves a second, old beside
# new: builds orv_bench_sqlsave of this tree and of an earlier commit
# (default main) from the same benchmark source, then runs the two in turn,
# old and new alternating, ROUNDS rounds each (three unless set), against
# the test server of the environment (ORV_TEST_DB_*, as scripts/test-db.sh
# gives it). The earlier build is kept in build/sqlsave-old for the next run.
#   [ROUNDS=n] bench/sqlsave/compare-sqlsave.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/sqlsave-old"
mkdir -p "$old"
if [ "$(cat "$old/commit" 2>/dev/null)" != "$(git -C "$here" rev-parse "$earlier")" ]; then
  rm -rf "$old/src" && mkdir -p "$old/src"
  git -C "$here" archive "$earlier" | tar -x -C "$old/src"
  git -C "$here" rev-parse "$earlier" >"$old/commit"
fi
# The benchmark as this tree has it, and its target where the earlier tree
# has none (its other programs stay as they were).
cp "$here/bench/BenchSql.h" "$here/bench/Smoke.h" "$old/src/bench/"
mkdir -p "$old/src/bench/sqlsave"
cp "$here/bench/sqlsave/SqlSaveBench.cpp" "$old/src/bench/sqlsave/"
if ! grep -q orv_bench_sqlsave "$old/src/bench/CMakeLists.txt"; then
  sed -n '/^# The SQL roads/,$p' "$here/bench/CMakeLists.txt" >>"$old/src/bench/CMakeLists.txt"
fi
jobs=${ORV_JOBS:-4}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_sqlsave
cmake --build "$here/build" -j"$jobs" --target orv_bench_sqlsave
for round in $(seq "${ROUNDS:-3}"); do
  for side in old new; do
    if [ "$side" = old ]; then program="$old/src/build/bench/orv_bench_sqlsave"; else program="$here/build/bench/orv_bench_sqlsave"; fi
    echo "== $side, round $round"
    "$program" --benchmark_counters_tabular=true
  done
done
