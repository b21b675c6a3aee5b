#!/usr/bin/env bash
# Walks the acceptance road under Xvfb and, when it passes, refreshes the
# pictures of it that the documents show (docs/images/road-*.png). The test
# itself only writes into the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
cmake --build "$build" --target orv_acceptance_tests -j4
(cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  ctest -R '^OrderRoad\.' --output-on-failure)
shots="$build/tests/acceptance/road/windows"
for name in order-window price-overview information-view information-prices individual-zuw; do
  if [ -f "$shots/$name.png" ]; then
    cp "$shots/$name.png" "$root/docs/images/road-$name.png"
    echo "road-pictures: docs/images/road-$name.png"
  fi
done
