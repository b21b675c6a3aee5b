#!/bin/sh
# A user session's start old beside new: builds orv_bench_sessionstart of
# this tree and of an earlier commit (default main) from the same benchmark
# source, then runs the two in turn, three rounds each, and once each under
# callgrind for the instructions per start (the machine may have no
# instruction counter). The earlier build is removed once its program is
# copied out (it is as large as a whole build).
#   bench/startup/compare-session-start.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/sessionstart-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
# The benchmark as this tree has it, and its target where the earlier
# tree has none.
cp "$here/bench/Smoke.h" "$old/src/bench/"
mkdir -p "$old/src/bench/startup"
cp "$here/bench/startup/SessionStartBench.cpp" "$old/src/bench/startup/"
if ! grep -q orv_bench_sessionstart "$old/src/bench/CMakeLists.txt"; then
  cat >>"$old/src/bench/CMakeLists.txt" <<'CMAKE'
add_executable(orv_bench_sessionstart startup/SessionStartBench.cpp)
target_include_directories(orv_bench_sessionstart PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orv_bench_sessionstart PRIVATE orv_app benchmark::benchmark_main)
CMAKE
fi
jobs=${ORV_JOBS:-6}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_sessionstart
# Without its debug information: callgrind cannot read split debug files.
strip --strip-debug -o "$old/orv_bench_sessionstart-old" "$old/src/build/bench/orv_bench_sessionstart"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_sessionstart
strip --strip-debug -o "$old/orv_bench_sessionstart-new" "$here/build/bench/orv_bench_sessionstart"
for round in 1 2 3; do
  for side in old new; do
    echo "== $side, round $round"
    "$old/orv_bench_sessionstart-$side"
  done
done
if command -v valgrind >/dev/null; then
  for side in old new; do
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$old/callgrind.$side" \
      "$old/orv_bench_sessionstart-$side" >/dev/null 2>"$old/valgrind.$side"
    echo "== $side under callgrind, instructions of 300 starts: $(sed -n 's/.*Collected : //p' "$old/valgrind.$side")"
  done
fi
