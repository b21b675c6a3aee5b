#!/usr/bin/env bash
# The core, data and domain areas must not see Qt; only ui/, windows/, print/,
# app/ and updater/ may.
set -u
src=${1:?source folder}
gui='^(ui|windows|print|app|updater)$'
bad=0
for dir in "$src"/*/; do
  area=$(basename "$dir")
  [[ $area =~ $gui ]] && continue
  if hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/)' "$dir" 2>/dev/null); then
    echo "Qt header in area '$area':"; echo "$hits"; bad=1
  fi
done
exit $bad
