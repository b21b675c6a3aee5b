#include "data/sql/SQL_Select.h"
const char* statement = "DELETE FROM prices";
