int store(Production_Header& h) { return h.write_SQL_Order(); }
#include "order/sql/OrderRowBatch.h"
