#include "data/sql/SQL_Select.h"
#include "ui/Window.h"
// An allowed comment: SELECT without quotes is not a statement.
const char* caption = "Select a frame";
const char* statement = "SELECT ordnumb FROM orders WHERE ordnumb = ?";
void save(Connection& c) { c.BeginTransaction(); }
