#include "order/sql/OrderSqlText.h"
bool store(Order_Header& o) { return o.write_DBF_Order() && o.write_SQL_Order() == 0; }
