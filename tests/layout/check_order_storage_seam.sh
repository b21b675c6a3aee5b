#!/usr/bin/env bash
# Orders are read and written through order::OrderStorage: outside order/
# no file calls the DBF or SQL variants of the order (the *_DBF_Order and
# *_SQL_Order methods and set_SQL_HeaderData, by call or by name) nor
# includes order/dbf/ or order/sql/.
set -u
src=${1:?source folder}
cd "$src" || exit 2
variants='\b((read|readfast|write|lock|delete|update|check)_(DBF|SQL)_Order|set_(DBF|SQL)_HeaderData)\b'
includes='#\s*include\s*[<"]order/(dbf|sql)/'
# The production records are their own class with variants of the same
# names, whose SQL rows go through the order's row batches; the DBF status
# records are written under the order's own journal.
# The price header has a set_SQL_HeaderData of its own (the delivery stamp
# of its price records), which is no order's.
hits=$( (grep -rnE "$variants" --include='*.cpp' --include='*.h' . | grep -vE '^\./(order|production/record)/' |
    grep -vE '^\./pricing/(Price_Header\.h|PriceRecordsSql\.cpp|DeliveryNoteSql\.cpp):[0-9]+:.*\bset_SQL_HeaderData\b'
  grep -rnE "$includes" --include='*.cpp' --include='*.h' . | grep -vE '^\./order/' |
    grep -vE '^\./production/record/[A-Za-z_]+\.cpp:[0-9]+:#include "order/sql/OrderRowBatch\.h"' |
    grep -vE '^\./production/status/[A-Za-z_]+\.cpp:[0-9]+:#include "order/dbf/OrderDbfTables\.h"') |
  sed 's|^\./||' | sort -t: -k1,1 -k2,2n)
if [[ -n $hits ]]; then
  echo "Order storage variant or header outside order/ (go through order::OrderStorage):"; echo "$hits"; exit 1
fi
exit 0
