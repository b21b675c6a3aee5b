// A production status event copied into the two dBase tables of an outside
// laboratory program: its order row takes the status, its history gets a row.
// The tables are the other program's: nothing here creates a table or an
// index it does not keep.
#include <cctype>

#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordObject.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Paths.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/FendrakeOrders.h"
#include "production/status/Status_Single.h"

namespace orv::production {
using data::DBF_Table;
using data::DbfIndexEntry;
using data::RecordPtr;
using data::RecordValue;

namespace {

struct ForeignTable {
  const char* file;
  const char* alias;
  std::vector<DbfIndexEntry> indexes;
};
const ForeignTable kHistory{
    "AUFSTAT.DBF", "as", {{"AUFSTAT.NTX", "STATUS", false, "vknl+STR(sysnumm,6)+ausdat+austim"}}};
const ForeignTable kOrders{"AUFSUMME.DBF",
                           "da",
                           {{"AUFSUMME.NTX", "AUFSUMME", false, "STR(akdnr,7)+DTOS(adate)+agltr+akomm"},
                            {"AUFSYSNR.NTX", "SYSNUMM", false, "sysnumm"}}};

void note(const std::string& text) { platform::runtimeLog("Outside laboratory status: " + text); }

// The folder as a program path ending in a separator; "" when not set.
std::string foreignFolder() {
  std::string folder = platform::allTrim(config::lensSettings().text("PATH", "FENDRAKEPATH"));
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// The table with the indexes the other program keeps; null when the table
// is not there. An index whose file is missing is left out (and logged).
std::shared_ptr<DBF_Table> openForeign(const std::string& folder, const ForeignTable& t) {
  if (!platform::fileExists(folder + t.file)) {
    note(std::string(t.file) + " is not in " + folder + "; nothing written");
    return nullptr;
  }
  std::vector<DbfIndexEntry> kept;
  for (const DbfIndexEntry& e : t.indexes) {
    if (platform::fileExists(folder + e.cFile))
      kept.push_back(e);
    else
      note(e.cFile + " is not in " + folder + "; the table is used without it");
  }
  return std::make_shared<DBF_Table>(folder, t.file, t.alias, kept, false, false, 10, false);
}

bool hasIndex(const DBF_Table& t, std::string_view tag) {
  for (const data::DbfOpenIndex& i : t.aIndex)
    if (platform::upper(i.cTag) == tag) return true;
  return false;
}

// The host order number as the other program keys it: digits only.
std::optional<double> hostNumber(const std::string& text) {
  const std::string t = platform::allTrim(text);
  if (t.empty() || t.size() > 15) return std::nullopt;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::stod(t);
}

}  // namespace

bool writeFendrakeOrders(const std::vector<FendrakeOrder>& orders, std::vector<bool>& written,
                         std::string& error) {
  written.assign(orders.size(), false);
  const std::string folder = foreignFolder();
  if (folder.empty()) {
    error = config::text(98872);
    return false;
  }
  if (!platform::fileExists(folder + kOrders.file)) {
    error = config::text(98873, {kOrders.file, folder});
    return false;
  }
  const std::shared_ptr<DBF_Table> da = openForeign(folder, kOrders);
  if (!da || !da->aStruc) {
    error = config::text(98874, {kOrders.file, folder});
    return false;
  }
  const bool keyed = hasIndex(*da, "SYSNUMM");
  for (std::size_t i = 0; i < orders.size(); ++i) {
    const FendrakeOrder& o = orders[i];
    const std::optional<double> sysnumm = hostNumber(o.number);
    if (!sysnumm) {
      note("order \"" + platform::allTrim(o.number) + "\" is not a number; not written");
      continue;
    }
    // A customer number the other program cannot key counts as 0.
    const double customer = hostNumber(o.customer).value_or(0);
    RecordPtr row = da->Record();
    row->set("sysnumm", *sysnumm);
    row->set("akdnr", customer);
    row->set("asatz", 1.0);
    row->set("adate", RecordValue(data::toRecordDate(o.date)));
    row->set("akomm", o.reference);
    row->set("status", o.status);
    row->set("statdate", RecordValue(data::toRecordDate(o.statDate)));
    row->set("stattime", o.statTime);
    // Sent again: the row the program holds takes the new values. A look its
    // index cut short would append a second row: this and the later orders
    // are not written.
    const bool held = keyed && da->fetchRecord(RecordValue(*sysnumm), data::DbfOrder("SYSNUMM"));
    if (!held && !da->cWalkError.empty()) {
      error = da->cWalkError;
      da->close();
      return false;
    }
    written[i] = held ? da->update(row, da->nRecNo) : da->insert(row);
    if (!written[i]) note("order " + platform::allTrim(o.number) + " was not written (locked?)");
  }
  da->close();
  return true;
}

bool Status_Single::open_Table_Fendrake() {
  close_Table_Fendrake();
  const std::string folder = foreignFolder();
  if (folder.empty()) {
    note("FENDRAKEPATH of section PATH is empty; nothing written");
    return false;
  }
  oT_as = openForeign(folder, kHistory);
  if (oT_as) oT_da = openForeign(folder, kOrders);
  if (!oT_as || !oT_da) {
    close_Table_Fendrake();
    return false;
  }
  for (const auto& t : {oT_as, oT_da})
    if (!t->aStruc) {
      fail(-1, "outside laboratory table " + t->cFileName + " in " + folder + " could not be opened");
      close_Table_Fendrake();
      return false;
    }
  return true;
}

bool Status_Single::close_Table_Fendrake() {
  for (auto* t : {&oT_as, &oT_da}) {
    if (*t) (*t)->close();
    t->reset();
  }
  return true;
}

bool Status_Single::write_Fendrake_Status(bool open) {
  const std::optional<double> sysnumm = hostNumber(cOrdNumbH);
  if (!sysnumm) {
    note("order " + platform::allTrim(cOrdNumb) + " has no numeric host order number (\"" + cOrdNumbH +
         "\"); nothing written");
    return true;
  }
  // An empty key counts as a missing one.
  std::string type = config::edition().configuration();
  if (type.empty()) type = config::edition().kestrolin();
  if (type.empty()) type = "WOQ";
  std::string time;
  if (cStatTime.size() >= 8) time = cStatTime.substr(0, 2) + cStatTime.substr(3, 2) + cStatTime.substr(6, 2);
  const std::string date = dStatDate.empty() ? std::string() : dStatDate.dtos().substr(2, 6);

  if (open && !open_Table_Fendrake()) return true;
  if (!oT_as || !oT_da) {
    note("the tables are not open; nothing written");
    return true;
  }

  if (hasIndex(*oT_da, "SYSNUMM")) {
    const RecordPtr row = oT_da->fetchRecord(RecordValue(*sysnumm), data::DbfOrder("SYSNUMM"));
    // Not found behind an index cut short: the order's row may be there, so
    // no history is written beside a row left as it was.
    if (!row && !oT_da->cWalkError.empty()) {
      fail(-2, config::text(98728, {cStatus, platform::allTrim(cOrdNumbH), oT_da->cWalkError}));
      if (open) close_Table_Fendrake();
      return true;
    }
    if (row) {
      const long recNo = oT_da->nRecNo;
      RecordPtr set = oT_da->Record();
      set->set("status", cStatus);
      set->set("statdate", RecordValue(data::toRecordDate(dStatDate)));
      set->set("stattime", cStatTime);
      set->set("statbs", cStatUser);
      if (!oT_da->update(set, recNo))
        fail(-1, "outside laboratory order " + platform::allTrim(cOrdNumbH) + " was not updated (locked?)");
    }
  } else {
    note("AUFSUMME has no index SYSNUMM; the order row is not updated");
  }

  RecordPtr hist = oT_as->Record();
  hist->set("vknl", type);
  hist->set("sysnumm", *sysnumm);
  hist->set("status", cStatus);
  hist->set("ausdat", date);
  hist->set("austim", time);
  hist->set("ausbs", cStatUser);
  if (!oT_as->insert(hist))
    fail(-1, "outside laboratory history of order " + platform::allTrim(cOrdNumbH) + " was not written");

  if (open) close_Table_Fendrake();
  return true;
}

}  // namespace orv::production
