#!/usr/bin/env bash
# The order save has one road (order/flow) over the order storage's seam:
# - no file outside the seam's implementations (order/OrderStorage*.cpp)
#   asks an order storage for its mode(): per-store work is the seam's;
# - saveWithEvent is called only inside order/ (the flow and the stored
#   order's edit);
# - outside order/flow no file runs a stage of an OrderStore (an object
#   named store or *Store): the road runs them in their order.
set -u
src=${1:?source folder}
cd "$src" || exit 2
storageUser='OrderStorage\b|orderStorage\('
stages='begin|mayStore|clickFeeAgreed|collect|collectShape|collectEnd|checkFailed|restore|number|adjust|write|writeStatus|handOff|writeShapeFile|savedMessage'
hits=$( (grep -rlE "$storageUser" --include='*.cpp' --include='*.h' . | grep -vE '^\./order/OrderStorage[A-Za-z]*\.cpp$' |
    while read -r f; do grep -nE '(\.|->)mode\(\)' "$f" | sed "s|^|$f:|"; done
  grep -rnE '\bsaveWithEvent\(' --include='*.cpp' --include='*.h' . | grep -vE '^\./order/'
  grep -rnE "\b([A-Za-z_]*Store|store)(\.|->)($stages)\(" --include='*.cpp' --include='*.h' . |
    grep -vE '^\./order/flow/') |
  sed 's|^\./||' | sort -t: -k1,1 -k2,2n)
if [[ -n $hits ]]; then
  echo "Save road or storage mode outside its place (the seam's operations and order/flow own them):"; echo "$hits"; exit 1
fi
exit 0
