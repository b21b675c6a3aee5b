#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "data/RecordValue.h"
#include "data/sql/SqlBound.h"

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::data {

class SQL_Connection;

// The tables of a database (Oracle: of an owner), in name order, each row
// holding the name first; cGroup "ALL", "ARC", "MAS", "ACT" or empty (every
// row as read).
RecordRows getTableList(const std::string& cDatabase, std::shared_ptr<SQL_Connection> oConnection = nullptr,
                        const std::string& cGroup = "");

// "ARC", "MAS" or "ACT" for a table name.
std::string tableGroup(const std::string& name);

// getTableList by name. A settings expression has no connection to hand
// over: the function runs on the program's connection.
void registerTableListFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::data
