#!/usr/bin/env bash
# The windows run no SQL of their own: no file under windows/ includes
# data/sql/, holds a statement text or opens a transaction. Their reads and
# writes live in the domain areas below, where they are tested without a
# display. Files in the allow-list (one path below src/ a line, # comments)
# are not checked yet.
set -u
src=${1:?source folder}
allow=${2:-}
[[ -d $src/windows ]] || { echo "no windows folder in $src"; exit 2; }
patterns=(
  '#include[[:space:]]*"data/sql/'
  '"[[:space:]]*(SELECT|INSERT|UPDATE|DELETE)[[:space:]]'
  '\<(BeginTransaction|EndTransaction|RollbackTransaction|SqlTransaction|inTransaction)\>'
)
allowed=()
if [[ -n $allow ]]; then
  while IFS= read -r line; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    [[ -n $line ]] && allowed+=("$line")
  done <"$allow"
fi
hits=""
for pattern in "${patterns[@]}"; do
  found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$src/windows")
  [[ -n $found ]] && hits+="$found"$'\n'
done
faults=""
while IFS= read -r hit; do
  [[ -z $hit ]] && continue
  file=${hit%%:*}
  rel=${file#"$src"/}
  skip=0
  for entry in "${allowed[@]}"; do [[ $rel == "$entry" ]] && skip=1 && break; done
  ((skip)) || faults+="$hit"$'\n'
done <<<"$hits"
if [[ -n $faults ]]; then
  echo "SQL in a window file (move the read or write into its domain area):"
  printf '%s' "$faults" | sort -u -t: -k1,1 -k2,2n
  exit 1
fi
exit 0
