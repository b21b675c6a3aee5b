#include "print/sheets/PrintOrderVqr.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/LanguageText.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/StorageMode.h"
#include "order/Customer.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/CallArgs.h"
#include "platform/runtime/FunctionRegistry.h"
#include "print/MemberByName.h"
#include "print/SheetEdition.h"
#include "print/SheetParts.h"
#include "print/TableFit.h"
#include "print/XG_Print.h"
#include "print/sheets/SheetBarcode.h"
#include "print/sheets/SheetBlocks.h"
#include "tables/DbfTables.h"
#include "util/VersionText.h"

namespace orv::print {
namespace {

using platform::Value;
using sheet::arr;
using sheet::element;
using sheet::pt;

constexpr const char* kWho = "PrintOrder_VQR";

bool memoFlag(const Value& order, std::string_view tag) {
  // By name the special memo is its stored text.
  const Value memo = memberByName(order, "oMemoSpecial");
  return memo.isText() && config::Memofield(memo.text()).getLogical(tag, false);
}

bool hasRows(const SheetTable& t) { return !sheet::isEmptyList(t.rows); }

// The customer of the order, looked up as the data access says.
void lookUpCustomer(SheetValues& v) {
  v.customer = std::make_shared<order::Customer>();
  std::string alias;
  if (v.dataAccess == "DBASE") {
    if (tables::dbfTableOpen("CUSTOMER")) alias = "CUSTOMER";
  } else {
    v.customer->setSQL(v.connection);
  }
  v.customer->clear();
  v.customerFlag =
      v.customer->checkCustomer(memberText(v.order, "cCustNumb"), "", v.backend, v.dataAccess, false, alias);
  // A customer not there prints no state.
  v.customerName = platform::allTrim(v.customer->nameAsFound());
}

}  // namespace

SheetValues sheetValues(const Value& orderArg, const std::string& kindArg, const Value& productsArg,
                        const Value& results, const Value& thickness, const Value& markers,
                        const Value& comparisonTexts, std::shared_ptr<data::SQL_Connection> connection,
                        const std::string& printerSection) {
  const config::Settings ini = config::lensSettings();
  SheetValues v;
  v.kind = kindArg.empty() ? "O" : kindArg;
  v.results = results;
  v.thickness = thickness;
  v.markers = markers;
  v.comparisonTexts = comparisonTexts;
  v.connection = std::move(connection);
  v.customerName = config::textFromSettingsFile(config::userSettings().text("CUSTOMER", "NAME"));
  v.codeColumns = ini.logical("CONFIGURATION", "PRINTCODE", false);
  v.correction = ini.logical("CONFIGURATION", "PRINTCORR", false);
  v.resultValues = ini.logical("CONFIGURATION", "PRINTPROD", false);
  v.backend = ini.text("CONFIGURATION", "BACKEND", "QUORVANE");
  // The customer look-up follows the customer table's store.
  v.dataAccess = std::string(config::storageWord(config::storageFor(config::StoragePurpose::Customers)));
  v.storedTexts = config::withoutCatalogue("CONFIGURATION");
  v.installed = config::edition(ini);
  v.edition = v.installed.typeOrConfigurationIfMissing();
  v.configType = v.installed.configuration();
  v.separator = ini.text("PRODUCT", "SEPARATORDM");
  v.frameFlag = ini.logical("PRICE", "SHOWFRAME", false);
  v.addOns = ini.list("PRODUCT", "ADDON_1");
  v.customerFlag = ini.text("MEROVANT", "MODE") == "CUSTOMER" || sheet::looksUpCustomer(v.installed) ||
                   config::storageFor(config::StoragePurpose::Installation) == config::StorageMode::Sql;
  const std::string section = printerSection.empty() ? "PRINTER" : printerSection;
  v.scale = ini.number(section, "SCALEFORM", 0);
  v.device = ini.text(section, "DEVNAME");
  v.left = ini.number(section, "BORDERLEFT", 0);
  v.top = ini.number(section, "BORDERTOP", 0);
  if (v.scale <= 0) v.scale = 1.0;

  if (v.kind == "C") {
    v.order = element(orderArg, 1);
    v.comparison = element(orderArg, 2);
  } else {
    v.order = orderArg;
  }
  // The set-up's own products are read only when none are handed in.
  v.ownProducts = sheet::isEmptyList(productsArg) ? sheet::readProducts(v.order, v.connection)
                                                  : sheet::readProducts(Value(), v.connection);
  v.products = sheet::isEmptyList(productsArg) ? v.ownProducts : productsArg;
  if (v.customerFlag) lookUpCustomer(v);

  // The routes print their own customer; the order handed in keeps its own.
  v.customerNumber = memberText(v.order, "cCustNumb");
  v.reference = memberText(v.order, "cReference");
  const std::string number = platform::allTrim(memberText(v.order, "cOrdNumbH"));
  if (memoFlag(v.order, "INTERFACE_ROUTE_YIV")) {
    v.customerNumber = "9004";
    v.reference = number;
    v.customerName = "Vormeck GmbH";
  }
  if (sheet::printsForQuillan(v.installed)) {
    v.customerNumber = "999999";
    v.reference = number;
    v.customerName = "Quillan Optical";
  }
  return v;
}

SheetTables buildSheetTables(SheetValues& v) {
  SheetTables t;
  t[0] = headerBlock(v);
  t[1] = refractionBlock(v);
  t[3] = lensValuesBlock(v);
  t[4] = individualBlock(v);
  std::string remarkLine;
  std::string productsError;
  t[2] = productsBlock(v, remarkLine, &productsError);
  const std::string frameError = frameBlock(v, t[2], remarkLine);
  v.cError = productsError.empty() ? frameError : productsError;
  t[5] = shapeBlock(v);
  t[9] = edgingBlock(v);
  if (v.kind == "C") {
    drillHoleBlock(v, t[6], t[7]);
    t[8] = resultBlock(v);
  }
  t[10] = pdHeightBlock(v);
  return t;
}

bool PrintOrder_VQR(const Value& orderArg, const std::string& kindArg, const Value& productsArg,
                    Value& printObject, bool newJob, bool endJobFlag, const Value& results,
                    const Value& thickness, const Value& markers, const Value& comparisonTexts,
                    std::shared_ptr<data::SQL_Connection> connection, const std::string& printerSection) {
  const std::string kind = kindArg.empty() ? "O" : kindArg;
  // The calculation window may pass comparison data without an order: no
  // table can be built, so nothing is printed and a running job is ended.
  if (!(kind == "C" ? element(orderArg, 1) : orderArg).isObject()) {
    platform::runtimeLog(std::string(kWho) + ": no order given; no sheet printed");
    if (!newJob) sheet::endJob(printObject);
    return false;
  }
  const config::Settings ini = config::lensSettings();
  const std::string section = printerSection.empty() ? "PRINTER" : printerSection;

  SheetValues v = sheetValues(orderArg, kind, productsArg, results, thickness, markers, comparisonTexts,
                              std::move(connection), section);
  SheetTables t = buildSheetTables(v);
  const Value& order = v.order;
  // A sheet with a wrong description is no order sheet: none is printed.
  if (!v.cError.empty()) {
    const std::string why = config::text(98746, {platform::allTrim(memberText(order, "cOrdNumb")), v.cError});
    platform::runtimeLog(std::string(kWho) + ": " + why);
    platform::showMessage(why, "ERROR", platform::MessageIcon::Hand);
    if (!newJob) sheet::endJob(printObject);
    return false;
  }

  std::shared_ptr<XG_Print> job = sheet::sheetJob(printObject, newJob, ini.text(section, "DEVNAME"), kWho);
  if (!job) return false;
  // A call that breaks off ends the job: the document is complete and the
  // page object and its printer are released.
  ScopedPrintJob guard(job);

  const double width = sheet::pageSize(*job, 1), height = sheet::pageSize(*job, 2);
  double x = 100, y = height - 150;
  if (v.left != 0 || v.top != 0) {
    x = v.left;
    y = height - v.top;
  }
  y -= 80;
  std::string headline = platform::allTrim(config::text(7145));
  if (kind == "C")
    headline = config::text(137);
  else if (memoFlag(order, "INTERFACE_ROUTE_YIV"))
    headline = "Bestellung";
  job->addText(headline, pt(x + 66, y), "FIX", "12.Arial Fett");

  const auto place = [&](int slot, Value pos) {
    const SheetTable& st = t[static_cast<size_t>(slot - 1)];
    job->addTable(Value(slot), std::move(pos), st.defaults, st.formats);
  };
  place(1, pt(x + 60, y - 50));
  place(2, pt(x, y - 250));
  place(4, pt(x, y - 480));
  // The individual table stands beside the lens values table, and never
  // over it when that table is wider than its place allows. Its captions
  // come from the language files: its columns take what they print within
  // the page, and what it grows in height moves the tables below it down.
  const double beside = sheet::individualTableCloser(v.installed) ? 800 : 980;
  const double individualX = x + std::max(beside, sheet::tableWidth(t[3]) + 38);
  const double grown = job->oPS ? sheet::fitTable(t[4], *job->oPS, width - individualX) : 0;
  place(5, pt(individualX, y - 480));
  const std::string individualType = memberText(memberByName(order, "oIndividual"), "cType");
  place(3, pt(x + 60, (v.tallIndividual ? y - 820 : individualType == "QO5" ? y - 720 : y - 670) - grown));
  double d = 1250;
  if (sheet::raisesShapeTable(v.installed))
    d = 1050;
  else if (v.tallIndividual)
    d = 1350;
  d += grown;
  const double s = y - d;
  const bool hasForm = memberFlag(memberByName(order, "oForm"), "lForm");
  if (hasForm) {
    place(6, pt(x - 20, s));
    if (ini.logical("CONFIGURATION", "FRAME", false)) {
      place(10, pt(x + 60, s - 650));
      y -= 125;
    }
  }
  if (kind == "C") {
    const bool right = hasRows(t[6]), left = hasRows(t[7]);
    if (right || left) {
      job->addText(config::text(108), pt(x + 60, y - d - 700), "FIX", "8.Arial Fett");
      if (right) place(7, pt(x + 60, y - d - 725));
      if (left) place(8, pt(x + 980, y - d - 725));
      place(9, pt(x, y - d - 975));
    } else {
      place(9, pt(x, y - d - 725));
    }
  }
  if (sheet::printsPdHeightTable(v.installed)) place(11, pt(1500, 500));
  if (sheet::printsFooterAndLogo(v.installed))
    job->addText(sheet::footerLine(sheet::footerNamesProgram(v.installed)), pt(x + 60, 100), "FIX",
                 "7.Arial");

  platform::Array cells;
  for (const SheetTable& st : t) cells.push_back(st.rows.isNil() ? Value::newArray({}) : st.rows);
  // The document is named after the program and the order (its job number,
  // else its number, else its reference); the PDF printer adds date and time.
  std::string ident = platform::allTrim(memberText(order, "cOrdNumbH"));
  if (ident.empty()) ident = platform::allTrim(memberText(order, "cOrdNumb"));
  if (ident.empty()) ident = platform::allTrim(memberText(order, "cReference"));
  std::string jobName = util::versionEntry("ProductName").value_or("Orvessa");
  if (!ident.empty())
    jobName += "-" + ident;
  else if (sheet::namesUnnumberedJobPrintJob(v.installed))
    jobName = "Print Job";
  job->printPage(Value::newArray(std::move(cells)), false, jobName);

  if (sheet::printsFooterAndLogo(v.installed)) {
    const std::string user = platform::allTrim(memberText(order, "cUser"));
    ui::PagePoint at{width - 390, height - 250};
    if (sheet::movesLogoUpLeft(v.installed))
      at = {width - 500, height - 200};
    else if (sheet::lowersLogoForDeskUsers(v.installed) && (user == "KIWOR" || user == "VCA"))
      at = {width - 390, height - 350};
    sheet::drawLogo(*job, at, kWho);
  }
  sheet::ShapeDrawing how;
  how.scale = v.scale;
  how.size = {1800, 900};
  how.center = ui::PagePoint{x + 875, s - 370};
  how.holesAlways = true;
  sheet::drawShapes(*job, order, v.products, kind, markers, v.installed, how, kWho);
  if (ini.logical("CONFIGURATION", "PRINTBARCODE", false) || sheet::alwaysPrintsBarcode(v.installed)) {
    ui::PagePoint at{700, 300};
    PRINTBARCODE(*job, order, at);
  }

  sheet::finishSheet(job, printObject, endJobFlag, guard);
  return true;
}

Value printOrderVqrByName(platform::CallArgs& args) { return sheet::callSheet(args, PrintOrder_VQR); }

void registerOrderSheetFunctions(platform::FunctionRegistry& registry) {
  registry.add("PrintOrder_VQR", printOrderVqrByName);
  registry.add("PRINTBARCODE", [](platform::CallArgs& args) {
    auto job = std::dynamic_pointer_cast<XG_Print>(args[0].isObject() ? args[0].object() : nullptr);
    const Value& pos = args[2];
    if (!job || sheet::element(pos, 1).isNil()) return Value();
    ui::PagePoint at{sheet::numberAt(pos, 1), sheet::numberAt(pos, 2)};
    PRINTBARCODE(*job, args[1], at);
    // The caller's position moves with the offset.
    if (pos.isArray() && pos.array()) (*pos.array())[0] = Value(at.x);
    return Value();
  });
}

}  // namespace orv::print
