// A catalogue or frame data set imported from a file the user picks, with
// exclusive use held meanwhile; after a catalogue the own retail prices of
// the calculation type "CH" follow.
#include "catalogue/zu6/Zu6DbfImport.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "config/SupplierCodes.h"
#include "config/TIniFile.h"
#include "platform/FileChoice.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "transfer/update/OnlineRun.h"
#include "transfer/update/OnlineUpdate.h"

namespace orv::transfer::update {

using config::text;
using platform::Value;

namespace {

std::string lens(std::string_view section, std::string_view key, std::string_view dflt = "") {
  return config::lensSettings().text(section, key, dflt);
}

void setExclusive(bool on) { platform::callMethod(pub().oPubUser, "setExclusiv", {Value(on)}); }

// The retail price calculation, by name: the import's tests record it per supplier.
void calcPriceCh(const std::string& prefix) {
  if (!platform::functions().exists("CALCPRICECH")) {
    platform::runtimeLog(
        "Catalogue import: CALCPRICECH is not available; the retail prices stay as they were");
    return;
  }
  platform::ArgList args;
  args.add(Value(prefix));
  platform::functions().call("CALCPRICECH", args);
}

bool importFromFile(const Value& reopen, bool frame) {
  const Value& user = pub().oPubUser;
  const bool session = user.isObject();
  if (session) {
    const bool multi = platform::getMember(user, "lMulti").value.logical();
    const platform::EvalResult type = platform::getMember(user, "cType");
    // Only a single workstation and the SERVER station hold the others off.
    if (!multi || (type.ok() && type.value.isText() && type.value.text() == "SERVER")) {
      const platform::EvalResult r = platform::callMethod(user, "setExclusiv", {Value(true)});
      if (!r.ok() || !r.value.logical()) {
        showExclusiveRefusal();
        return false;
      }
    }
  }
  platform::FileChoiceRequest request;
  request.title = text(7026) + " " + text(10119);
  request.filters = {
      {"Extended Files (*.EXT)", "*.EXT"}, {"Zip-Files (*.ZIP)", "*.ZIP"}, {text(7161) + " (*.*)", "*.*"}};
  const std::optional<std::string> file = platform::chooseFile(request);
  if (!file) {
    if (session) setExclusive(false);
    return false;
  }

  catalogue::zu6::Zu6ImportOptions o;
  o.cArchive = *file;
  o.lReopen = reopen.isLogical() ? reopen.logical() : true;
  if (frame) {
    o.lFrameOnly = true;
    catalogue::zu6::IMP_DBF_ZU6(o);
  } else {
    pub().aPubSupp = config::supplierCodes();
    o.cVersion = lens("PRODUCT", "VERS", "6.9.3");
    const bool dbf = config::storageFor(config::StoragePurpose::Catalogue) == config::StorageMode::Dbf;
    catalogue::zu6::Zu6ImportResult result;
    if (dbf) {
      result = catalogue::zu6::IMP_DBF_ZU6(o);
    } else {
      catalogue::zu6::Zu6SqlImportOptions sql;
      sql.cArchive = *file;
      // Each listed supplier's catalogue goes in, as on DBF.
      sql.aSuppliers = pub().aPubSupp;
      catalogue::zu6::IMP_SQL_ZU6(sql);
    }
    const config::Edition installed = config::edition();
    const std::string prefix = installed.retailParametersPerSupplier() ? result.cSupplier : std::string();
    if (config::userSettings().text(prefix + "PRICCALC", "TYPE") == "CH") {
      if (installed.changesPriceCodesOnImport()) CHANGEPRICECODES(prefix, result.cCodeSubstitution);
      calcPriceCh(prefix);
    }
  }
  if (session) setExclusive(false);
  return true;
}

}  // namespace

bool IMPORTPRICELIST(const Value&, const Value& reopen) { return importFromFile(reopen, false); }

bool IMPORTFRAME(const Value&, const Value& reopen) { return importFromFile(reopen, true); }

}  // namespace orv::transfer::update
