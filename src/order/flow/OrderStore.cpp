#include "order/flow/OrderStore.h"

#include <cstring>

#include "catalogue/LensProduct.h"
#include "config/EditionTable.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/SplitText.h"
#include "config/StatusSetting.h"
#include "config/StorageMode.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "formats/rxorder/RxOrder.h"
#include "formats/vca/VCA_Header.h"
#include "formats/vca/VcaCentring.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/flow/RefusalText.h"
#include "order/flow/SaveRoad.h"
#include "order/flow/StatusEvent.h"
#include "platform/AtomicWrite.h"
#include "platform/Clock.h"
#include "platform/FieldCheck.h"
#include "platform/MessageSink.h"
#include "platform/Number.h"
#include "platform/Paths.h"
#include "platform/PlainFile.h"
#include "platform/ProgramLauncher.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/UserAccess.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "production/order/OrderControl.h"
#include "production/order/OrderDataHelpers.h"
#include "production/order/Order_Control_Header.h"
#include "production/record/Production_Header.h"
#include "production/status/Status_Single.h"
#include "shape/records/Form_Header.h"
#include "shape/records/Form_Side.h"
#include "util/WindowsCalls.h"

namespace orv::order::flow {

using orv::order::Order_Header;
using orv::order::Order_Side;
using platform::allTrim;
using platform::padL;
using platform::padR;
using platform::upper;
using platform::Value;

namespace {

// "The price-viewer mode (ORDERENTRYQT=YES in [CONFIGURATION] of MEROVANT.INI) ..."
constexpr long kTextViewerNeedsSql = 98987;
// The viewer answers in one short line; anything far longer is no answer.
constexpr std::uintmax_t kAnswerLimit = 1 << 20;

// The save's edition decisions. Most read the code with CONFIGURATION TYPE
// first and MEROVANT TYPE where it is empty (configurationOrTypeIfEmpty).
//
// A saved order is flagged incoming ("I"), one of type "W" "0".
constexpr std::string_view kFlagsIncoming[] = {"OXU"};
// Editions (either TYPE key) whose save keeps the outside number with the order's identity.
constexpr std::string_view kKeepsOutsideNumber[] = {"WOQ"};
// An edited order whose kept flag is "W" keeps it.
constexpr std::string_view kEditKeepsWaitingFlag[] = {"KWE"};
// An edited order is flagged "J".
constexpr std::string_view kEditFlagsJ[] = {"KVB"};
// The order is printed at its user's place (CONFIGURATION TYPE alone).
constexpr std::string_view kPrintsAtUser[] = {"ZIW"};
// The individual data stay with an order whose sides name no individual lens.
constexpr std::string_view kKeepsUnusedIndividual[] = {"QOD"};
// A new order or a copy is entered by hand ("M") (CONFIGURATION TYPE alone).
constexpr std::string_view kEnteredByHand[] = {"KVB"};
// A loaded order that fails its check becomes type "L".
constexpr std::string_view kFailedLoadTypeL[] = {"UWA", "QAY"};
// A host number of 13 digits gives the branch, the tray and the day number.
constexpr std::string_view kTrayInHostNumber[] = {"KVB"};
// ORDER TRANSFER=FILE writes the order file instead of storing the order.
constexpr std::string_view kWritesOrderFile[] = {"KVB"};
// The SQL store keeps the user as the order's contact, as CONFIGURATION
// CONTROLERP does.
constexpr std::string_view kUserAsContact[] = {"JIX"};

// The refused save's texts.
constexpr long kNotSaved = 11043;
constexpr long kNoNumber = 98160;
constexpr long kEventRefused = 99546;
constexpr long kNumberStored = 98167;
// Edition KVB's order file has no name: no order number, or none a file can take.
constexpr long kNoFileNumber = 98592;
constexpr long kNoFileName = 98593;

// The user-access name as the save uses it: 10 characters, upper case.
std::string accessName() {
  if (!pub().oUserAccess) return {};
  return upper(pub().oUserAccess->userName().substr(0, 10));
}

// A copy of an array value (the sides' code and price lists are shared).
Value copyOf(const platform::ArrayPtr& a) {
  return a ? Value::newArray(std::vector<Value>(a->begin(), a->end())) : Value::newArray();
}
platform::ArrayPtr arrayOf(const Value& v) {
  return v.isArray() ? std::make_shared<platform::Array>(*v.array()) : std::make_shared<platform::Array>();
}

std::string control10(const std::string& control) { return padR(control, 10); }

// A re-saved order's production and price records were made of the order
// as it was.
void removeStaleRecords(Order_Header& o) {
  production::Production_Header production;
  production.setSQL();
  production.Delete_SQL_Order(o.cOrdNumb, false);
  if (config::tableSettings().logical("ORDER_HEADER", "SALES", false)) {
    pricing::Price_Header price;
    price.setSQL();
    price.delete_SQL_Price(o.cOrdNumb);
  }
}

}  // namespace

// ---- settings --------------------------------------------------------------

SaveSettings SaveSettings::read() {
  SaveSettings s;
  s.edition = config::edition();
  s.printFlag = config::lensSettings().text("ORDER", "PRNTFLAG", "1");
  s.recordStatus = config::statusSetting(config::kNewOrderStatus, orv::order::orderStorage().stateWidth());
  const config::Settings lens = config::lensSettings();
  s.entryStatus = config::settingCode(lens.text("STATUS", "ENTRY", lens.text("STATUS", "INIT")));
  s.traceStatus = config::settingCode(lens.text("STATUS", "TRACE"));
  s.editStatus = config::settingCode(lens.text("STATUS", "EDIT"));
  s.userName = config::stationName();
  s.procFlag = config::lensSettings().text("CONFIGURATION", "PROCFLAG");
  s.frameItem = config::lensSettings().logical("FRAME", "FRAMITEM", false);
  s.branch = config::tableSettings().logical("ORDER_HEADER", "BRANCH", false);
  s.priceViewer = config::lensSettings().logical("CONFIGURATION", "ORDERENTRYQT", false);
  s.shapeFile = config::userSettings().text("OUTPUT", "FILE");
  s.shapeFormat = config::userSettings().text("OUTPUT", "SHAPEFORMAT", "1");
  s.shapeRadii = config::userSettings().number("OUTPUT", "SHAPERADII", 800);
  const config::StorageMode storage = config::storageFor(config::StoragePurpose::Orders);
  s.sql = storage == config::StorageMode::Sql;
  s.dbase = storage == config::StorageMode::Dbf;
  s.checkUserAccess = config::lensSettings().logical("CONFIGURATION", "CHECKUSERACCESS", false);
  if (s.checkUserAccess) {
    s.userUnknown = !pub().oUserAccess;
    s.userName = accessName();
  }
  return s;
}

// ---- pure parts --------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> processFlagCalls(const ProcFlagInput& in) {
  using Calls = std::vector<std::pair<std::string, std::string>>;
  const bool oxu = config::editionIn(kFlagsIncoming, in.edition);
  const std::string kept = allTrim(in.keptProcFlag);
  struct Rule {
    bool (*applies)(const ProcFlagInput&, bool oxu, const std::string& kept);
    Calls (*calls)(const ProcFlagInput&);
  };
  // First rule that applies wins.
  static const Rule rules[] = {
      {[](const ProcFlagInput& i, bool x, const std::string&) { return x && i.cOrdType == "W"; },
       [](const ProcFlagInput&) {
         return Calls{{"PROCFLAG", "0"}};
       }},
      {[](const ProcFlagInput&, bool x, const std::string& k) {
         return x && (k.empty() || k == "S" || k == "R");
       },
       [](const ProcFlagInput& i) {
         return i.cType == "EDIT" ? Calls{{"PROCFLAG", "I"}, {"PROCESSFLAGS", "I;U;M;S;X;R"}}
                                  : Calls{{"PROCFLAG", "I"}};
       }},
      {[](const ProcFlagInput& i, bool, const std::string&) { return i.lControl; },
       [](const ProcFlagInput&) {
         return Calls{{"RECSTAT", "CONT"}, {"PROCFLAG", "A"}};
       }},
      {[](const ProcFlagInput& i, bool, const std::string&) { return !allTrim(i.procFlagSetting).empty(); },
       [](const ProcFlagInput& i) {
         return Calls{{"PROCFLAG", i.procFlagSetting}};
       }},
      {[](const ProcFlagInput& i, bool, const std::string& k) {
         return config::editionIn(kEditKeepsWaitingFlag, i.edition) && i.cType == "EDIT" && k == "W";
       },
       [](const ProcFlagInput&) {
         return Calls{{"PROCFLAG", "W"}};
       }},
      {[](const ProcFlagInput& i, bool, const std::string&) {
         return config::editionIn(kEditFlagsJ, i.edition) && i.cType == "EDIT";
       },
       [](const ProcFlagInput&) {
         return Calls{{"PROCFLAG", "J"}};
       }},
  };
  for (const Rule& r : rules)
    if (r.applies(in, oxu, kept)) return r.calls(in);
  return {{"PROCFLAG", "I"}};
}

