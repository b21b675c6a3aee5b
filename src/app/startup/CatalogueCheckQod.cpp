#include <memory>
#include <string>

#include "app/startup/LifecycleFunctions.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/dbf/DBF_Table.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/runtime/Object.h"

namespace orv::app::lifecycle {

namespace {

// Supplier QO's lens types: code padded to three, lens code followed by two
// blanks, so 14200 does not answer for 1420.
constexpr const char* kNewTypes[] = {"QO 2596  ", "QO 2602  ", "QO 2881  "};
constexpr const char* kOldTypes[] = {"QO 1001  ", "QO 1420  "};
// Catalogues from this date on hold the new lens types.
constexpr double kNewCatalogue = 20120300;
constexpr const char* kDemandedCatalogue = "20120315";

template <size_t N>
bool anyFound(data::DBF_Table& table, const char* const (&keys)[N]) {
  for (const char* key : keys)
    if (table.seekKey(platform::Value(key))) return true;
  return false;
}

// A local workstation of a multi-user installation keeps its own settings.
std::shared_ptr<config::TIniFile> userSettings() {
  const platform::Value& user = pub().oPubUser;
  if (user.isObject()) {
    const bool multi = platform::getMember(user, "lMulti").value.logical();
    const std::string type = platform::getMember(user, "cType").value.text();
    if (multi && type == "LOCAL" && pub().oUserAdd) return pub().oUserAdd;
  }
  return pub().oUserIni;
}

}  // namespace

void CHECKPRICELISTQOD() {
  const std::unique_ptr<data::DBF_Table> lensType = data::DBF_Table::attach("lenstype");
  const std::shared_ptr<config::TIniFile> ini = userSettings();
  if (!lensType || !ini) return;
  lensType->setOrder(1);
  lensType->goTop();
  if (lensType->eof()) {
    ini->SetString("PRODUCT", "UPDATE", "***");
    return;
  }
  const bool fresh = anyFound(*lensType, kNewTypes);
  if (fresh) {
    ini->SetString("PRODUCT", "UPDATE", anyFound(*lensType, kOldTypes) ? "KEEP" : "***");
    return;
  }
  if (!anyFound(*lensType, kOldTypes)) return;
  ini->SetString("PRODUCT", "UPDATE", "SPECIAL");
  if (config::Settings(ini).number("UPDATE", "PRODUCT", 0) > kNewCatalogue) return;
  if (ini->getLogical("UPDATE", "SPECIAL", false)) return;
  ini->SetString("UPDATE", "CHECKPRODUCT", kDemandedCatalogue);
  ini->SetString("UPDATE", "CHECKPRODSUPPL", "QO");
}

}  // namespace orv::app::lifecycle
