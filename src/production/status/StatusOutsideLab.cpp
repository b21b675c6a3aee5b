// The outside lab program's status of one customer's orders, read from its
// dBase tables AUFSUMME (orders with their current status) and STATUS (the
// status catalogue). Both are the other program's: opened shared and
// read-only for the call only.
#include <cmath>
#include <map>

#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/ValueConvert.h"
#include "data/dbf/DBF_Table.h"
#include "data/dbf/DbfUserText.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/status/StatusEditionRules.h"
#include "production/status/Status_Multi.h"

namespace orv::production {
using data::DBF_Table;
using data::RecordRow;
using data::RecordValue;

namespace {

void note(const std::string& text) { platform::runtimeLog("Outside lab status: " + text); }

std::string dataFolder() {
  const config::Settings ini = config::lensSettings();
  std::string folder = ini ? platform::allTrim(ini.text("PATH", "DATA")) : std::string();
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// Opened shared and read-only; null (and logged) when the table or its
// index did not open, why then in the user's words.
std::shared_ptr<DBF_Table> openReadOnly(const std::string& folder, const std::string& file,
                                        const std::string& alias, const data::DbfIndexEntry& index,
                                        std::string& why) {
  // Its folder may be one other users write: a link or a second name there
  // is named, and what it points at is never read for the lab's. The
  // engine judges what it opened too, so one swapped in after this look
  // is refused as well and named here.
  const auto refusedName = [&] {
    for (const std::string& name : {file, index.cFile}) {
      const platform::NameLook look = platform::lookAtName(platform::hostPath(folder + name));
      if (std::string refused = config::readRefusalText(folder + name, look); !refused.empty()) {
        note(folder + name + " is no plain file with one name");
        why = std::move(refused);
        return true;
      }
    }
    return false;
  };
  if (refusedName()) return nullptr;
  // The other program's index is read, never made.
  if (!platform::fileExists(folder + index.cFile)) {
    note((folder.empty() ? std::string("working folder: ") : folder) + index.cFile + " is missing");
    why = data::indexMissingText(folder + index.cFile);
    return nullptr;
  }
  auto t = std::make_shared<DBF_Table>(folder, file, alias, std::vector<data::DbfIndexEntry>{index}, false,
                                       true, 3, false);
  if (!t->aStruc || t->aIndex.empty()) {
    note((folder.empty() ? std::string("working folder") : folder) + file + " could not be opened");
    const std::string error = t->cOpenError;
    t->close();
    if (refusedName()) return nullptr;
    // Locked, or its index emptied by the other program's rebuild.
    why = error.starts_with("index file ") ? data::indexNotUsableText(folder + index.cFile, true, error)
                                           : data::tableNotOpenedText(folder + file, false, error);
    return nullptr;
  }
  return t;
}

// Field positions by name (any case); a field the table lacks reads as unset.
class Fields {
 public:
  explicit Fields(const DBF_Table& t) {
    for (std::size_t i = 0; i < t.aStruc->size(); ++i) at_[platform::upper((*t.aStruc)[i].name)] = i;
  }
  const RecordValue& get(const RecordRow& row, std::string_view name) const {
    static const RecordValue none;
    const auto it = at_.find(platform::upper(name));
    return it != at_.end() && it->second < row.size() ? row[it->second] : none;
  }

 private:
  std::map<std::string, std::size_t> at_;
};

platform::Date dateOf(const RecordValue& v) {
  if (v.isDate()) return data::toDate(v.date());
  return platform::Date::fromDtos(platform::allTrim(v.text()));
}

long long whole(double n) { return std::llround(n); }

}  // namespace

platform::ArrayPtr Status_Multi::getStatus_OW(const std::string& custNumb, const std::string& edition) {
  const std::string folder = dataFolder();
  aStatus = std::make_shared<platform::Array>();
  cError.clear();
  // Whatever stands at a name is the lab's table there: one that is no
  // plain file is named when it is opened, never taken for none.
  const auto there = [](const std::string& name) {
    return platform::lookAtName(platform::hostPath(name)).what != platform::AtName::Nothing;
  };
  if (!there(folder + "AUFSUMME.DBF")) return aStatus;
  const config::Edition lab({}, edition, {});

  std::string statusFolder;
  bool withTexts = true;
  if (there("STATUS.DBF"))
    statusFolder.clear();
  else if (there(folder + "STATUS.DBF"))
    statusFolder = folder;
  else
    withTexts = false;

  std::shared_ptr<DBF_Table> st, da;
  auto closeAll = [&] {
    for (auto* t : {&st, &da}) {
      if (*t) (*t)->close();
      t->reset();
    }
  };
  // No list is no answer: the caller is told why there is none.
  const auto refuse = [&](const std::string& why) {
    cError = config::text(98729, {platform::allTrim(custNumb), why});
    aStatus = std::make_shared<platform::Array>();
    closeAll();
    return aStatus;
  };
  std::string why;
  if (withTexts) {
    st = openReadOnly(statusFolder, "STATUS.DBF", "st", {"STATUS.NTX", "STATUS", false, "status"}, why);
    if (!st) return refuse(why);
  }
  da = openReadOnly(folder, "AUFSUMME.DBF", "da",
                    {"AUFSUMME.NTX", "AUFSUMME", false, "STR(akdnr,7)+DTOS(adate)+agltr+akomm"}, why);
  if (!da) return refuse(why);

  const long long customer = whole(data::leadingNumber(custNumb));
  const std::string key = platform::padL(std::to_string(customer), 7);
  const Fields f(*da);
  const data::RecordRows rows =
      da->fetchArray(data::DbfKeyRange(RecordValue(key)), data::DbfOrder("AUFSUMME"));
  // A list or status text its index cut short is not the other program's:
  // no list rather than a part of one.
  if (!da->cWalkError.empty()) return refuse(da->cWalkError);
  std::optional<Fields> sf;
  if (st) sf.emplace(*st);

  for (const RecordRow& r : rows) {
    if (whole(f.get(r, "akdnr").number()) != customer) break;
    const std::string status = f.get(r, "status").text();
    if (whole(f.get(r, "asatz").number()) != 1 || platform::allTrim(status).starts_with("ST")) continue;
    auto e = std::make_shared<Status_Single>();
    e->clear();
    e->lAnswer = true;
    e->cReference = f.get(r, "akomm").text();
    e->cStatus = status;
    e->dStatDate = dateOf(f.get(r, "statdate"));
    e->cStatTime = f.get(r, "stattime").text();
    e->cStatText = platform::padR(status, 20);
    if (st) {
      // A keyed read finds the first key that begins with the code; only
      // the code itself counts.
      const data::RecordRows found =
          st->fetchArray(data::DbfKeyRange(RecordValue(status)), data::DbfOrder("STATUS"));
      if (!st->cWalkError.empty()) return refuse(st->cWalkError);
      for (const RecordRow& s : found)
        if (platform::allTrim(sf->get(s, "status").text()) == platform::allTrim(status)) {
          e->cStatText = sf->get(s, "stgruppe").text();
          break;
        }
    }
    const std::string aporto = f.get(r, "aporto").text(), apriori = f.get(r, "apriori").text();
    if (outsideNumberFromAporto(lab) && !platform::allTrim(aporto).empty())
      e->cOrdNumbX = aporto;
    else if (outsideNumberFromApriori(lab) && !platform::allTrim(apriori).empty())
      e->cOrdNumbX = apriori;
    else
      e->cOrdNumbX = platform::padL(std::to_string(whole(f.get(r, "sysnumm").number())), 6, '0');
    platform::Date delivery;
    if (deliveryDateFromStatbs(lab)) {
      const std::string six = f.get(r, "statbs").text().substr(0, 6);
      if (data::leadingNumber(six) > 0) delivery = platform::Date::fromDtos("20" + six);
    }
    if (delivery.empty()) delivery = dateOf(f.get(r, "ausdat"));
    e->dDelvDate = delivery;
    aStatus->push_back(platform::Value(e));
  }
  closeAll();
  return aStatus;
}

}  // namespace orv::production
