// The reader of the Fendrake lab program's customer files.
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "order/Customer.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace orv::order {

using data::DBF_Table;
using data::RecordPtr;
using data::RecordValue;
using platform::allTrim;

namespace {

constexpr int kReadRetries = 2;

// Both files are keyed numerically on the customer number; the key builds
// an index that is missing.
constexpr const char* kNumberKey = "kdnr";

std::string text(const RecordPtr& r, std::string_view name) { return r->get(name).text(); }

std::string threeDigits(const RecordValue& v) {
  const double n = v.isNumber() ? v.number() : platform::leadingNumber(allTrim(v.text()));
  return platform::numberToTextZero(n, 3, 0);
}

}  // namespace

Customer& Customer::read_Customer_Fendrake(std::string_view number) {
  // Without a number there is nothing to look up: the number 0 must not find a customer.
  if (allTrim(number).empty()) return *this;
  cCustNumb = std::string(number);
  const config::Settings ini = config::lensSettings();
  const std::string folder = ini.text("PATH", "DATA");
  if (!platform::fileExists(folder + "KUNDDFUE.DBF")) return *this;

  const RecordValue key(platform::leadingNumber(allTrim(cCustNumb)));
  DBF_Table ku(folder, "KUNDDFUE.DBF", "ku", {{"KUNDDFUE.NTX", "KUNDDFUE", false, kNumberKey}}, false, true,
               kReadRetries, false);
  if (!ku.aStruc || ku.aIndex.empty()) {
    ku.close();
    return *this;
  }
  if (const RecordPtr r = ku.fetchRecord(key, 1)) {
    cType = "A";
    cPassword1 = text(r, "passwort");
    cPassword3 = text(r, "passwort3");
    cCountry = allTrim(text(r, "country"));
    cLanguage = allTrim(text(r, "language"));
    const std::string active = allTrim(text(r, "aktiv"));
    if (!active.empty() && std::string_view("JA#YES#TEST").find(active) != std::string_view::npos)
      cActive = "1";
  }
  if (platform::fileExists(folder + "KDSTAM.DBF")) {
    DBF_Table kd(folder, "KDSTAM.DBF", "kd", {{"KDNUMMER.NTX", "KDNUMMER", false, kNumberKey}}, false, true,
                 kReadRetries, false);
    if (kd.aStruc && !kd.aIndex.empty()) {
      if (const RecordPtr r = kd.fetchRecord(key, 1)) {
        cCustName = allTrim(text(r, "name"));
        cCustGroup = threeDigits(r->get("gruppe"));
        cSubGroup = threeDigits(r->get("unterg"));
        cStreet = allTrim(text(r, "STRASSE"));
        cZipCode = allTrim(text(r, "PLTZ"));
        cCity = allTrim(text(r, "ORT"));
        cPhone = allTrim(text(r, "TELEFON"));
      }
    }
    kd.close();
  }
  ku.close();
  return *this;
}

}  // namespace orv::order
