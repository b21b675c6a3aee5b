#include "util/sql/CustomerImport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/sql/SQL_Connection.h"
#include "data/sql/SQL_Update.h"
#include "platform/CodePage.h"
#include "platform/NoCase.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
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

// The first text the rules set that is longer than its column, named with
// its length only (it may be a password); nullopt when all fit.
std::optional<std::string> longerThanItsColumn(const SQL_Update& table, const data::RecordObject& rec) {
  const std::vector<std::string>& names = rec.type().members();
  for (size_t i = 0; i < names.size(); ++i) {
    const RecordValue& v = rec.values()[i];
    const std::optional<std::size_t> width = v.isText() ? table.textWidth(names[i]) : std::nullopt;
    if (width && v.text().size() > *width)
      return names[i] + " has " + std::to_string(v.text().size()) + " characters, its column " +
             std::to_string(*width);
  }
  return std::nullopt;
}

}  // namespace

int importCustomerFiles(const CustomerImportLog& logIn, const std::vector<fs::path>& files,
                        const CustomerImportRules& rules) {
  auto log = [&](const std::string& text, int level) {
    if (logIn) logIn(text, level);
  };
  auto conn = std::make_shared<SQL_Connection>("SQL", "VQR");
  if (!conn->connect()) {
    log("No SQL Connection VQR", 1);
    conn->destroy();
    return 0;
  }
  log(rules.selectText, 3);
  struct Customer {
    std::vector<std::string> fields;
    size_t file;
  };
  std::vector<Customer> customers;
  std::vector<bool> fileComplete(files.size(), true);
  for (size_t i = 0; i < files.size(); ++i) {
    // A file not read (a link or a FIFO put at its name) was not taken: it is kept.
    const platform::PlainRead read = platform::readPlainFile(files[i]);
    if (!read.bytes) {
      fileComplete[i] = false;
      log("Customer file could not be read: " + platform::programText(files[i].filename()) + ": " +
              std::strerror(read.found.error ? read.found.error : EIO),
          1);
      continue;
    }
    const std::string& text = *read.bytes;
    for (const std::string& line : SPLIT(text, "\r\n"))
      if (!line.empty())
        customers.push_back(
            {SPLITTEXT(rules.lineToOem ? platform::ansiToOem(line) : line, ";", true, rules.minFields), i});
  }
  log("Customers " + std::to_string(customers.size()), 3);

  SQL_Update table("sales_customer", conn);
  for (const Customer& c : customers) {
    const std::vector<std::string>& f = c.fields;
    std::string why;
    const std::optional<std::string> number = rules.key(f, why);
    if (!number) {
      fileComplete[c.file] = false;
      log("Customer refused: " + why, 1);
      continue;
    }
    log("Import Customer " + rules.logText(f, *number), 4);
    // A known customer gets only what the rules set; the columns they leave
    // are not written back (read and rewritten they lost their blanks).
    table.nError = 0;
    const bool isNew = !table.checkExistence(SqlWhere::keys({RecordValue(*number)}));
    if (table.nError != 0 && table.nError != -1) {
      fileComplete[c.file] = false;
      log("Customer " + platform::allTrim(*number) + " could not be looked up", 1);
      continue;
    }
    RecordPtr rec = table.Record();
    rules.fill(*rec, f, *number, isNew);
    // Refused by name here rather than by the server without a reason.
    if (const std::optional<std::string> why = longerThanItsColumn(table, *rec)) {
      fileComplete[c.file] = false;
      log("Customer refused: customer " + platform::allTrim(*number) + ": " + *why, 1);
      continue;
    }
    bool written = isNew ? table.insert(rec) : table.update(rec, SqlWhere::keys({RecordValue(*number)}));
    if (!written || (table.nError != 0 && table.nError != -1)) {
      fileComplete[c.file] = false;
      log("Customer " + platform::allTrim(*number) + " could not be written", 1);
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (fileComplete[i])
      platform::removeName(files[i]);
    else
      log("Customer file kept: " + platform::programText(files[i].filename()), 1);
  }
  table.destroy();
  conn->destroy();
  return static_cast<int>(customers.size());
}

int VQR_GETCUSTOMER(const CustomerImportLog& log, const std::string& folder, const std::string& mask) {
  std::vector<fs::path> files = matchingFiles(folder, mask);
  if (files.empty()) {
    if (log) log("No customer file", 1);
    return 0;
  }
  const bool branch = config::tableSettings().logical("SALES_CUSTOMER", "BRANCH", false);
  CustomerImportRules rules;
  rules.selectText = "Select customers from " + folder + mask;
  rules.lineToOem = true;
  rules.minFields = 14;
  rules.key = [](const std::vector<std::string>& f, std::string&) {
    return std::optional<std::string>(platform::padL(f[0], 10));
  };
  rules.logText = [](const std::vector<std::string>& f, const std::string&) { return f[0]; };
  rules.fill = [branch](data::RecordObject& rec, const std::vector<std::string>& f, const std::string& number,
                        bool) {
    const std::string edi = field(f, 10, 1);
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
    for (const auto& [column, value] : columns) rec.set(column, RecordValue(value));
    if (branch) rec.set("Branch", RecordValue(field(f, 13, 10)));
    rec.set("CustType", RecordValue("A"));
    rec.set("Partner", RecordValue("   "));
  };
  return importCustomerFiles(log, files, rules);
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