std::string viewerCommandLine(const ViewerCall& c) {
  std::string line = "TMP" + c.mode + " " + padL(allTrim(c.cOrdNumb), 20);
  line += c.lComplaint ? " CMP" : c.lLoad ? " UPD" : " NEW";
  line += c.autoSave ? "AUTO " : " ";
  line += allTrim(c.user) + " ";
  line += c.lLoad ? c.keptOrdNumb : std::string("''");
  return line + " " + c.right;
}

std::string viewerAnswerFile(std::string_view user) { return "TAVRIN_" + allTrim(user) + ".TXT"; }

std::string oldModeReference(std::string_view reference, std::string_view ordNumb) {
  const double n = platform::leadingNumber(allTrim(ordNumb));
  std::string digits = platform::numberToTextZero(n, 4);
  // Larger numbers keep every digit.
  if (digits.find('*') != std::string::npos) digits = platform::fixedText(n, 0);
  return padR(upper(reference), 10) + ">" + digits;
}

// ---- stages ------------------------------------------------------------------

void OrderStore::begin(Order_Header& order) {
  settings_ = SaveSettings::read();
  // Chosen once for the save; a storage word that is neither gets the
  // storage that refuses it, as the load does.
  storage_ = &orv::order::orderStorage();
  entryNumb_ = order.cOrdNumb;
  if (settings_.priceViewer) {
    viewerNumb_ = order.cOrdNumb;
    viewerRef_ = order.cRefNumb;
  }
}

