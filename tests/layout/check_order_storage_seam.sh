#!/usr/bin/env bash
# Orders are read and written through order::OrderStorage: outside order/
# no file calls the DBF or SQL variants of the order (the *_DBF_Order and
# *_SQL_Order methods, by call or by name) nor includes order/dbf/ or
# order/sql/.
set -u
src=${1:?source folder}
cd "$src" || exit 2
variants='\b(read|readfast|write|lock|delete|update|check)_(DBF|SQL)_Order\b'
includes='#\s*include\s*[<"]order/(dbf|sql)/'
# The production records are their own class with variants of the same
# names; the DBF status records are written under the order's own journal.
hits=$(grep -rnE "$variants|$includes" --include='*.cpp' --include='*.h' . |
  grep -vE '^\./order/' | grep -vE '^\./production/record/' |
  grep -vE '^\./production/status/[A-Za-z_]+\.cpp:[0-9]+:#include "order/dbf/OrderDbfTables\.h"' | sed 's|^\./||')
if [[ -n $hits ]]; then
  echo "Order storage variant or header outside order/ (go through order::OrderStorage):"; echo "$hits"; exit 1
fi
exit 0
