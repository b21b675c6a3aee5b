#!/usr/bin/env bash
# The key DATAACCESS is parsed only by config/StorageMode.cpp, and the store a
# caller uses is decided only in src/config (config::storageFor with what the
# caller keeps), so that every road reaches its data by the same rule.
set -u
src=${1:?source folder}
status=0
hits=$(grep -rn --include='*.cpp' --include='*.h' '"DATAACCESS"' "$src" | grep -v "^$src/config/StorageMode.cpp:")
if [[ -n $hits ]]; then
  echo "DATAACCESS read outside config/StorageMode.cpp (use config::storageFor):"
  echo "$hits"
  status=1
fi
# A section's mode asked for outside src/config decides the store there.
hits=$(grep -rnE --include='*.cpp' --include='*.h' '\bstorageMode[[:space:]]*\(' "$src" | grep -v "^$src/config/")
if [[ -n $hits ]]; then
  echo "storage mode decided outside src/config (use config::storageFor):"
  echo "$hits"
  status=1
fi
exit $status