bool OrderStore::storableHere() const {
  // The price viewer reads the order from the temporary twins of the SQL
  // order tables; DBF tables have none, and an order stored there without
  // the viewer would keep no record status and stay out of the list.
  if (settings_.priceViewer && settings_.dbase) {
    platform::runtimeLog("order save: the price-viewer mode needs the orders in SQL tables");
    platform::showMessage(config::text(kTextViewerNeedsSql));
    return false;
  }
  return true;
}

bool OrderStore::mayStore() const {
  if (settings_.userUnknown) {
    platform::runtimeLog("order save: user access is checked, but no user is signed in");
    platform::showMessage(config::text(11043));
    return false;
  }
  if (settings_.priceViewer && !platform::isPlainFileName(viewerAnswerFile(settings_.userName))) {
    platform::runtimeLog("order save: the user name makes no plain answer file name for the price viewer");
    platform::showMessage(config::text(11043));
    return false;
  }
  return true;
}

bool OrderStore::clickFeeAgreed(catalogue::LensProduct* right, catalogue::LensProduct* left,
                                bool lStore) const {
  if (!lStore || !settings_.sql) return true;
  // Left to right, each read only when still needed.
  auto clk = [](catalogue::LensProduct* p) { return p && p->get_CalcProperty("CLK") == "C"; };
  auto reserve = [](catalogue::LensProduct* p) { return p && !platform::isEmptyText(p->cRes1); };
  const bool ask = clk(right) || clk(left) ||
                   ((reserve(right) || reserve(left)) &&
                    config::lensSettings().logical("CONFIGURATION", "CLICKFEEWARNING", false));
  if (!ask) return true;
  return platform::confirm(config::text(11059) + "\r\n" + config::text(11058), config::text(7018),
                           platform::MessageButtons::YesNo, platform::MessageIcon::Exclamation,
                           1) != platform::MessageAnswer::No;
}

