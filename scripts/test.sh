#!/usr/bin/env bash
# Installs what is needed, builds, starts the test database and runs every test.
# Extra arguments go to ctest (for example -R Ini or -L platform).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"

# Every tracked C++ file is as clang-format writes it.
if ! command -v clang-format >/dev/null; then
  echo "test: clang-format is not installed (apt-get install clang-format, or scripts/install-deps.sh)" >&2
  exit 1
fi
(cd "$root" && git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror) || {
  echo "Unformatted files (above): run clang-format -i on them." >&2
  exit 1
}

# A warning fails the test build.
"$root/scripts/build.sh" -DORV_WERROR=ON
# clang-tidy on the whole of src/: which files a landing changed cannot be
# told from a clean clone. Skipped with a message without clang-tidy.
ORV_TIDY_ALL=1 "$root/scripts/tidy.sh"
# The second EDIFACT parser of the syntax check, at the version the lock file pins.
peer="$build/edifactpeer"
mkdir -p "$peer"
cp "$root/tests/tools/edifactpeer/package.json" "$root/tests/tools/edifactpeer/package-lock.json" "$peer/"
(cd "$peer" && npm ci --no-audit --no-fund --silent) || echo "test: npm ci failed, EDIFACT peer check skipped" >&2
# The public b2bOptic schema, likewise pinned. Only its files are read, so
# no package script runs (one would fetch and build a binary).
schema="$build/b2bschema"
mkdir -p "$schema"
cp "$root/tests/tools/b2bschema/package.json" "$root/tests/tools/b2bschema/package-lock.json" "$schema/"
(cd "$schema" && npm ci --ignore-scripts --no-audit --no-fund --silent) ||
  echo "test: npm ci failed, b2bOptic schema check skipped" >&2
# The fuzz targets, a few seconds each, in a build folder of their own.
if command -v clang++ >/dev/null; then
  "$root/scripts/fuzz.sh" "${ORV_FUZZ_SECONDS:-5}"
else
  echo "test: clang++ missing, fuzz targets skipped" >&2
fi

dbdir="$build/testdb"
"$root/scripts/test-db.sh" start "$dbdir"
trap '"$root/scripts/test-db.sh" stop "$dbdir"' EXIT
set -a; . "$dbdir/env"; set +a
# Tests that need the server fail instead of skipping when it is required.
export ORV_REQUIRE_DB=${ORV_REQUIRE_DB:-1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cd "$build"
# Each test has its own TIMEOUT (orv_tests); --timeout covers any test without one.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  ctest --no-tests=error --output-on-failure --timeout 300 -j "$(nproc)" "$@"
