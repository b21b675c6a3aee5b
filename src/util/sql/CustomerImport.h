#pragma once
// Customer master data of another system (";"-separated text files) into
// the SQL customer table.
#include <functional>
#include <string>

namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// Receives every message with its level (the caller's log object).
using CustomerImportLog = std::function<void(const std::string& text, int level)>;

// Reads every file matching folder + mask, inserts new customers and
// overwrites existing ones in sales_customer (connection section "SQL", type
// "VQR"), and deletes each file whose customers were all written; a file with
// a failed customer stays and is logged. Returns the number of customer
// lines read, 0 without files or connection.
int VQR_GETCUSTOMER(const CustomerImportLog& log, const std::string& folder, const std::string& mask);

// Registers the functions above by name.
void registerCustomerImportFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