void OrderStore::collect(Order_Header& o, const SaveWindow& w, bool lOrderTypeS) {
  KeptValues::Identity& id = kept_.identity;
  const bool holds = w.lLoad || w.copyMode();
  const std::string entry = allTrim(o.cOrdNumb);
  // A held identity stays while the order is the one it was taken from; a
  // failed save leaves the number empty.
  const bool takeIdentity = !holds || !id.taken || !(entry.empty() || entry == allTrim(id.cOrdNumb));
  if (takeIdentity) {
    id = {};
    id.taken = holds;
    id.cOrdNumb = o.cOrdNumb;
    if (w.lLoad) {
      id.cOrdNumbX = o.cOrdNumbX;
      id.cOrdNumbH = o.cOrdNumbH;
      id.cCustExt = o.cCustExt;
      id.sideNumbers = {o.oSideR->cOrdnumbS, o.oSideL->cOrdnumbS};
      id.cProcFlag = o.cProcFlag;
      id.cRecStat = o.cRecStat;
      id.cStoredSupplier = o.cStoredSupplier;
      id.codeR = copyOf(o.oSideR->aCode);
      id.codeL = copyOf(o.oSideL->aCode);
      id.priceR = copyOf(o.oSideR->aPriceComp);
      id.priceL = copyOf(o.oSideL->aPriceComp);
    }
    if (settings_.edition.typeOrConfigurationIn(kKeepsOutsideNumber)) id.cOrdNumbX = o.cOrdNumbX;
    id.cOrdType = o.cOrdType;
    id.control7 = control10(o.cControl)[6] == '1';
    if (w.copyMode()) {
      id.cRefNumb = o.cOrdNumb;
      id.dRefDate = o.dEntryDate;
      id.cRefTime = o.cEntryTime;
    } else {
      id.cRefNumb = o.cRefNumb;
      id.dRefDate = o.dRefDate;
      id.cRefTime = o.cRefTime;
      id.dEntryDate = o.dEntryDate;
      id.cEntryTime = o.cEntryTime;
      id.cEntryFile = o.cEntryFile;
      id.cEntryType = o.cEntryType;
      // Status and send fields belong to the order in either storage.
      id.cStatus = o.cStatus;
      id.dStatDate = o.dStatDate;
      id.cStatTime = o.cStatTime;
      id.cStatUser = o.cStatUser;
      id.cUser = o.cUser;
      id.cStoreNumb = o.cStoreNumb;
      if (w.lLoad && settings_.sql) {
        id.memos = true;
        id.special.clear();
        id.special.copyValues(*o.oMemoSpecial);
        id.specialR.clear();
        id.specialR.copyValues(*o.oSideR->oMemoSpecial);
        id.specialL.clear();
        id.specialL.copyValues(*o.oSideL->oMemoSpecial);
      }
    }
  }
  if (settings_.sql && !w.copyMode() && allTrim(settings_.userName).empty())
    settings_.userName = id.cStatUser;

  kept_.cAberlux = o.cAberlux;
  if (!w.lLogistic) kept_.cReference2 = o.cReference2;
  kept_.adress.clear();
  kept_.adress.copyValues(*o.oMemoAdress);
  kept_.cConsumerRef = o.cConsumerRef;
  kept_.cConsumerName = o.cConsumerName;
  kept_.cConsumerForeName = o.cConsumerForeName;
  kept_.cConsumerStreet = o.cConsumerStreet;
  kept_.cConsumerZIPCode = o.cConsumerZIPCode;
  kept_.cConsumerCity = o.cConsumerCity;
  kept_.cConsumerTitle = o.cConsumerTitle;
  kept_.cConsumerLang = o.cConsumerLang;
  kept_.cConsumerPhone = o.cConsumerPhone;
  kept_.cConsumerMail = o.cConsumerMail;
  kept_.lCommercial = o.lCommercial;
  kept_.dConsumerBirthday = o.dConsumerBirthday;
  kept_.cFrameNo = o.cFrameNo;
  kept_.cFrameItem = lOrderTypeS && settings_.frameItem ? o.cFrameItem : std::string();
  kept_.cFSupplier = o.cFSupplier;
  kept_.cFrame = o.cFrame;
  if (settings_.branch) kept_.cBranch = o.cBranch;

  o.clear();

  const std::string customer =
      padL(config::settingWord(config::userSettings().text("CUSTOMER", "NUMBER")), 10);
  o.cCustNumb = customer;
  if (config::lensSettings().text("MEROVANT", "MODE") == "CUSTOMER") o.cCustExt = customer;
  o.cAberlux = kept_.cAberlux;
  const std::string branchEntry = config::lensSettings().text("ORDER", "BRANCH_ORDERENTRY");
  if (!w.lLogistic && settings_.sql && !branchEntry.empty() && settings_.branch)
    o.cBranch = kept_.cBranch.empty() ? branchEntry : kept_.cBranch;
  o.cConsumerRef = kept_.cConsumerRef;
  o.cConsumerName = kept_.cConsumerName;
  o.cConsumerForeName = kept_.cConsumerForeName;
  o.cConsumerStreet = kept_.cConsumerStreet;
  o.cConsumerZIPCode = kept_.cConsumerZIPCode;
  o.cConsumerCity = kept_.cConsumerCity;
  o.cConsumerTitle = kept_.cConsumerTitle;
  o.cConsumerLang = kept_.cConsumerLang;
  o.cConsumerPhone = kept_.cConsumerPhone;
  o.cConsumerMail = kept_.cConsumerMail;
  o.lCommercial = kept_.lCommercial;
  o.dConsumerBirthday = kept_.dConsumerBirthday;
  o.cFrameNo = kept_.cFrameNo;
  o.cFSupplier = kept_.cFSupplier;
  o.cFrame = kept_.cFrame;
  if (id.memos) {
    o.oMemoSpecial->copyValues(id.special);
    o.oSideR->oMemoSpecial->copyValues(id.specialR);
    o.oSideL->oMemoSpecial->copyValues(id.specialL);
  }
  o.cSupplier = w.cSupp;
  if (!(w.lLoad && settings_.priceViewer))
    o.cUser = settings_.checkUserAccess ? accessName() : config::stationName();
  if (config::lensSettings().logical("PRINTER", "PRINT_AT_USER", false) ||
      config::editionIn(kPrintsAtUser, settings_.edition.configuration()))
    o.cPrntLocat = settings_.checkUserAccess ? accessName() : config::stationName();
  else if (config::lensSettings().logical("PRINTER", "PRINT_AT_STATION", false))
    o.cPrntLocat = upper(util::GETCOMPUTERNAME().substr(0, 10));
}

void OrderStore::collectShape(Order_Header& o, const SaveShape& s) {
  if (o.cRecType == "S" && settings_.frameItem) o.cFrameItem = kept_.cFrameItem;
  if (s.form && s.form->lForm) {
    o.oForm = s.form;
    o.oSideR->oFormSide = s.form->oSideR;
    o.oSideL->oFormSide = s.form->oSideL;
    if (allTrim(o.cRecType) == "N") o.cRecType = "F";
    if (!allTrim(s.shapeId).empty()) {
      o.cShapeId = allTrim(s.shapeId);
      o.cFrameCat = "FC";
    }
    for (const auto& [formSide, side] :
         {std::pair{s.form->oSideR, o.oSideR.get()}, std::pair{s.form->oSideL, o.oSideL.get()}}) {
      if (!formSide || !formSide->aDrillhole || formSide->aDrillhole->empty()) continue;
      for (Value& hole : *formSide->aDrillhole) {
        if (!hole.isArray()) continue;
        platform::Array& entry = *hole.array();
        // The seventh element is the thickness: set, never appended twice.
        if (entry.size() <= 6)
          entry.push_back(Value(s.form->nDrMinThk));
        else
          entry[6] = Value(s.form->nDrMinThk);
      }
      side->cDrill.clear();
    }
    std::string control = control10(o.cControl);
    control[7] = s.stopControl ? '1' : '0';
    o.cControl = control;
  }
  if (s.individual) {
    if (!s.individualR && !s.individualL &&
        !config::editionIn(kKeepsUnusedIndividual, settings_.edition.configurationOrTypeIfEmpty()))
      s.individual->Clear();
    o.oIndividual = s.individual;
    o.oSideR->oIndividSide = s.individual->oSideR;
    o.oSideL->oIndividSide = s.individual->oSideL;
    for (Order_Side* side : {o.oSideR.get(), o.oSideL.get()}) {
      auto& ind = *side->oIndividSide;
      ind.nPD = side->nPD;
      ind.nHeight = side->nDH;
      if (side->nBasCurv == 0 && ind.nBaseCur != 0) side->nBasCurv = ind.nBaseCur;
      const std::string type = allTrim(s.individual->cType);
      if (side->nBasCurv != 0 && (type == "ZUW" || type.empty()) && ind.nBaseCur != 0)
        ind.nBaseCur = side->nBasCurv;
    }
  }
}

