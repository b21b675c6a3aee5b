#include "order/OrderStorage.h"
#include "order/dbf/OrderDbfTables.h"
int read(Order_Header& o) { return o.readfast_SQL_Order(Value("1"), {}); }
bool gone(Order_Header& o) { return o.delete_DBF_Order("1"); }
int later(Order_Header& o) { return storage.load(o, key); }
#include "order/sql/OrderSqlText.h"
int flagged(Order_Header& o) { return o.set_SQL_HeaderData("ERRORNUMBER", Value(-5001)); }
