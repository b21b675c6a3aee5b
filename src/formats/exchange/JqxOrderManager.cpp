#include "formats/exchange/JqxOrderManager.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/ProductTexts.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SupplierCodes.h"
#include "formats/exchange/ImportProduction.h"
#include "formats/exchange/ImportShared.h"
#include "formats/exchange/JqxOrderXml.h"
#include "formats/exchange/JqxTracerSettings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/CodePage.h"
#include "platform/FileChoice.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/StatusWindow.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "tables/ImportFolder.h"
#include "util/FileArchive.h"
#include "util/FileListing.h"

namespace orv::formats::exchange {

using orv::pub;
using platform::Value;

namespace {

constexpr const char* kLogFile = "IMPORTOLD.LOG";
const std::string kTitle = "Import Bestellmanager";

// The order manager keeps "JexaOrderL.ini" beside its order folder: the
// folder up to the last "\order" (as written) holds it.
void takeTracerSettings(const std::string& folder) {
  const std::size_t at = folder.rfind("\\order");
  if (at == std::string::npos) return;
  const std::string base = folder.substr(0, at + 1);
  if (platform::fileExists(base + "JexaOrderL.ini")) JQX_IMPORTTRACERCONF(base);
}

std::vector<std::string> orderFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& p : util::matchingFiles(folder, "*.jxo"))
    names.push_back(platform::programText(p.filename()));
  return names;
}

std::string folderOf(const std::string& file) {
  const std::size_t cut = file.find_last_of('\\');
  return cut == std::string::npos ? file : file.substr(0, cut + 1);
}

// Manager id and file name of an imported order: the files stay in the
// manager's folder, so a second run must know what the first one stored.
std::string importKey(const std::string& managerId, const std::string& file) {
  return platform::allTrim(managerId) + '\t' + platform::upper(platform::allTrim(file));
}

// What the installation's store holds of earlier runs; false (error saying
// why) when it cannot be read, and then nothing is imported twice blindly.
bool importedKeys(const order::OrderStorage& storage, std::set<std::string>& keys, std::string& error) {
  std::vector<order::ListedOrder> rows;
  if (!storage.list({"ORDNUMBX", "ENTRYFILE"}, false, rows, error)) return false;
  for (const order::ListedOrder& row : rows)
    if (row.fields.size() == 2) keys.insert(importKey(row.fields[0].text(), row.fields[1].text()));
  return true;
}

std::string lensCode(const order::Order_Side& side) {
  const Value& entry = side.aCode && !side.aCode->empty() ? (*side.aCode)[0] : Value();
  if (!entry.isArray() || entry.array()->empty()) return {};
  const Value& code = (*entry.array())[0];
  return code.isText() ? platform::allTrim(code.text()) : std::string();
}

bool hasLens(const order::Order_Header& o) {
  return (o.oSideR->lOrder && !lensCode(*o.oSideR).empty()) ||
         (o.oSideL->lOrder && !lensCode(*o.oSideL).empty());
}

// The ordered sides' lenses that the order's supplier's catalogue lacks,
// in the shop's words; empty when it holds them all. An order is held for
// these alone: the rest of a manager's order is its own.
std::string lensesMissing(const order::Order_Header& o, std::string& error) {
  std::vector<std::string> missing;
  for (const order::Order_Side* side : {o.oSideR.get(), o.oSideL.get()}) {
    const std::string lens = side->lOrder ? lensCode(*side) : std::string();
    if (lens.empty() || std::find(missing.begin(), missing.end(), lens) != missing.end()) continue;
    if (catalogue::catalogueHoldsLens(platform::padR(o.cSupplier, 3), platform::padR(lens, 6), &error))
      continue;
    if (!error.empty()) return {};
    missing.push_back(lens);
  }
  std::string words;
  for (const std::string& lens : missing) words += (words.empty() ? config::text(8008) : ",") + " " + lens;
  return words;
}

// The individual type and parameters of each ordered side's product; with
// both sides ordered the left side's type remains.
void individualValues(order::Order_Header& o, catalogue::LensProduct& product) {
  const std::pair<order::Order_Side*, individual::Individual_Side*> sides[] = {
      {o.oSideR.get(), o.oIndividual->oSideR.get()}, {o.oSideL.get(), o.oIndividual->oSideL.get()}};
  for (const auto& [side, ind] : sides) {
    if (!side->lOrder) continue;
    product.clear();
    if (!product.read_Product(o.cSupplier, lensCode(*side), "B")) continue;
    o.oIndividual->cType = product.cIndType;
    if (ind) ind->setParameter();
  }
}

}  // namespace