void OrderStore::collectEnd(Order_Header& o, const SaveWindow& w) {
  if ((!w.lLoad || w.copyMode()) && config::editionIn(kEnteredByHand, settings_.edition.configuration()))
    o.cEntryType = "M";
}

void OrderStore::checkFailed(Order_Header& o, const SaveWindow& w) {
  if (!w.lLoad) return;
  const KeptValues::Identity& id = kept_.identity;
  o.cOrdNumb = id.cOrdNumb;
  o.cOrdNumbX = id.cOrdNumbX;
  o.cOrdNumbH = id.cOrdNumbH;
  o.cCustExt = id.cCustExt;
  o.cUser = id.cUser;
  o.cEntryType = id.cEntryType;
  o.dEntryDate = id.dEntryDate;
  o.cEntryTime = id.cEntryTime;
  o.cEntryFile = id.cEntryFile;
  o.cStatus = id.cStatus;
  o.dStatDate = id.dStatDate;
  o.cStatTime = id.cStatTime;
  o.cStatUser = settings_.userName;
  o.cStoreNumb = id.cStoreNumb;
  o.oSideR->cOrdnumbS = id.sideNumbers.first;
  o.oSideL->cOrdnumbS = id.sideNumbers.second;
  o.oSideR->aPriceComp = arrayOf(id.priceR);
  o.oSideL->aPriceComp = arrayOf(id.priceL);
}

void OrderStore::restore(Order_Header& o, const SaveWindow& w) {
  const KeptValues::Identity& id = kept_.identity;
  auto mergeAdress = [&] {
    // Every address of the old order survives; the ones entered now win.
    scratch_.clear();
    scratch_.copyValues(*o.oMemoAdress);
    o.oMemoAdress->copyValues(kept_.adress);
    o.oMemoAdress->copyValues(scratch_);
  };
  // Both stores: the order keeps its identity and its status.
  o.cOrdNumbX = id.cOrdNumbX;
  if (w.lLoad) o.cStoredSupplier = id.cStoredSupplier;
  if (!w.lLogistic) o.cReference2 = kept_.cReference2;
  mergeAdress();
  auto keepStatus = [&] {
    o.cOrdNumbH = id.cOrdNumbH;
    o.cCustExt = id.cCustExt;
    o.cOrdType = id.cOrdType;
    o.dSendDate = {};
    o.cSendTime.clear();
    o.cStatus = id.cStatus;
    o.dStatDate = id.dStatDate;
    o.cStatTime = id.cStatTime;
    o.cStatUser = settings_.userName;
  };
  if (!settings_.sql) {
    // DBF: the values that are no SQL bookkeeping.
    if (w.lLoad) keepStatus();
    return;
  }
  o.cRefNumb = id.cRefNumb;
  o.dRefDate = id.dRefDate;
  o.cRefTime = id.cRefTime;
  o.cPrntFlag = settings_.printFlag;
  if (w.lLoad) {
    keepStatus();
    o.cUser = id.cUser;
    o.cEntryType = id.cEntryType;
    o.dEntryDate = id.dEntryDate;
    o.cEntryTime = id.cEntryTime;
    o.cEntryFile = id.cEntryFile;
    o.cStoreNumb = id.cStoreNumb;
    o.oSideR->cOrdnumbS = id.sideNumbers.first;
    o.oSideL->cOrdnumbS = id.sideNumbers.second;
    // Merged from the held copies, so a second save merges the same prices.
    production::mergePriceComp(*o.oSideR, *arrayOf(id.codeR), *arrayOf(id.priceR));
    production::mergePriceComp(*o.oSideL, *arrayOf(id.codeL), *arrayOf(id.priceL));
    if (config::editionIn(kFailedLoadTypeL, settings_.edition.configurationOrTypeIfEmpty())) o.cOrdType = "L";
  }
  std::string control = control10(o.cControl);
  control[6] = id.control7 ? '1' : ' ';
  o.cControl = control;
}

bool OrderStore::number(Order_Header& o, const SaveWindow& w, bool lStore) {
  if (w.lLoad || !lStore) {
    o.cOrdNumb = w.lLoad ? kept_.identity.cOrdNumb : entryNumb_;
    return true;
  }
  // A new DBF order's number is drawn by the write, under the lock that
  // holds it until the header is stored: no question comes in between.
  if (settings_.dbase) o.cOrdNumb.clear();
  return true;
}

