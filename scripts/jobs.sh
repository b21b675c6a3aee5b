#!/usr/bin/env bash
# Prints how many build jobs to run: $ORV_JOBS when set, else one per core,
# but no more than the available memory gives each its share (megabytes,
# default 1000): a compiler or linker the kernel stops for want of memory
# fails the build without a word.
#   scripts/jobs.sh [megabytes per job]
set -euo pipefail
if [ -n "${ORV_JOBS:-}" ]; then
  echo "$ORV_JOBS"
  exit 0
fi
share=${1:-1000}
cores=$(nproc)
avail=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)
if [ -z "$avail" ] || [ "$avail" -le 0 ]; then
  echo "$cores"
  exit 0
fi
jobs=$((avail / share))
[ "$jobs" -ge 1 ] || jobs=1
[ "$jobs" -le "$cores" ] || jobs=$cores
echo "$jobs"
