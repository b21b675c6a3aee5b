#pragma once
#include <memory>
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv {

class SQL_Connection;

// Runs one statement so that an idle connection stays open; the result is not read.
void SQLKEEPALIVE(const std::string& statement, std::shared_ptr<SQL_Connection> connection = nullptr);

// Registers the functions above by name.
void registerKeepAliveFunctions(platform::FunctionRegistry& registry);

}  // namespace orv
