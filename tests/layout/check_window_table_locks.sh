#!/usr/bin/env bash
# An order's lock has one holder, a value of order::OrderStorage (OrderLock)
# that the order list hands to the order window: no file under windows/
# locks or unlocks a DBF table's record itself, nor reaches the order
# header table whose records those locks are.
set -u
src=${1:?source folder}
[[ -d $src/windows ]] || { echo "no windows folder in $src"; exit 2; }
cd "$src" || exit 2
patterns=(
  '(\.|->)(lock|unlock|tryLock|isLocked)\([^)]'
  '(\.|->)unlock\(\)'
  '"(OrdHead|ORDHEAD)'
)
hits=""
for pattern in "${patterns[@]}"; do
  found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" windows)
  [[ -n $found ]] && hits+="$found"$'\n'
done
if [[ -n $hits ]]; then
  echo "A table lock in a window file (hold the order's OrderLock and give it back through it):"
  printf '%s' "$hits" | sort -u -t: -k1,1 -k2,2n
  exit 1
fi
exit 0
