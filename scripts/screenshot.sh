#!/usr/bin/env bash
# Starts Orvessa under Xvfb in a data folder and saves a picture of the
# screen, so a person can look at a window without a desktop.
#   screenshot.sh OUT.png [DATA_FOLDER] [SECONDS]
# The data folder (default: a new temporary one) gets the default settings on
# the first start; the language is the one its USER.INI names (LANG_GUI of
# section LANGUAGE, "de" in a new folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
out=$(realpath -m "${1:?output PNG}")
data=${2:-$(mktemp -d)}
wait=${3:-3}
mkdir -p "$data"
cd "$data"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" bash -c "
  QT_QPA_PLATFORM=xcb '$build/src/app/orvessa' & pid=\$!
  sleep '$wait'
  '$build/tests/uisupport/orv_grab' '$out'
  kill \$pid 2>/dev/null || true
  wait \$pid 2>/dev/null || true
"
echo "screenshot: $out"
