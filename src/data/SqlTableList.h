#pragma once
#include <memory>
#include <string>

#include "data/SqlValue.h"

namespace orv {

class SQL_Connection;

// The tables of a database (Oracle: of an owner), in name order, each row
// holding the name first; cGroup "ALL", "ARC", "MAS", "ACT" or empty (every
// row as read).
SqlRows getTableList(const std::string& cDatabase, std::shared_ptr<SQL_Connection> oConnection = nullptr,
                     const std::string& cGroup = "");

// "ARC", "MAS" or "ACT" for a table name.
std::string tableGroup(const std::string& name);

}  // namespace orv
