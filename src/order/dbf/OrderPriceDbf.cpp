// Side prices: the prism and cylinder surcharge groups of a supplier, each
// ordered side priced component by component from the ZU6 catalogue in the
// DBF tables, and the lens and option prices written into the SQL
// component rows.
#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "config/Edition.h"
#include "config/LanguageText.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "config/VQ_Language.h"
#include "data/dbf/WalkWatch.h"
#include "data/sql/SQL_Update.h"
#include "individual/Individual_Header.h"
#include "optics/Primitives.h"
#include "order/OrderEditions.h"
#include "order/OrderPrices.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Pub.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"
#include "tables/DbfTables.h"

namespace orv::order {
using platform::allTrim;
using platform::Array;
using platform::equalsExact;
using platform::isEmptyText;
using platform::numberToText;
using platform::Value;

// Limits come from the supplier's HEAD rows: types 21 to 23 give the three cylinder groups, 24 to
// 28 the five prism groups. A group without a row keeps the limit 0, which groupOf skips.
void GETPRISMCYLGROUP(const std::string& supplier, Array& prismLimits, Array& cylinderLimits) {
  // Both arrays get their full size before the table is looked at, so a caller can index them even
  // when HEAD cannot be opened.
  prismLimits = Array(5, Value(0.0));
  cylinderLimits = Array(3, Value(0.0));
  data::DBF_Table* head = tables::dbfTable("HEAD");
  if (!head || !head->aStruc) return;
  const data::RecordRows rows =
      head->fetchArray(data::DbfKeyRange(platform::padR(supplier, 3) + " 2"), 1, {"INFOTYPE", "DESCR"});
  // The empty optional keeps a missing row apart from a row that stores 0; the cylinder loop below
  // treats the two differently.
  auto limit = [&](int group) -> std::optional<double> {
    const std::string type = numberToText(group, 3) + " ";
    for (const auto& r : rows)
      if (equalsExact(r[0].text(), type)) return platform::leadingNumber(allTrim(r[1].text()));
    return std::nullopt;
  };
  // A cylinder row that stores 0 becomes 99, since groupOf would pass over a 0. With 99 the group
  // takes any cylinder up to that value.
  for (int i = 1; i <= 3; ++i)
    if (auto v = limit(i + 20)) cylinderLimits[i - 1] = Value(*v == 0 ? 99.0 : *v);
  // A prism limit of 0 stays 0 here, unlike the cylinder limits, so that group is not chosen.
  for (int i = 1; i <= 5; ++i)
    if (auto v = limit(i + 23)) prismLimits[i - 1] = Value(*v);
}

// The result tells whether the tables could be read to the end, not whether a price was found. On
// false, text and prices are emptied and error holds the message for the user.
bool catalogueFramePrice(const Order_Header& order, std::string& text, Array& prices, std::string& error) {
  error.clear();
  std::string second;
  const data::WalkWatch watch;
  catalogue::GETFRAMEPRICE_DBF_ZU6(order.cSupplier, order.cFrameNo, text, second, prices,
                                   order.cReplace == "RE");
  if (!watch.failed()) return true;
  // Whatever the cut walk had already filled in is thrown away; the caller gets six zeros instead
  // of a half-read price.
  text.clear();
  prices = Array(6, Value(0.0));
  error = config::text(98737, {allTrim(order.cFrameNo), watch.error()});
  platform::runtimeLog("price of frame " + allTrim(order.cFrameNo) + ": " + watch.error());
  return false;
}

namespace {

// A price row's six figures scaled by a balance factor in per cent.
Value scaled(const Array& figures, double factor) {
  Array out = figures;
  // A factor of 0 or less leaves the figures as they are, so 0 serves as "no balance". With 110, a
  // figure of 50 becomes 55.
  if (factor > 0)
    for (Value& v : out) v = Value(v.number() * factor / 100);
  return Value::newArray(std::move(out));
}

Value zeros() { return Value::newArray(Array(6, Value(0.0))); }

// The first group (1 to count) whose limit is above 0 and at least value; 0 when none.
int groupOf(const Array& limits, double value) {
  // The first fitting group wins, so the limits have to rise. With limits 2, 4, 0, 0, 0 a value of
  // 3 gives group 2, and 5 gives 0 because the zero limits are skipped.
  for (size_t g = 0; g < limits.size(); ++g)
    if (limits[g].number() > 0 && limits[g].number() >= value) return static_cast<int>(g) + 1;
  return 0;
}

}  // namespace

// Returns 0 when the side was priced or has no order, and -1 when a table walk failed. In the
// latter case cPriceError holds the message and both lists are empty.
int Order_Side::getPrice_ZU6_DBF() {
  auto o = order();
  // New lists are set before the order is checked, so rows of an earlier pricing do not survive an
  // early return.
  aProd = std::make_shared<Array>();
  aPrice = std::make_shared<Array>();
  cPriceError.clear();
  if (!o) return 0;
  // A price worked out of rows a cut walk left out would be wrong: none is kept.
  const data::WalkWatch watch;
  const int priced = priceFromCatalogue(*o, watch);
  // The watch decides, not the result of the pricing: priceFromCatalogue can run to its end and
  // return 0 although a late option lookup was cut short.
  if (!watch.failed()) return priced;
  aProd = std::make_shared<Array>();
  aPrice = std::make_shared<Array>();
  const Value& first = aCode && !aCode->empty() ? (*aCode)[0] : Value();
  const std::string lens =
      first.isArray() && !first.array()->empty() ? allTrim((*first.array())[0].text()) : std::string();
  cPriceError = config::text(98734, {cRL == "R" ? 98735 : 98736, lens, watch.error()});
  platform::runtimeLog("price of side " + cRL + ", lens " + lens + ": " + watch.error());
  return -1;
}

// Fills aProd and aPrice in step: the entry at one index in both belongs to the same component,
// and the lens comes first. An early -1 may leave rows behind, which getPrice_ZU6_DBF clears.
int Order_Side::priceFromCatalogue(const Order_Header& header, const data::WalkWatch& watch) {
  const Order_Header* o = &header;
  // The order's own lens settings go before the program-wide ones. Both may be missing; then each
  // setting reads as empty and the rows that depend on it drop out.
  const config::TIniFile* ini = o->oLensIni ? o->oLensIni.get() : pub().oLensIni.get();
  auto setting = [&](const char* key) { return ini ? ini->GetString("PRODUCT", key) : std::string(); };
  const std::string supplier = o->cSupplier;
  const config::Edition edition = config::edition(config::Settings(ini));
  const bool ellipseCode = pricesEllipseByOwnCode(edition);

  double sphere = nSphere, cylinder = nCylinder;
  // The catalogue is asked with a positive cylinder. Sphere 2.00 with cylinder -0.50 is looked up
  // as sphere 1.50 with cylinder 0.50; the side's own fields keep the ordered notation.
  if (nCylinder < 0) {
    sphere = nSphere + nCylinder;
    cylinder = -nCylinder;
  }
  const bool spherical = cylinder == 0;
  // The lookup key joins the diameters without a separator: 65 and 70 give "6570", a single 65
  // gives "65".
  const std::string diameter = numberToText(nDM1, 2) + (nDM2 > 0 ? numberToText(nDM2, 2) : std::string());
  // An unset code turns into six blanks here, not an empty text, which is why the later tests use
  // isEmptyText.
  const std::string codeEllip = platform::padR(setting("CODE_ELLIP"), 6);
  const std::string codeDevDM = platform::padR(setting("CODE_DEVDM"), 6);
  const std::string codeDevTh = platform::padR(setting("CODE_DEVTH"), 6);
  const bool addonMulti = ini && ini->getLogical("PRODUCT", "ADDON_MULTI", false);
  const std::string marker = edition.marksEllipticDiameters() ? std::string(" E") : std::string();

  Array prismLimits, cylinderLimits;
  // Must run before the lens lookup, which takes the cylinder limits as input.
  GETPRISMCYLGROUP(supplier, prismLimits, cylinderLimits);
  // Once a table was cut short the side gets no price: no further lookup waits.
  if (watch.failed()) return -1;

  const Value& first = aCode && !aCode->empty() ? (*aCode)[0] : Value();
  const std::string lens =
      first.isArray() && !first.array()->empty() ? (*first.array())[0].text() : std::string();
  bool devDM = false, cylSurcharge = false;
  Array lensFigures, balance;
  // Besides the six lens figures this sets what later steps depend on: devDM for row 8,
  // cylSurcharge for row 15, and the two balance factors.
  catalogue::GETLENSPRICE_DBF_ZU6(supplier, lens, diameter, sphere, cylinder, nAddition, devDM,
                                  cylinderLimits, cylSurcharge, lensFigures, balance);
  // A balance list that is too short yields 0, which scaled() takes as no scaling.
  const double lensFactor = balance.size() > 0 ? balance[0].number() : 0;
  const double optionFactor = balance.size() > 1 ? balance[1].number() : 0;
  bool singleVision = false, found = false;
  std::string material;
  // Also sets singleVision and material, which every option lookup below passes on, so it has to
  // come before the first option row.
  std::string lensText = catalogue::GETPRODTEXT_DBF_ZU6(supplier, lens, "L", singleVision, material, found);
  if (watch.failed()) return -1;
  lensText += " " + numberToText(nDM1, 2);
  if (nDM2 != 0) lensText += "/" + numberToText(nDM2, 2);
  if (nDM3 > 0) lensText += marker;

  const bool balanceLens = !cControl.empty() && cControl[0] == '1';
  platform::EvalResult fictiveMark = platform::getMember(Value(oIndividSide), "cFictiv");
  // Either the side's own flag or a cFictiv text of "1" on the individual side makes the lens
  // fictive. The ok() test covers an object that does not yield that member.
  const bool fictive =
      lFictiv || (fictiveMark.ok() && fictiveMark.value.isText() && fictiveMark.value.text() == "1");
  if (fictive) lensText += " (" + (config::text(10252)) + ")";
  // The lens goes in as index 0 of both lists, ahead of all options.
  aPrice->push_back(balanceLens ? scaled(lensFigures, lensFactor) : Value::newArray(lensFigures));
  aProd->push_back(Value::newArray({Value(lens), Value("1"), Value(lensText)}));

  auto optionFigures = [&](const std::string& code, bool& priced) {
    Array figures;
    // After a failed walk the lookup is skipped and the row counts as unpriced.
    priced = !watch.failed() && catalogue::GETOPTIONPRICE_DBF_ZU6(supplier, code, lens, material,
                                                                  singleVision, spherical, figures);
    // Anything but six figures is replaced by six zeros, so each row keeps the width the price
    // list relies on.
    return figures.size() == 6 ? figures : Array(6, Value(0.0));
  };
  auto productText = [&](const std::string& code, const char* kind) {
    // Throwaway outputs: passing the outer variables would overwrite the lens's singleVision and
    // material with those of the option.
    bool sv = false, hit = false;
    std::string mat;
    return watch.failed() ? std::string()
                          : catalogue::GETPRODTEXT_DBF_ZU6(supplier, code, kind, sv, mat, hit);
  };
  // A row whose figures are kept whether a price was found or not.
  auto addRow = [&](const std::string& code, const std::string& kind, const char* textKind, double factor) {
    bool priced = false;
    const Array figures = optionFigures(code, priced);
    aProd->push_back(Value::newArray({Value(code), Value(kind), Value(productText(code, textKind))}));
    // The factor counts only for a balance lens. Rows added with factor 0 keep their catalogue
    // figures even then.
    aPrice->push_back(balanceLens ? scaled(figures, factor) : Value::newArray(figures));
  };
  // A row only when a price was found.
  auto addPriced = [&](const std::string& code, const std::string& kind, const std::string& text) {
    bool priced = false;
    const Array figures = optionFigures(code, priced);
    // Leaving before either list is touched keeps aProd and aPrice the same length.
    if (!priced) return;
    aProd->push_back(Value::newArray({Value(code), Value(kind), Value(text)}));
    aPrice->push_back(Value::newArray(figures));
  };
  auto codeOf = [&](const std::string& kindWord) {
    const Value v = catalogue::GETPRODUCTCODE(kindWord, *aCode, std::nullopt);
    // An answer that is not text means the side has no such component; the empty code makes the
    // callers skip the row.
    return v.isText() ? v.text() : std::string();
  };

  // These four kinds are the ones scaled by the option factor; the rows added further down pass 0
  // or go through addPriced.
  static const struct {
    const char* word;
    const char* kind;
    const char* textKind;
  } kOptions[] = {{"TINT", "2", "C"}, {"COAT", "3", "O"}, {"HARD", "4", "O"}, {"UV", "5", "O"}};
  for (const auto& opt : kOptions)
    if (const std::string code = codeOf(opt.word); !code.empty())
      addRow(code, opt.kind, opt.textKind, optionFactor);

  // With an edition that prices ellipses by their own code, the third diameter adds a row if the
  // catalogue has a price for it; the same flag suppresses row 9 below.
  if (nDM3 > 0 && ellipseCode) addPriced(codeEllip, "6", productText(codeEllip, "O"));
  if (const std::string code = codeOf("CTO"); !code.empty()) addRow(code, "7", "O", 0);
  if (devDM && !isEmptyText(codeDevDM)) addRow(codeDevDM, "8", "O", 0);
  if ((nMinCtr > 0 || nMinEdg > 0) && !isEmptyText(codeDevTh) && !ellipseCode) addRow(codeDevTh, "9", "O", 0);
  if (const std::string code = codeOf("KNED"); !code.empty()) addRow(code, "10", "O", 0);
  // Each ADDON entry needs at least two parts, the second being the word the product code is
  // searched by. ADDON_1 to ADDON_3 become kinds 11 to 13.
  for (int i = 1; i <= 3; ++i) {
    const std::vector<std::string> list =
        ini ? ini->getArray("PRODUCT", "ADDON_" + std::to_string(i)) : std::vector<std::string>{};
    if (list.size() < 2) continue;
    if (const std::string code = codeOf(list[1]); !code.empty()) addRow(code, std::to_string(10 + i), "O", 0);
  }
  if (addonMulti) {
    for (size_t p = 0; p < aCode->size(); ++p) {
      const Value& slot = (*aCode)[p];
      // The walk ends at the first empty or short slot, so entries after a gap are not looked at.
      if (!slot.isArray() || slot.array()->size() < 2) break;
      if ((*slot.array())[1].text() == "??")
        addRow((*slot.array())[0].text(), std::to_string(15 + p + 1), "O", 0);
    }
  }
  if (nPrism1 > 0 || nPrism2 > 0) {
    double prism = nPrism1;
    // One prism alone is taken as it stands; two are first combined with their base directions,
    // because the surcharge group depends on the resulting prism.
    if (nPrism1 == 0) {
      prism = nPrism2;
    } else if (nPrism2 != 0) {
      double base = 0;
      optics::CALCCOMBPRISM(nPrism1, platform::leadingNumber(cBase1), nPrism2,
                            platform::leadingNumber(cBase2), &prism, &base);
    }
    // Limits 2 and 4 put a prism of 3 into "P2". A prism beyond all limits gets "P6", one past the
    // five groups.
    const int g = groupOf(prismLimits, prism);
    addPriced("P" + std::to_string(g == 0 ? 6 : g), "14", "Prisma");
  }
  if (cylSurcharge) {
    // The code number is one below the group: with limits 2, 4 and 6 a cylinder of 5 falls into
    // group 3 and gives "Z2". A cylinder above all limits gives "Z3".
    const int g = groupOf(cylinderLimits, cylinder);
    addPriced(g >= 2 ? "Z" + std::to_string(g - 1) : std::string("Z3"), "15", "H\x94here Zylinder");
  }
  // Comes last so that it covers every row: a fictive lens keeps its product rows and texts but
  // costs nothing.
  if (fictive)
    for (Value& row : *aPrice) row = zeros();
  return 0;
}

// Both ordered sides are priced even when the first one fails, and one failure makes the result
// -1. The error is cleared on unordered sides too, so no old message lingers.
int Order_Header::getPrice_ZU6_DBF() {
  int result = 0;
  for (const auto& side : {oSideR, oSideL}) {
    if (side) side->cPriceError.clear();
    if (side && side->lOrder && side->getPrice_ZU6_DBF() != 0) result = -1;
  }
  return result;
}

// The right side's message goes first; when both sides failed, the left one is not reported.
std::string Order_Header::priceError() const {
  for (const auto& side : {oSideR, oSideL})
    if (side && side->lOrder && !side->cPriceError.empty()) return side->cPriceError;
  return {};
}

namespace {
// The order's connection is lent to the catalogue for the one lookup.
std::shared_ptr<data::SQL_Connection> lent(data::SQL_Connection& connection) {
  // The pointer has no owner: it neither counts references nor deletes the connection. It must not
  // be kept beyond the call it is made for.
  return std::shared_ptr<data::SQL_Connection>(std::shared_ptr<void>(), &connection);
}

SqlPriceLookups catalogueLookups() {
  // The unnamed parameter is the addition, which the lookup type hands over but the SQL lens price
  // does not use.
  return {[](const std::string& supplier, const std::string& lens, const std::string& diameter, double sphere,
             double cylinder, double, double& price, data::SQL_Connection& connection) {
            // The head's base cylinder group, as the DBF pricing takes it.
            return catalogue::GETLENSPRICE_SQL(supplier, lens, diameter, sphere, cylinder,
                                               catalogue::cylinderGroupsSql(supplier, lent(connection)),
                                               price, lent(connection));
          },
          // The side does not know the lens material here: no material filter.
          [](const std::string& supplier, const std::string& code, const std::string& lens, bool singleVision,
             bool spherical, double& price, data::SQL_Connection& connection) {
            return catalogue::GETOPTIONPRICE_SQL(supplier, code, lens, "", singleVision, spherical, price,
                                                 lent(connection));
          }};
}

SqlPriceLookups& sqlLookups() {
  // Built on first use and shared by all orders; setSqlPriceLookups replaces its content for
  // everyone.
  static SqlPriceLookups lookups = catalogueLookups();
  return lookups;
}
}  // namespace

// Passing two empty functions brings the catalogue lookups back. With just one set, the other kind
// of component is left at price 0.
void setSqlPriceLookups(SqlPriceLookups lookups) {
  sqlLookups() = lookups.lens || lookups.option ? std::move(lookups) : catalogueLookups();
}

// Works in two passes: first a price per slot into aPrice, then Price1 of each stored component
// row. aPrice holds single numbers here, not the six figures of the DBF pricing.
int Order_Side::setPrice_SQL() {
  auto o = order();
  if (!o || !aCode) return 0;
  double sphere = nSphere, cylinder = nCylinder;
  if (nCylinder < 0) {
    sphere = nSphere + nCylinder;
    cylinder = -nCylinder;
  }
  const bool spherical = cylinder == 0;
  const std::string diameter = numberToText(nDM1, 2) + (nDM2 > 0 ? numberToText(nDM2, 2) : std::string());
  auto code = [&](size_t i) {
    const Value& slot = (*aCode)[i];
    return slot.isArray() && !slot.array()->empty() ? (*slot.array())[0].text() : std::string();
  };
  const std::string lens = code(0);
  const SqlPriceLookups& lookups = sqlLookups();
  aPrice = std::make_shared<Array>(aCode->size());
  for (size_t i = 0; i < aCode->size(); ++i) {
    // The lens slot is not skipped even if it is empty, so index 0 holds a number in any case.
    if (i > 0 && !(*aCode)[i].isArray()) continue;  // an empty entry keeps an empty price
    double price = 0;
    if (o->oConnection) {
      if (i == 0 && lookups.lens)
        lookups.lens(o->cSupplier, lens, diameter, sphere, cylinder, nAddition, price, *o->oConnection);
      else if (i > 0 && lookups.option)
        lookups.option(o->cSupplier, code(i), lens, nAddition == 0, spherical, price, *o->oConnection);
    }
    (*aPrice)[i] = Value(price);
  }
  // The prices in aPrice stand even if there is no component table to write them to.
  if (!o->oOrder_Component) return 0;
  for (size_t i = 0; i < aCode->size(); ++i) {
    if (!(*aCode)[i].isArray()) continue;
    // Each row by its own update, values bound; a missing row is passed over.
    const data::SqlWhere key =
        data::SqlWhere::keys({data::RecordValue(o->cOrdNumb), data::RecordValue(cRL),
                              data::RecordValue(platform::numberToTextZero(static_cast<double>(i + 1), 3))});
    // The row is read to learn whether it exists; the update goes out with a separate record in
    // which just Price1 is set. Slot 0 belongs to position "001".
    data::RecordPtr row = o->oOrder_Component->fetchRecord(key);
    if (!row) continue;
    data::RecordPtr change = o->oOrder_Component->Record();
    change->set("Price1", data::RecordValue((*aPrice)[i].number()));
    o->oOrder_Component->update(change, key);
  }
  return 0;
}

// Sides that are not ordered are left alone, and their stored prices stay as they are.
int Order_Header::setPrice_SQL() {
  for (const auto& side : {oSideR, oSideL})
    if (side && side->lOrder) side->setPrice_SQL();
  return 0;
}

}  // namespace orv::order
