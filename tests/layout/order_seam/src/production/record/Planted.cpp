#include "order/sql/OrderSqlText.h"
