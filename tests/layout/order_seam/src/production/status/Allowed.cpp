#include "order/dbf/OrderDbfTables.h"
