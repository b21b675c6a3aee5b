#pragma once
#include <memory>
#include <string>

namespace orv::data {
class SQL_Connection;
}

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// Runs one statement so that an idle connection stays open; the result is not read.
void SQLKEEPALIVE(const std::string& statement, std::shared_ptr<data::SQL_Connection> connection = nullptr);

// Registers the functions above by name.
void registerKeepAliveFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
