#pragma once
// Customer master data of another system (";"-separated text files) into
// the SQL customer table.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::data {
class RecordObject;
}
namespace orv::platform {
class FunctionRegistry;
}

namespace orv::util::sql {

// Receives every message with its level (the caller's log object).
using CustomerImportLog = std::function<void(const std::string& text, int level)>;

// What an edition's customer files hold and how their customers are written.
struct CustomerImportRules {
  std::string selectText = "Select customers";  // logged at level 3 before reading
  bool lineToOem = false;                       // each line from ANSI to OEM before it is split
  size_t minFields = 2;                         // shorter records are padded
  // The record's key, or nothing when the record is refused (why says so).
  std::function<std::optional<std::string>(const std::vector<std::string>& fields, std::string& why)> key;
  // The text after "Import Customer " (level 4).
  std::function<std::string(const std::vector<std::string>& fields, const std::string& key)> logText;
  // Sets the columns of a new or a known customer.
  std::function<void(data::RecordObject& record, const std::vector<std::string>& fields,
                     const std::string& key, bool isNew)>
      fill;
};

// Reads the files (connection section "SQL", type "VQR"), inserts new
// customers and updates known ones in sales_customer, and deletes each file
// whose customers were all written; a file with a refused or failed
// customer stays (the next run repeats it safely) and is logged at level 1.
// Returns the number of customer records read, 0 without a connection.
int importCustomerFiles(const CustomerImportLog& log, const std::vector<std::filesystem::path>& files,
                        const CustomerImportRules& rules);

// Reads every file matching folder + mask with the rules of this system's
// own customer files. Returns the number of customer lines read, 0 without
// files or connection.
int VQR_GETCUSTOMER(const CustomerImportLog& log, const std::string& folder, const std::string& mask);

// Registers the functions above by name.
void registerCustomerImportFunctions(platform::FunctionRegistry& registry);

}  // namespace orv::util::sql
