#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ (or $ORV_FUZZ_BUILD_DIR)
# and runs each for a fixed time (seconds, default 5) from its seed corpus.
# The GUI layers are configured for the installer's library; only what the
# targets link is built.
# Fails on the first crash; the crashing input is left in the build folder.
# Fails as well on a target whose seeds, each run once, get none past the
# target's format check (its "fuzz: N inputs passed the format check" line,
# fuzz/FuzzSupport.h): such a target fuzzes nothing; and on one that names
# an end of its road (the import: the order tables) that none of them
# reaches ("fuzz: N inputs reached ..."). Planted targets that reach nothing
# or never get to their end must fail that check first.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-5}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dbf ini expression memo xml xmltree fixedwidth zip codepage zu6 tracer
  vca b2boptic edifact fral mdm5 aufs xiq import zu6import status soap updater edifactwrite tracerdialogue journal)

# Line tables are all a fault's stack needs: full debug information under
# the sanitizers takes memory and disk many times over.
lines="-O2 -gline-tables-only -DNDEBUG"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lines" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lines" \
  -DORV_FUZZ=ON -DORV_BUILD_GUI=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$("$root/scripts/jobs.sh" 1500)" --target "${targets[@]/#/fuzz_}" fuzz_planted_reachesnothing \
  fuzz_planted_storesnothing

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
runs="$build/fuzz-runs"

# Runs each seed of folder $2 once through binary $1 (log $3); true when
# the run ends well, at least one seed passed the format check and, when
# the target names an end of its road, at least one got there.
seeds_reach() {
  local passed reached
  "$1" "$2"/* >"$3" 2>&1 || return 1
  passed=$(sed -n 's/^fuzz: \([0-9]*\) inputs passed the format check$/\1/p' "$3" | tail -n 1)
  [ -n "$passed" ] && [ "$passed" -gt 0 ] || return 1
  reached=$(sed -n 's/^fuzz: \([0-9]*\) inputs reached .*$/\1/p' "$3" | tail -n 1)
  [ -z "$reached" ] || [ "$reached" -gt 0 ]
}

mkdir -p "$runs/planted"
for planted in reachesnothing storesnothing; do
  if seeds_reach "$build/fuzz/fuzz_planted_$planted" "$root/fuzz/corpus/import" "$runs/planted/$planted.log"; then
    echo "fuzz: the seed check passed the planted target $planted; see $runs/planted/$planted.log" >&2
    exit 1
  fi
done

for t in "${targets[@]}"; do
  # The seeds stay as committed: new inputs go into a corpus of the build folder.
  corpus="$runs/$t/corpus"
  mkdir -p "$corpus" "$runs/$t/crashes"
  if ! seeds_reach "$build/fuzz/fuzz_$t" "$root/fuzz/corpus/$t" "$runs/$t/seeds.log"; then
    tail -n 20 "$runs/$t/seeds.log"
    echo "fuzz: $t: no seed got past the format check or to the end of its road, so it fuzzes" \
      "nothing there; log in $runs/$t/seeds.log" >&2
    exit 1
  fi
  echo "fuzz: $t for ${seconds}s"
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$runs/$t/crashes/" -print_final_stats=0 \
      "$corpus" "$root/fuzz/corpus/$t" >"$runs/$t/log" 2>&1; then
    tail -n 60 "$runs/$t/log"
    echo "fuzz: $t failed; input and log in $runs/$t/" >&2
    exit 1
  fi
done
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a fault"