bool OrderStore::adjust(Order_Header& o, const SaveWindow& w, bool lStore) {
  if (w.lComplaint) o.cOrdType = "C";
  const std::string job = allTrim(o.cOrdNumbH);
  if (config::editionIn(kTrayInHostNumber, settings_.edition.configurationOrTypeIfEmpty()) &&
      job.size() == 13) {
    o.cBranch = job.substr(0, 1);
    o.cTrayCode = job.substr(1, 4);
    o.nDayNoReceived = platform::leadingNumber(job.substr(5, 7));
  }
  o.onNumberDrawn = nullptr;
  if (w.lLoad && w.cEntryType == "I") {
    o.cEntryType = "I";
    if (!config::lensSettings().logical("CONFIGURATION", "EDITIMPORTREFERENCE", false))
      o.cReference = w.cReference;
  } else if (config::lensSettings().text("CONFIGURATION", "REFERENCE") == "OLD" &&
             allTrim(o.cEntryType) != "I") {
    const std::string base = o.cReference.substr(0, std::min<std::size_t>(o.cReference.size(), 10));
    if (allTrim(o.cOrdNumb).empty() && (settings_.sql || settings_.dbase)) {
      // The number is drawn by the write, in its transaction.
      o.cReference = oldModeReference(base, "");
      o.onNumberDrawn = [base](Order_Header& h) { h.cReference = oldModeReference(base, h.cOrdNumb); };
    } else {
      o.cReference = oldModeReference(base, o.cOrdNumb);
    }
  }
  if (lStore && allTrim(o.cRecStat).empty() && !settings_.priceViewer) {
    // A state the tables cannot hold would be cut into another one.
    if (const std::string& fault = settings_.recordStatus.fault; !fault.empty()) {
      platform::runtimeLog("order save: " + fault);
      platform::showMessage(fault);
      return false;
    }
    std::string recStat = settings_.recordStatus.code;
    if (recStat == "CONFIRM") {
      const auto answer =
          platform::confirm(config::text(10010), config::text(7014), platform::MessageButtons::YesNo,
                            platform::MessageIcon::Question, 1);
      recStat = answer == platform::MessageAnswer::Yes ? "PREP" : "REQU";
    }
    o.cRecStat = recStat;
  }
  if (config::lensSettings().logical("CONFIGURATION", "SECONDPAIR", false) && allTrim(o.cRecType) == "S")
    o.lSecondPair = true;
  if ((config::editionIn(kUserAsContact, settings_.edition.configurationOrTypeIfEmpty()) ||
       config::lensSettings().logical("CONFIGURATION", "CONTROLERP", false)) &&
      config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql)
    o.oMemoSpecial->setString("CONTACT", config::stationName(config::lensSettings(), "MV_XB"));
  if (w.lAddComp) {
    if (auto* control = dynamic_cast<production::Order_Control_Header*>(&o))
      production::addComponents(*control, false);
    else
      platform::runtimeLog("order save: automatic components asked for an order without control data");
  }
  return true;
}

