// The customer table reloaded from the list the maker's server keeps for
// this installation. The whole list is read first and written into a new
// table beside the old one; only a complete new table takes its place.
#include <filesystem>
#include <system_error>

#include "config/LanguageText.h"
#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/FileRights.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/dbf/DbfTypes.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "transfer/Communication.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"
#include "transfer/update/UpdateText.h"

namespace orv::transfer::update {

namespace fs = std::filesystem;
using config::text;
using platform::Value;

namespace {

constexpr const char* kAlias = "CUSTOMER";

using Row = std::vector<std::pair<int, Value>>;

// The list's lines as records of the table: number, password and name
// required, the city when given; each value cut to its field.
std::vector<Row> rowsOf(const std::string& list, data::DBF_Table& table) {
  auto field = [&](const char* name, const std::string& value, Row& row) {
    const int i = table.fieldIndex(name);
    if (i < 0 || !table.aStruc) return;
    const auto length = static_cast<std::size_t>((*table.aStruc)[static_cast<std::size_t>(i)].length);
    row.emplace_back(i, Value(value.substr(0, length)));
  };
  std::vector<Row> rows;
  for (const std::string& line : config::SPLITTEXT(list, "\r\n")) {
    const std::vector<std::string> f = config::SPLITTEXT(line, ";", true);
    if (f.size() < 3) continue;
    Row row;
    field("CUSTNUMB", f[0], row);
    field("PASSWORD1", f[1], row);
    field("NAME1", f[2], row);
    if (f.size() > 3) field("CITY", f[3], row);
    field("CUSTTYPE", "A", row);
    rows.push_back(std::move(row));
  }
  return rows;
}

// A new table of the live one's structure in the current layout (a table
// an earlier release made gets the fields added since) filled with the
// list; false unless it holds every line.
bool writeTable(const data::DBF_Table& live, const fs::path& path, const std::string& list) {
  std::string error;
  if (!live.aStruc ||
      !platform::dbf::createTable(path, tables::currentFields(kAlias, *live.aStruc), &error)) {
    platform::runtimeLog("Customer list: " + path.string() + ": " + error);
    return false;
  }
  data::DBF_Table fresh("", platform::programPath(path), "custnew", {}, true, false, 1, false);
  if (!fresh.aStruc) return false;
  const std::vector<Row> rows = rowsOf(list, fresh);
  bool ok = true;
  for (const Row& row : rows) ok = ok && fresh.appendValues(row);
  ok = ok && fresh.commit() && fresh.recordCount() == static_cast<long>(rows.size());
  fresh.close();
  return ok;
}

fs::path memoOf(const fs::path& table) { return fs::path(table).replace_extension(".DBT"); }

}  // namespace

bool GETCUSTOMERLIST() {
  OnlineRun run("INFO");
  run.openStatus();
  run.status(10329);
  Communication& c = run.connect(Value());
  c.SetSOAPVar(Value("CUSTOMERLIST"));
  run.status(10332);
  const ServiceAnswer answer = judgeAnswer(c.ExecuteService("INFO", nullptr, "GetCustomerList"), false);
  if (answer.kind == ServiceAnswer::Kind::Fault) return run.fail(answer.fault);
  if (answer.kind != ServiceAnswer::Kind::Response) return run.fail(text(10136));
  if (!pub().oLensIni) return run.fail(text(10136));
  const config::TIniFile& lens = *pub().oLensIni;

  run.status(10363);
  tables::CLOSE_DBF_TABLE(kAlias);
  run.status(10364);
  auto reopenShared = [&] {
    tables::CLOSE_DBF_TABLE(kAlias);
    return tables::OPEN_DBF_TABLE(kAlias, lens);
  };
  // Alone, so no other workstation reads a table half exchanged.
  data::DBF_Table* live = tables::OPEN_DBF_TABLE(kAlias, lens, true) && tables::dbfTableOpen(kAlias)
                              ? tables::dbfTable(kAlias)
                              : nullptr;
  if (!live) {
    reopenShared();
    return run.fail(text(10364) + ": " + text(10118));
  }
  run.status(10365);
  const fs::path path = platform::hostPath(live->cPath + live->cFileName);
  const fs::path fresh = fs::path(path).replace_filename("SALES_CUSTOMER_NEW.DBF");
  const fs::path old = fs::path(path).replace_filename("SALES_CUSTOMER_OLD.DBF");
  std::error_code ec;
  for (const fs::path& p : {fresh, memoOf(fresh), old, memoOf(old)}) platform::removeName(p);
  if (!writeTable(*live, fresh, answer.text)) {
    platform::removeName(fresh);
    platform::removeName(memoOf(fresh));
    reopenShared();
    return run.fail(text(10365) + ": " + platform::programText(path));
  }
  // The shop's other users open the new table as they did the old one.
  platform::keepRightsOf(fresh, path);
  platform::keepRightsOf(memoOf(fresh), memoOf(path));
  tables::CLOSE_DBF_TABLE(kAlias);
  const bool memo = fs::exists(memoOf(path), ec);
  auto rename = [&](const fs::path& from, const fs::path& to) { return platform::renameName(from, to) == 0; };
  const bool ok = rename(path, old) && (!memo || rename(memoOf(path), memoOf(old))) && rename(fresh, path) &&
                  (!memo || rename(memoOf(fresh), memoOf(path)));
  if (!ok) {
    rename(old, path);
    if (memo) rename(memoOf(old), memoOf(path));
    platform::removeName(fresh);
    platform::removeName(memoOf(fresh));
    reopenShared();
    return run.fail(text(10365) + ": " + platform::programText(path));
  }
  // The passwords stand in clear, as the other readers of the table expect:
  // at least no one outside its owner and the shop's group may read the file.
  platform::narrowPlainFile(path, 0770);
  // The indexes of the old records are built anew when the table opens.
  for (const char* index : {"SALES_CUSTOMER.NTX", "SALES_CUSTNAME.NTX"})
    platform::removeName(fs::path(path).replace_filename(index));
  platform::removeName(old);
  platform::removeName(memoOf(old));
  run.status(10366);
  reopenShared();
  run.closeTransfer();
  platform::showMessage(text(10367));
  return true;
}

}  // namespace orv::transfer::update
