#!/usr/bin/env bash
# The windows run no SQL of their own: no file under windows/ includes
# data/sql/, holds a statement text or opens a transaction. Their reads and
# writes live in the domain areas below, where they are tested without a
# display.
set -u
src=${1:?source folder}
[[ -d $src/windows ]] || { echo "no windows folder in $src"; exit 2; }
patterns=(
  '#include[[:space:]]*"data/sql/'
  '"[[:space:]]*(SELECT|INSERT|UPDATE|DELETE)[[:space:]]'
  '\<(BeginTransaction|EndTransaction|RollbackTransaction|SqlTransaction|inTransaction)\>'
)
hits=""
for pattern in "${patterns[@]}"; do
  found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$src/windows")
  [[ -n $found ]] && hits+="$found"$'\n'
done
if [[ -n $hits ]]; then
  echo "SQL in a window file (move the read or write into its domain area):"
  printf '%s' "$hits" | sort -u -t: -k1,1 -k2,2n
  exit 1
fi
exit 0