SaveWrite OrderStore::writeOrder(Order_Header& o, const SaveWindow& w, const StatusPart* status) {
  // The order file instead of the store.
  if (config::editionIn(kWritesOrderFile, settings_.edition.configurationOrTypeIfEmpty()) &&
      config::lensSettings().text("ORDER", "TRANSFER") == "FILE") {
    const std::string file =
        formats::rxorder::rxOrderFileName(config::lensSettings().text("PATH", "XML"), o.cOrdNumbH);
    // The file is named by the order number: without one no file is written,
    // and the user is told how to give one or store into the tables instead.
    if (file.empty()) {
      const std::string number = allTrim(o.cOrdNumbH);
      platform::showMessage(
          config::text(kNotSaved) + "\r\n" +
          (number.empty() ? config::text(kNoFileNumber) : config::text(kNoFileName, {number})));
      return SaveWrite::Failed;
    }
    // The file is the order's only copy: a failed write keeps the window's entries.
    std::string refusal;
    if (!formats::rxorder::writeRxOrder(o, file, &refusal)) {
      platform::showMessage(config::text(11043) + (refusal.empty() ? std::string() : "\r\n" + refusal));
      return SaveWrite::Failed;
    }
    return SaveWrite::StoredFile;
  }
  const orv::order::OrderStorage& storage = this->storage();
  // Stored cut, a code would come back as another one: the user is told
  // which text, and the window keeps its entries.
  // Looked at once: the store's save is told the texts fit.
  if (const orv::order::OrderStorage::TextCheck why = storage.checkTexts(o); !why.words.empty()) {
    platform::runtimeLog("order save: the order tables cannot keep the order whole: " + why.words);
    platform::showMessage(
        refusedSaveBox(config::text(kNotSaved), why.cause, orv::order::SaveRefusal::Failed, {}));
    o.onNumberDrawn = nullptr;
    return SaveWrite::Failed;
  }
  // A window that set up no table objects for its order gets the program's.
  storage.bind(o);
  const bool viewer = viewerCopies();
  const KeptValues::Identity& id = kept_.identity;
  if (viewer) {
    if (w.lLoad) {
      o.cProcFlag = id.cProcFlag;
      o.cRecStat = id.cRecStat;
    }
    o.switchTemp(true);
    if (w.lLoad) {
      Order_Header::CheckOptions options;
      options.searchCode = "H";
      options.check = {false, false, false, true, false};
      const data::RecordRows rows = o.check_SQL_Order(Value(o.cOrdNumbH), options);
      if (!rows.empty() && !rows[0].empty()) storage.remove(o, orv::order::OrderKey::of(rows[0][0].text()));
    }
  }
  // existing: what the refusal is read as (a temporary copy is never a
  // new order's taken number).
  auto failed = [&](int result, bool existing) {
    SaveWrite why = SaveWrite::Failed;
    // The order went back with an event the status tables refused: the
    // user is told which event and why (the table and its reason).
    const bool eventRefused = status && !status->event->refusal().empty();
    const std::string event =
        eventRefused ? config::text(kEventRefused, {allTrim(status->event->code()), status->event->refusal()})
                     : std::string();
    const orv::order::RefusalCause cause = storage.refusalCause(o);
    const orv::order::SaveRefusal refusal = storage.refusal(o, result, existing);
    std::string instead;
    std::string heading = config::text(kNotSaved);
    switch (refusal) {
      case orv::order::SaveRefusal::NoNumber:
        instead = config::text(kNoNumber);
        break;
      case orv::order::SaveRefusal::TakenNumber:
        if (config::lensSettings().text("CONFIGURATION", "ORDNUMB") == "FREEENTRY") {
          why = SaveWrite::Duplicate;
          heading.clear();
          instead = pub().oLang ? pub().oLang->getErrorText(8052, "", config::text(7140)) : std::string();
          break;
        }
        instead = config::text(kNumberStored, {allTrim(o.cOrdNumbH)});
        break;
      case orv::order::SaveRefusal::PartlyStored:
      case orv::order::SaveRefusal::Unchanged:
      case orv::order::SaveRefusal::Failed:
      case orv::order::SaveRefusal::Unusable:
        break;
    }
    const std::string message = refusedSaveBox(heading, cause, refusal, event, instead);
    std::string logged = o.cError;
    if (eventRefused) logged += "; the status event: " + status->event->refusal();
    platform::showMessage(message);
    platform::runtimeLog("order save: the order could not be stored: " + logged);
    if (viewer) o.switchTemp(false);
    o.onNumberDrawn = nullptr;
    return why;
  };
  o.refusalCause = {};
  storage.stampEntry(o, w.lLoad);
  if (w.lLoad) {
    o.nErrorNumb = 0;
    if (viewer) {
      o.cOrdNumb.clear();
      orv::order::SaveOptions temporary;
      temporary.serverStamp = false;
      temporary.textsChecked = true;
      if (const int rc = storage.save(o, temporary); rc != 0) return failed(rc, true);
    } else {
      orv::order::SaveOptions over = orv::order::SaveOptions::overStored();
      over.textsChecked = true;
      if (w.cType == "ENTRY" || w.cType == "EDIT") over.afterResave = removeStaleRecords;
      const int rc =
          status ? storage.saveWithEvent(o, over, *status->event, status->flags) : storage.save(o, over);
      if (rc != 0) return failed(rc, true);
    }
  } else if (const int rc = status ? storeNewOrder(o, storage, status->event, status->flags, true)
                                   : storeNewOrder(o, storage, nullptr, {}, true);
             rc != 0) {
    return failed(rc, false);
  }
  o.onNumberDrawn = nullptr;
  // Tables without temporary copies keep no process flags either: the
  // status event alone follows.
  return storage.keepsTemporaryCopies() ? SaveWrite::Stored : SaveWrite::StoredDbf;
}

const orv::order::OrderStorage& OrderStore::storage() const {
  return storage_ ? *storage_ : orv::order::refusedOrderStorage();
}

bool OrderStore::viewerCopies() const { return settings_.priceViewer && storage().keepsTemporaryCopies(); }

void OrderStore::fillStatus(production::Status_Single& status, const Order_Header& o,
                            const SaveWindow& w) const {
  status.clear();
  status.cStatus = w.cType == "RETRACE" ? settings_.traceStatus
                   : w.cType == "EDIT"  ? settings_.editStatus
                                        : settings_.entryStatus;
  // An event without a code says nothing: the order's own state stands in.
  if (allTrim(status.cStatus).empty()) status.cStatus = allTrim(o.cRecStat);
  status.cStatUser = settings_.userName;
  status.cStatType = "ST";
}

std::vector<std::pair<std::string, std::string>> OrderStore::headerFlags(const Order_Header& o,
                                                                         const SaveWindow& w,
                                                                         bool lControl) const {
  if (w.cType != "ENTRY" && w.cType != "COPY" && w.cType != "EDIT") return {};
  return processFlagCalls({settings_.edition.configurationOrTypeIfEmpty(), o.cOrdType,
                           kept_.identity.cProcFlag, w.cType, settings_.procFlag, lControl});
}

SaveWrite OrderStore::store(Order_Header& o, const SaveWindow& w, bool lControl) {
  // The price viewer's temporary copy gets no event: the viewer stores the
  // order.
  if (viewerCopies()) return writeOrder(o, w, nullptr);
  production::Status_Single status;
  fillStatus(status, o, w);
  // A code without a definition, which the SQL status tables take, is
  // logged and the save stands; any other fault takes the order back.
  SaveStatusEvent event(status, SaveStatusEvent::UndefinedCode::Stands);
  const StatusPart part{&event, headerFlags(o, w, lControl)};
  const SaveWrite written = writeOrder(o, w, &part);
  if (written != SaveWrite::Failed && !status.cError.empty())
    platform::runtimeLog("order save: the status event: " + status.cError);
  return written;
}

