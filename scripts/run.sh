#!/usr/bin/env bash
# Installs what is needed, builds and starts Orvessa on its embedded default: a
# local data folder (DBF tables, default INI files written on first start).
# Data folder: $ORV_DATA_DIR, default ~/.local/share/orvessa/PROGRAM.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# Only the two programs and what they link; the test command builds the rest.
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j "$("$root/scripts/jobs.sh")" --target orvessa nivora
data=${ORV_DATA_DIR:-$HOME/.local/share/orvessa/PROGRAM}
mkdir -p "$data"
# The program walks the data folder by the path named here ($PWD), not by
# the one the system resolved, so a link on it is seen.
cd "$data"
export PWD
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/src/app/orvessa" "$@"
fi
exec "$build/src/app/orvessa" "$@"
