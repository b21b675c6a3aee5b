#!/bin/sh
# The settings step of a start old beside new, on a folder whose language
# files are complete: builds orv_bench_languagefill of this tree and of an
# earlier commit (default main) from the same benchmark source, then runs
# the two in turn, three rounds each. The earlier build is removed once its
# program is copied out.
#   bench/startup/compare-language-fill.sh [earlier-commit]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
earlier=${1:-main}
old="$here/build/languagefill-old"
rm -rf "$old" && mkdir -p "$old/src"
git -C "$here" archive "$earlier" | tar -x -C "$old/src"
cp "$here/bench/Smoke.h" "$old/src/bench/"
mkdir -p "$old/src/bench/startup"
cp "$here/bench/startup/LanguageFillBench.cpp" "$old/src/bench/startup/"
if ! grep -q orv_bench_languagefill "$old/src/bench/CMakeLists.txt"; then
  cat >>"$old/src/bench/CMakeLists.txt" <<'CMAKE'
add_executable(orv_bench_languagefill startup/LanguageFillBench.cpp)
target_include_directories(orv_bench_languagefill PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(orv_bench_languagefill PRIVATE orv_config ${CMAKE_DL_LIBS} benchmark::benchmark_main)
CMAKE
fi
jobs=${ORV_JOBS:-3}
cmake -S "$old/src" -B "$old/src/build" -G Ninja -DORV_WERROR=ON -DORV_BUILD_TESTS=OFF >/dev/null
cmake --build "$old/src/build" -j"$jobs" --target orv_bench_languagefill
cp "$old/src/build/bench/orv_bench_languagefill" "$old/orv_bench_languagefill-old"
rm -rf "$old/src/build"
cmake --build "$here/build" -j"$jobs" --target orv_bench_languagefill
cp "$here/build/bench/orv_bench_languagefill" "$old/orv_bench_languagefill-new"
for round in 1 2 3; do
  for side in old new; do
    echo "== $side, round $round"
    "$old/orv_bench_languagefill-$side" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  done
done