ViewerAnswer OrderStore::handOff(Order_Header& o, const SaveWindow& w, bool lControl, bool lAutoSave,
                                 bool lOrderView) {
  o.switchTemp(false);
  ViewerCall call;
  call.right = "EDITPRICE";
  if (settings_.checkUserAccess) {
    call.user = accessName();
    if (!pub().oUserAccess || !pub().oUserAccess->checkPrivilege("EDITPRICE")) call.right.clear();
  } else {
    call.user = config::stationName();
  }
  call.mode = lControl ? "CONTROL" : lOrderView ? "ORDER" : "PROD";
  call.cOrdNumb = o.cOrdNumb;
  call.lComplaint = w.lComplaint;
  call.lLoad = w.lLoad;
  call.autoSave = lAutoSave && config::lensSettings().logical("ORDER", "AUTOSAVE", true);
  call.keptOrdNumb = kept_.identity.cOrdNumb;
  auto putBack = [&] {
    o.cOrdNumb = viewerNumb_;
    o.cRefNumb = viewerRef_;
  };
  const std::string answerName = viewerAnswerFile(call.user);
  if (!platform::isPlainFileName(answerName)) {
    putBack();
    platform::showMessage(config::text(11043));
    return ViewerAnswer::Failed;
  }
  // A stale answer must not pass for this run's.
  platform::removeName(answerName);
  const platform::LaunchResult run =
      platform::currentLauncher()->run("Tavrosse.exe", {viewerCommandLine(call)}, {.wait = true});
  if (!run.ok()) platform::runtimeLog("order save: the price viewer did not run: " + run.error);
  // Only the viewer's own plain file is its answer: a link another user
  // placed at the name, or a folder of the path swapped, answers nothing.
  const platform::PlainRead answer = platform::readPlainFile(answerName, kAnswerLimit);
  const bool present = answer.bytes.has_value();
  if (answer.found.what != platform::AtName::Nothing) platform::removeName(answerName);
  if (!present && answer.found.what != platform::AtName::Nothing)
    platform::runtimeLog("order save: the price viewer's answer " + answerName +
                         " is refused: " + std::strerror(answer.found.error));
  const std::vector<std::string> fields =
      present ? config::SPLITTEXT(*answer.bytes, ";", true) : std::vector<std::string>{};
  if (present && !fields.empty() && fields[0] == "SAVE") {
    const std::string complaint = "COMPLAINTENTRY_" + call.user + ".TXT";
    if (platform::isPlainFileName(complaint)) platform::removeName(complaint);
    if (fields.size() >= 2 && !fields[1].empty()) o.cOrdNumbH = fields[1];
    return ViewerAnswer::Save;
  }
  putBack();
  if (present && !fields.empty() && fields[0] == "EXIT") return ViewerAnswer::Exit;
  platform::showMessage(config::text(11043));
  return ViewerAnswer::Failed;
}

bool OrderStore::writeShapeFile(Order_Header& o) {
  if (!o.oForm || !o.oForm->lForm || allTrim(settings_.shapeFile).empty()) return false;
  // A value the record cannot hold writes no shape file: the order itself is stored.
  const platform::FieldCheck check;
  auto vca = formats::vca::VCA_Header::create();
  // Centred by each side's lens, as the send road writes the order.
  formats::vca::setCentredOrder(*vca, o);
  platform::setMember(Value(vca), "REQ", Value("FIL"));
  auto params = std::make_shared<platform::Array>(
      platform::Array{Value(platform::leadingNumber(settings_.shapeFormat)), Value(settings_.shapeRadii),
                      platform::getMember(Value(vca), "cSide").value});
  formats::vca::VcaTagSet tags = vca->GetTagArray("LT_EXPORT", params);
  // The label table of this system names no export set: the shape set serves.
  if (tags.empty()) tags = vca->GetTagArray("SHAPE", params);
  tags.insert(tags.begin(), formats::vca::VcaTag{"REQ", Value(false)});
  formats::vca::addFitPointTag(tags);
  const std::string record = vca->GenerateVCA(&tags, {}, false);
  if (check.refused()) {
    platform::runtimeLog("order save: the shape file " + settings_.shapeFile +
                         " was not written: " + check.refusal());
    platform::showMessage(config::text(98502, {config::LangParam::Named{"REASON", check.refusal()}}));
    return false;
  }
  if (auto ec = platform::writeFileAtomically(settings_.shapeFile, record)) {
    platform::runtimeLog("order save: the shape file " + settings_.shapeFile +
                         " was not written: " + ec.message());
    return false;
  }
  return true;
}

std::string OrderStore::savedMessage(const Order_Header& o) const {
  std::string message = config::text(10100);
  if (config::lensSettings().logical("ORDER", "SHOWEID", false))
    message += "\r\n\r\nID: " + allTrim(o.cOrdNumb);
  else if (config::lensSettings().logical("ORDER", "SHOWJOB", false))
    message += "\r\n\r\nJob: " + allTrim(o.cOrdNumbH);
  return message;
}

}  // namespace orv::order::flow
