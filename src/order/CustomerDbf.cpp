// The DBF reader of the customer record and its statistics table.
#include <chrono>

#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "order/Customer.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "tables/DbfTables.h"

namespace orv::order {

using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;
using platform::allTrim;

namespace {

// A held or missing file is tried this often before the customer counts as not found.
constexpr int kReadRetries = 2;

std::string field(const RecordPtr& r, std::string_view name) {
  const RecordValue& v = r->get(name);
  return v.text();
}

}  // namespace

Customer& Customer::read_Customer_DBF(std::string_view number, std::string_view alias) {
  const config::Settings ini = config::lensSettings();
  const std::string folder = ini.text("PATH", "SALES");
  if (!allTrim(number).empty()) cCustNumb = std::string(number);
  // The same number form as the SQL road, so "0815" finds customer 815 on both.
  cCustNumb = normalisedNumber(cCustNumb, cCustNType);

  // Our own work area has an alias of its own, so a registry table of the
  // customers open in the same thread does not clash with it.
  std::unique_ptr<DBF_Table> own;
  DBF_Table* table = nullptr;
  if (allTrim(alias).empty()) {
    own = std::make_unique<DBF_Table>(
        folder, "SALES_CUSTOMER.DBF", "CUSTREAD",
        std::vector<data::DbfIndexEntry>{{"SALES_CUSTOMER.NTX", "CUSTNUMB", false, "custnumb"}}, false, true,
        kReadRetries, false);
    if (own->aStruc) table = own.get();
  } else if (tables::dbfTableOpen(std::string(alias))) {
    table = tables::dbfTable(std::string(alias));
  }
  if (!table) return *this;

  // Right-aligned in the table's own CUSTNUMB width, as its index keys it:
  // "  4711" in six characters.
  std::string key = cCustNumb;
  if (table->aStruc)
    for (const platform::dbf::FieldInfo& f : *table->aStruc)
      if (platform::upper(f.name) == "CUSTNUMB" && f.length < static_cast<int>(key.size()) &&
          allTrim(key).size() <= static_cast<size_t>(f.length))
        key = key.substr(key.size() - static_cast<size_t>(f.length));
  RecordPtr r = table->fetchRecord(RecordValue(key), 1);
  // A customer table written before the numbers were right-aligned keeps
  // them left-aligned: the same number there, never one it only begins.
  const std::string plain = allTrim(cCustNumb);
  if (!r && !plain.empty() && plain != key) {
    r = table->fetchRecord(RecordValue(plain), 1);
    if (r && allTrim(field(r, "CustNumb")) != plain) r.reset();
  }
  if (r) {
    cCustName = field(r, "Name1");
    cActive = field(r, "EDIActive");
    cType = field(r, "CustType");
    cPassword1 = field(r, "Password1");
    cPassword2 = field(r, "Password2");
    cPassword3 = field(r, "Password3");
    cCustGroup = field(r, "MainGroup");
    cSubGroup = field(r, "SubGroup");
    cCountry = field(r, "Country");
    cLanguage = field(r, "Language");
    cStreet = field(r, "Street");
    cZipCode = field(r, "ZipCode");
    cCity = field(r, "City");
    cPhone = field(r, "Phone");
    lCustomer = true;
  }
  if (own) own->close();
  return *this;
}

bool Customer::write_Statistic(std::string_view number, double orders, bool info,
                               std::optional<std::string> priceList, std::optional<std::string> program,
                               std::string_view stamp) {
  DBF_Table table("", "STATCUST.DBF", "STATCUST", {{"STATCUST.NTX", "STATCUST", false, "custnumb"}}, false,
                  false, 10);
  if (!table.aStruc || table.aIndex.empty()) {
    table.close();
    return false;
  }
  if (!allTrim(number).empty()) cCustNumb = std::string(number);

  const auto entry = [&](const RecordPtr& r) {
    const RecordValue today(data::toRecordDate(platform::today()));
    const RecordValue now(platform::currentTimeText());
    if (info) {
      r->set("InfoDate", today);
      r->set("InfoTime", now);
    } else if (priceList) {
      r->set("PriceList", *priceList);
      r->set("PriceLDate", today);
      r->set("PriceLTime", now);
    } else if (program) {
      r->set("Program", *program);
      r->set("ProgDate", today);
      r->set("ProgTime", now);
    } else {
      r->set("OrdCount", r->get("OrdCount").number() + orders);
      r->set("OrdDate", today);
      r->set("OrdTime", now);
    }
    // The stamp keeps a field of its own: InfoTime stays the time of the information entry.
    const std::string s(stamp);
    r->set("InfoStamp",
           s.empty() ? std::string("UNKNOWN") : s.substr(0, 6) + (s.size() > 8 ? s.substr(8, 2) : ""));
  };

  bool ok = false;
  if (RecordPtr r = table.fetchRecord(RecordValue(cCustNumb), 1)) {
    const long recno = table.nRecNo;
    entry(r);
    ok = table.update(r, recno);
  } else {
    // A first row is appended by one workstation at a time; the seek is
    // repeated under the lock, so a row another one added meanwhile is used.
    platform::FileLock guard = platform::FileLock::lockOwn(
        platform::hostPath("STATCUST.LCK"), platform::LockMode::Exclusive, std::chrono::seconds(10));
    if (guard) {
      if (RecordPtr again = table.fetchRecord(RecordValue(cCustNumb), 1)) {
        const long recno = table.nRecNo;
        entry(again);
        ok = table.update(again, recno);
      } else if (RecordPtr fresh = table.Record()) {
        fresh->set("CustNumb", cCustNumb);
        fresh->set("OrdCount", 0.0);
        entry(fresh);
        ok = table.insert(fresh);
      }
    }
  }
  table.close();
  return ok;
}

}  // namespace orv::order
