#pragma once
// Registers the SQL-backed utilities by name. The connection arguments of
// these functions take the program's connection (oSQLConnection): a settings
// expression has no other connection to hand over.
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

void registerUtilSqlFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
