#include "util/sql/CustomerImport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "util/FileListing.h"
#include "util/FixedWidthFile.h"

namespace fs = std::filesystem;

namespace orv::util::sql {
using data::RecordPtr;
using data::RecordValue;
using data::SQL_Connection;
using data::SQL_Update;
using data::SqlWhere;

using config::SPLITTEXT;
using config::TIniFile;

namespace {

std::string field(const std::vector<std::string>& f, size_t i, size_t width) {
  return platform::allTrim(f[i].substr(0, width));
}

}  // namespace

int VQR_GETCUSTOMER(const CustomerImportLog& logIn, const std::string& folder, const std::string& mask) {
  auto log = [&](const std::string& text, int level) {
    if (logIn) logIn(text, level);
  };
  std::vector<fs::path> files = matchingFiles(folder, mask);
  if (files.empty()) {
    log("No customer file", 1);
    return 0;
  }
  auto conn = std::make_shared<SQL_Connection>("SQL", "VQR");
  if (!conn->connect()) {
    log("No SQL Connection VQR", 1);
    conn->destroy();
    return 0;
  }
  log("Select customers from " + folder + mask, 3);
  struct Customer {
    std::vector<std::string> fields;
    size_t file;
  };
  std::vector<Customer> customers;
  for (size_t i = 0; i < files.size(); ++i) {
    std::ifstream in(files[i], std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    for (const std::string& line : SPLIT(buf.str(), "\r\n"))
      if (!line.empty()) customers.push_back({SPLITTEXT(platform::ansiToOem(line), ";", true, 14), i});
  }
  log("Customers " + std::to_string(customers.size()), 3);

  const config::Settings tableIni = config::tableSettings();
  const bool branch = tableIni.logical("SALES_CUSTOMER", "BRANCH", false);
  std::vector<bool> fileComplete(files.size(), true);
  SQL_Update table("sales_customer", conn);
  for (const Customer& c : customers) {
    const std::vector<std::string>& f = c.fields;
    log("Import Customer " + f[0], 4);
    const std::string number = platform::padL(f[0], 10);
    RecordPtr rec = table.fetchRecord(SqlWhere::keys({RecordValue(number)}));
    const bool isNew = !rec;
    if (isNew) rec = table.Record();
    std::string edi = field(f, 10, 1);
    const std::pair<const char*, std::string> columns[] = {{"CustNumb", number},
                                                           {"Name1", field(f, 1, 30)},
                                                           {"NameSh1", field(f, 2, 10)},
                                                           {"Street", field(f, 3, 30)},
                                                           {"ZipCode", field(f, 4, 10)},
                                                           {"City", field(f, 5, 30)},
                                                           {"Country", field(f, 6, 3)},
                                                           {"District", field(f, 7, 30)},
                                                           {"Region", field(f, 8, 30)},
                                                           {"Language", field(f, 9, 3)},
                                                           {"EDIActive", edi == "1" ? "1" : "0"},
                                                           {"Password1", field(f, 11, 30)},
                                                           {"Currency", field(f, 12, 3)}};
    for (const auto& [column, value] : columns) rec->set(column, RecordValue(value));
    if (branch) rec->set("Branch", RecordValue(field(f, 13, 10)));
    rec->set("CustType", RecordValue("A"));
    rec->set("Partner", RecordValue("   "));
    bool written = isNew ? table.insert(rec) : table.update(rec, SqlWhere::keys({RecordValue(number)}));
    if (!written || (table.nError != 0 && table.nError != -1)) {
      fileComplete[c.file] = false;
      log("Customer " + f[0] + " could not be written", 1);
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    if (fileComplete[i])
      fs::remove(files[i], ec);
    else
      log("Customer file kept: " + files[i].filename().string(), 1);
  }
  table.destroy();
  conn->destroy();
  return static_cast<int>(customers.size());
}

void registerCustomerImportFunctions(platform::FunctionRegistry& r) {
  using platform::Value;
  // Messages go to the log object's Log(text, level, context).
  r.bind(
      "VQR_GETCUSTOMER",
      [](const Value& logObject, const Value& context, const std::string& folder, const std::string& mask) {
        CustomerImportLog log = [logObject, context](const std::string& text, int level) {
          if (logObject.isObject())
            platform::callMethod(logObject, "Log", {Value(text), Value(level), context});
        };
        return VQR_GETCUSTOMER(log, folder, mask);
      },
      {"oLog", "xContext", {"cFolder", ""}, "cMask"});
}

}  // namespace orv::util::sql