OrderManagerImport importOrderManagerFiles() {
  OrderManagerImport run;
  const config::Settings lens = config::lensSettings();
  const config::Settings user = config::userSettings();
  const std::vector<std::string> suppliers = config::orderSupplierCodes(lens);
  // One supplier: the lens's, once it is looked up, else the first listed.
  const std::string supplier = suppliers.empty() ? std::string() : suppliers.front();
  const std::string userName = config::stationName(user);
  const std::string customer = platform::numberToText(user.number("CUSTOMER", "NUMBER", 0), 10, 0);
  std::string folder = lens.text("PATH", "JOBIMPORT", "c:\\Jexa\\order\\");
  const std::string archive = lens.text("PATH", "ARCHPATH", "ARCHIVE\\");

  takeTracerSettings(folder);
  if (platform::confirm(platform::utf8ToOem("Möchten Sie die Aufträge aus Bestellmanager übernehmen?"),
                        kTitle, platform::MessageButtons::YesNo, platform::MessageIcon::Question,
                        1) == platform::MessageAnswer::No)
    return run;

  const HeldService service("IMPORT");
  if (!service.held()) return run;

  std::vector<std::string> names = orderFiles(folder);
  if (names.empty()) {
    platform::FileChoiceRequest request;
    request.title = kTitle;
    request.filters = {{platform::utf8ToOem("Aufträge Bestellmanager (*.JXO)"), "*.JXO"},
                       {config::text(7161) + " (*.*)", "*.*"}};
    const std::optional<std::string> chosen = platform::chooseFile(request);
    if (!chosen || chosen->empty()) {
      platform::showMessage(platform::utf8ToOem("Es sind keine Aufträge zum Import angewählt"));
      return run;
    }
    folder = folderOf(*chosen);
    takeTracerSettings(folder);
    names = orderFiles(folder);
  }
  if (names.empty()) {
    platform::showMessage(platform::utf8ToOem("Es sind keine Aufträge zum Import vorhanden"));
    return run;
  }
  run.listed = static_cast<int>(names.size());

  // The orders go where the installation keeps its orders, so the list, the
  // send and a later run find them.
  const order::OrderStorage& storage = order::orderStorage();
  // Without them a file could be stored twice: then none is stored, each
  // counted as failed, and the user told why.
  std::set<std::string> imported;
  std::string unlisted;
  if (!importedKeys(storage, imported, unlisted)) {
    if (unlisted.empty()) unlisted = "the stored orders cannot be read";
    platform::runtimeLog("order manager import: the stored orders cannot be read: " + unlisted);
    platform::showMessage(config::text(98993, {unlisted}));
  }

  if (!startImportLog(kLogFile, "Bestellmanager"))
    platform::runtimeLog(std::string("order manager import: the log ") + kLogFile + " cannot be written");
  const auto skip = [&](const std::string& name, const std::string& why) {
    ++run.skipped;
    tables::appendLine(kLogFile, "File " + name + " not imported: " + why);
    platform::runtimeLog("order manager import: " + name + " not imported: " + why);
  };

  auto status = platform::openStatusWindow();
  status->setTitle("Import");
  const std::shared_ptr<order::Order_Header> o = order::Order_Header::create();
  auto product = std::make_shared<catalogue::LensProduct>();

  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string& name = names[n];
    o->clear();
    status->setStatus("Import " + name);
    tables::appendLine(kLogFile, "Import from File " + name);
    if (std::string why; !JQX_GETORDERXML(folder, name, *o, &why)) {
      skip(name, why.empty() ? "the file cannot be read" : why);
      continue;
    }
    const std::string managerId = platform::allTrim(o->cOrdNumb);
    if (managerId.empty()) {
      skip(name, "no order id");
      continue;
    }
    if (!hasLens(*o)) {
      skip(name, "no lens ordered");
      continue;
    }
    if (imported.count(importKey(o->cOrdNumbX, name))) {
      skip(name, "order " + managerId + " of this file is stored already");
      continue;
    }

    const platform::Date entryDate = o->dEntryDate;
    const std::string entryTime = o->cEntryTime;
    setAddData(*o, {o->cOrdNumb, customer, supplier, userName, name});
    // A supplier or component its index hid would be stored as one the
    // catalogue lacks.
    std::string productUnknown = getSupplier(*o, suppliers);
    if (productUnknown.empty()) productUnknown = addProductInfo(*o->oSideR);
    if (productUnknown.empty()) productUnknown = addProductInfo(*o->oSideL);
    if (!productUnknown.empty()) {
      skip(name, productUnknown);
      continue;
    }
    o->dEntryDate = entryDate;
    o->cEntryTime = entryTime;
    std::string lookUp;
    const std::string missing = lensesMissing(*o, lookUp);
    if (!lookUp.empty()) {
      skip(name, lookUp);
      continue;
    }
    // Held for what the catalogue lacks, and only for that.
    o->cRecStat = missing.empty() ? "ORDR" : "IMPT";
    individualValues(*o, *product);

    // The manager's id is the order's number while no stored order has it;
    // else the store's write numbers it.
    if (unlisted.empty() && storage.exists(order::OrderKey::of(o->cOrdNumb))) o->cOrdNumb.clear();
    if (!unlisted.empty()) o->cError = unlisted;
    if (!unlisted.empty() || storage.save(*o) != 0) {
      ++run.failed;
      const std::string why = o->cError.empty() ? std::string() : " (" + o->cError + ")";
      tables::appendLine(kLogFile, "File " + name + ": order " + platform::allTrim(o->cOrdNumb) +
                                       " could not be stored" + why);
      platform::runtimeLog("order manager import: the order of " + name + " could not be stored" + why);
      continue;
    }
    ++run.stored;
    imported.insert(importKey(o->cOrdNumbX, name));
    if (!missing.empty())
      tables::appendLine(
          kLogFile, "File " + name + ": order " + platform::allTrim(o->cOrdNumb) + " is held: " + missing);

    util::ArchiveOptions copy;
    copy.folder = archive;
    copy.sequence = static_cast<double>(n + 1);
    copy.keep = false;
    copy.deleteFile = false;
    util::ARCHIVEFILES("BMA_", folder + name, copy);
  }
  status->close();

  if (pub().oPubUser.isObject()) byName(pub().oPubUser, "setExclusiv", {Value(false)});
  platform::showMessage(
      platform::utf8ToOem("Es wurden " + std::to_string(run.stored) + " Aufträge importiert"));
  run.done = true;
  return run;
}

bool IMPORTBESTELLMANAGER() { return importOrderManagerFiles().done; }

void registerJqxOrderManagerFunctions(platform::FunctionRegistry& r) {
  r.bind("IMPORTBESTELLMANAGER", [] { return IMPORTBESTELLMANAGER(); });
}

}  // namespace orv::formats::exchange
