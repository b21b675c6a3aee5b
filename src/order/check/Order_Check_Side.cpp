/*
 * Checks one lens of an order against the catalogue: whether its product and option codes exist,
 * and whether its refraction fits a delivery range. init ties a side to its owning check and gives
 * it an empty product, then setObject picks the matching half of the order, shape and individual
 * data. checkRefraction loads the product that the diameter, combination and lens value checks
 * also read, so it has to run before them. The checks are not read-only: they can write tint
 * absorption and the individual type back into the order. A failure returns false, with the code
 * kept here and the message in the owner.
 */
#include "order/check/Order_Check_Side.h"

#include <algorithm>
#include <cmath>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "data/dbf/WalkWatch.h"
#include "individual/Individual_Header.h"
#include "optics/Primitives.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/CheckEditions.h"
#include "order/check/CheckSupport.h"
#include "order/check/Order_Check.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "shape/records/Form_Header.h"

namespace orv::order {

using catalogue::LensProduct;
using check::text;
using platform::equalsExact;
using platform::leadingNumber;
using platform::Value;

const platform::ClassInfo& Order_Check_Side::staticClassInfo() {
  using C = Order_Check_Side;
  using Call = std::function<Value(C&, platform::CallArgs&)>;
  // Wraps a check that takes no arguments and returns bool, so that the method table can list it
  // by member pointer alone.
  auto logical = [](bool (C::*fn)()) {
    return Call([fn](C& c, platform::CallArgs&) { return Value((c.*fn)()); });
  };
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("Order_Check_Side")
          .property(
              "oCheck", [](const C& c) { return Value(c.oCheck.lock()); },
              [](C& c, const Value& v) { c.oCheck = std::dynamic_pointer_cast<Order_Check>(v.object()); })
          .member("cRL", &C::cRL)
          .member("lCheck", &C::lCheck)
          .member("oOrderSide", &C::oOrderSide)
          .member("oFormSide", &C::oFormSide)
          .member("oIndSide", &C::oIndSide)
          .member("oProduct", &C::oProduct)
          .member("nError", &C::nError)
          .member("cError", &C::cError)
          .member("lWarning", &C::lWarning)
          .member("cCode", &C::cCode)
          .member("nMaxPrism", &C::nMaxPrism)
          .member("cProgType", &C::cProgType)
          .member("cProdCheck", &C::cProdCheck)
          .method("setObject", Call([](C& c, platform::CallArgs&) {
                    c.setObject();
                    return Value(c.shared_from_this());
                  }))
          .method("checkProducts", logical(&C::checkProducts))
          .method("checkRefraction", logical(&C::checkRefraction))
          .method("checkFormValues", logical(&C::checkFormValues))
          .method("checkLensValues", logical(&C::checkLensValues))
          .method("checkIndividual", logical(&C::checkIndividual))
          .method("checkCombination", logical(&C::checkCombination))
          .method("checkDiameter", Call([](C& c, platform::CallArgs& a) {
                    // A missing or NIL argument counts as true, the same default as the C++
                    // declaration; just an explicit false leaves the ordered diameters as they
                    // are.
                    return Value(c.checkDiameter(a.count() == 0 || a[0].isNil() || a[0].logical()));
                  }))
          .build();
  return info;
}

// Leaves the order, shape and individual sides alone, so setObject has to follow. Later checks use
// oProduct without a null test and rely on the empty product made here.
Order_Check_Side& Order_Check_Side::init(const std::shared_ptr<Order_Check>& owner, const std::string& side) {
  oCheck = owner;
  cRL = side;
  lWarning = false;
  nError = 0;
  lCheck = true;
  oProduct = std::make_shared<LensProduct>(side);
  oProduct->clear();
  const config::Edition installed = config::edition();
  cProgType = installed.configuration();
  cProdCheck = installed.productCheck();
  return *this;
}

// The lock is released on return, so the owner must be alive and be held elsewhere for as long as
// the reference is used.
Order_Check& Order_Check_Side::check() const { return *oCheck.lock(); }

std::string Order_Check_Side::sideText() const { return text(cRL == "R" ? 7002 : 7003); }

// Both sides write to the same cError of the owner, so a later failure replaces the earlier
// message. A check that passes does not reset nError; init does.
bool Order_Check_Side::fail(double code, std::string message) {
  check().cError = std::move(message);
  nError = code;
  return false;
}

Order_Check_Side& Order_Check_Side::setObject() {
  const Order_Check& c = check();
  const bool right = cRL == "R";
  auto pick = [right](const auto& header) { return right ? header->oSideR : header->oSideL; };
  if (c.oOrder) {
    oOrderSide = pick(c.oOrder);
    oFormSide = c.oOrder->oForm ? pick(c.oOrder->oForm) : nullptr;
    oIndSide = c.oOrder->oIndividual ? pick(c.oOrder->oIndividual) : nullptr;
    // Without an order lCheck keeps its value. On a fresh side oOrderSide is then null, and the
    // checks that need a lens return true at once.
    lCheck = oOrderSide && oOrderSide->lOrder;
  } else if (c.oForm) {
    oFormSide = pick(c.oForm);
  } else if (c.oIndividual) {
    oIndSide = pick(c.oIndividual);
  }
  return *this;
}

namespace {

// The options after the tint, each with its tag text and code.
struct OptionRule {
  const char* kind;
  long tag;
  double code;
  bool unlessCtoFromIni;
};
// The order of the rows decides which unknown code is reported first. CTO and KNED share tag and
// code, but just CTO can be exempted by the settings.
constexpr OptionRule kOptionRules[] = {
    {"COAT", 12, -1003, false}, {"HARD", 75, -1004, false},   {"UV", 33, -1005, false},
    {"CTO", 7096, -1006, true}, {"KNED", 7096, -1006, false},
};

}  // namespace

bool Order_Check_Side::checkProducts() {
  const std::string side = sideText();
  if (!oOrderSide || !oOrderSide->lOrder) return true;
  const std::string supplier = check().oOrder ? check().oOrder->cSupplier : std::string();
  // A catalogue lookup its index cut short is no unknown code: say why.
  const data::WalkWatch watch;
  // An unknown code keeps its error number even when the watch reports a broken lookup; the
  // message alone changes.
  auto failCode = [&](double code, long tag, const std::string& shown) {
    if (watch.failed()) return fail(code, side + ": " + watch.error());
    return fail(code, check::lang().getErrorText(8021, side, text(tag)) + " " + shown);
  };
  const std::string lens = check::lensCodeOf(*oOrderSide);
  if (check::lensDescription(supplier, lens).empty()) return failCode(-1001, 17, lens);

  const std::string tint = check::componentCode("TINT", *oOrderSide);
  if (!tint.empty()) {
    const check::OptionFacts facts = check::readOption(supplier, tint);
    if (!facts.found) return failCode(-1002, 13, tint);
    // One positive catalogue value is enough to overwrite both absorptions of the order, so the
    // other may become 0. The entered values are tested against the limits just when the catalogue
    // has none.
    if (facts.absoTop > 0 || facts.absoBottom > 0) {
      oOrderSide->nAbsoTop = facts.absoTop;
      oOrderSide->nAbsoBottom = facts.absoBottom;
    } else if (config::lensSettings().logical("PRODUCT", "TINTABSO", false)) {
      const auto limits =
          check::limitPair(config::lensSettings().numbers("PLAUSIBILITY", "ABSO", ";", "0.0;90.0"));
      auto shown = [](double v) { return platform::allTrim(platform::numberToText(v, 3)); };
      if (limits) {
        const double top = oOrderSide->nAbsoTop, bottom = oOrderSide->nAbsoBottom;
        if (limits->outside(top)) return failCode(-1008, 10295, shown(top));
        // The bottom value matters for gradient tints alone. With limits 0 to 90, top 20 and
        // bottom 50 fails with -1009 although both are in range, because a gradient may not get
        // darker downwards.
        if (facts.gradient && (limits->outside(bottom) || top < bottom))
          return failCode(-1009, 10295, shown(bottom));
      }
    }
  }
  const bool ctoFromIni = equalsExact(config::lensSettings().text("PRODUCT", "CTOTYPE"), "INI");
  for (const OptionRule& rule : kOptionRules) {
    if (rule.unlessCtoFromIni && ctoFromIni) continue;
    const std::string code = check::componentCode(rule.kind, *oOrderSide);
    if (!code.empty() && !check::readOption(supplier, code).found) return failCode(rule.code, rule.tag, code);
  }
  return true;
}

namespace {

// The columns of a delivery range row that the range search reads.
enum RangeColumn {
  // Columns 1 and 2 are not read. The names after kPowerFrom count on from 3, so kPrismTo is 9 and
  // kAddGrad is 12; inserting a name shifts those behind it.
  kDiam = 0,
  kPowerFrom = 3,
  kPowerTo,
  kCylFrom,
  kCylTo,
  kCylPctFrom,
  kCylPctTo,
  kPrismTo,
  kAddFrom,
  kAddTo,
  kAddGrad
};

// A column the row does not have reads as 0, so a row too short for kPrismTo accepts no prism.
double column(const platform::Array& row, int index) {
  return static_cast<std::size_t>(index) < row.size() ? leadingNumber(row[index].text()) : 0;
}

}  // namespace

bool Order_Check_Side::checkRefraction() {
  const std::string side = sideText();
  if (!oOrderSide || !oOrderSide->lOrder) return true;
  const Order_Side& s = *oOrderSide;
  Order_Check& owner = check();
  auto angle = [&](const std::string& value, double up, long tag, double code) {
    const check::Limits limits{0, up};
    if (!limits.outside(leadingNumber(value))) return true;
    return fail(code, check::rangeMessage(text(tag), std::nullopt, 7110, limits, 0));
  };
  if (!angle(s.cAxis, 180, 2, -1106) || !angle(s.cBase1, 360, 5, -1107) || !angle(s.cBase2, 360, 5, -1108))
    return false;

  // Rewrites a minus cylinder as a plus cylinder, the form the ranges are compared in: sphere 2.00
  // with cylinder -1.00 becomes sphere 1.00 with cylinder 1.00.
  const double sphere = s.nCylinder < 0 ? s.nSphere + s.nCylinder : s.nSphere;
  const double cylinder = std::abs(s.nCylinder);
  double prism = 0, base = 0;
  if (s.nPrism1 > 0 || s.nPrism2 > 0) {
    if (s.nPrism2 == 0)
      prism = s.nPrism1;
    else if (s.nPrism1 == 0)
      prism = s.nPrism2;
    else
      optics::CALCCOMBPRISM(s.nPrism1, leadingNumber(s.cBase1), s.nPrism2, leadingNumber(s.cBase2), &prism,
                            &base);
  }

  const std::string supplier = owner.oOrder ? owner.oOrder->cSupplier : std::string();
  const std::string lens = check::lensCodeOf(s);
  oProduct->clear();
  // A catalogue read another program's rebuild cut short names that, not a
  // missing lens; its ranges would decide the order from part of them.
  if (!oProduct->read_Product(supplier, lens))
    return fail(-1001, oProduct->cReadError.empty()
                           ? check::lang().getErrorText(8021, side, text(17)) + " " + lens
                           : side + ": " + oProduct->cReadError);
  if (oFormSide) oFormSide->oProduct = oProduct;
  oProduct->get_DeliveryRanges();
  if (!oProduct->cReadError.empty()) return fail(-1001, side + ": " + oProduct->cReadError);
  // Fills in the type just where the order has none, and hands it to the individual header as well
  // if that still exists.
  if (oProduct->lIndividual && s.cIndType.empty()) {
    oOrderSide->cIndType = oProduct->cIndType;
    if (oIndSide)
      if (auto header = oIndSide->oIndividual.lock()) header->cType = oProduct->cIndType;
  }
  // This comes after the product is read, so later checks have their product even when the range
  // search is skipped. lRefraction belongs to the owner: once one side clears it, the other side
  // skips its search too.
  const config::Edition ed = edition();
  if (check::skipsRefractionCheck(ed) || !config::lensSettings().logical("PRODUCT", "REFCHECK", true))
    owner.lRefraction = false;
  if (!owner.lRefraction) return true;

  // Each stage flag is set by a row that passed every stage before it, so
  // the failure names the first stage no row got past.
  enum Stage { kCylinder, kSphere, kDiameter, kAddition, kStages };
  bool reached[kStages] = {};
  const double add = s.nAddition;
  // A product that fixes no addition has 0, which exempts nothing.
  const bool ownAddition =
      oProduct->nAddition > 0 && oProduct->nAddition == add && check::productAdditionPasses(ed);
  // Bounds are whole hundredths; a sum in binary lands a trifle beside them.
  auto hundredths = [](double value) { return std::round(value * 100); };
  // For example, 1.15 * 100 lands just below 115 in double arithmetic and would miss a lower bound
  // of 115 without the rounding.
  const double add100 = hundredths(add), prism100 = hundredths(prism);
  auto rowPasses = [&](const platform::Array& row) {
    const double c100 = hundredths(cylinder);
    if (c100 < column(row, kCylFrom) || c100 > column(row, kCylTo)) return false;
    reached[kCylinder] = true;
    // The cylinder counts towards the power by the row's percentages. Sphere 4.00, cylinder 2.00
    // and 50 percent give 5.00, compared as 500 with the upper bound.
    if (hundredths(sphere + cylinder * column(row, kCylPctTo) / 100) > column(row, kPowerTo) ||
        hundredths(sphere + cylinder * column(row, kCylPctFrom) / 100) < column(row, kPowerFrom))
      return false;
    reached[kSphere] = true;
    // The diameter is taken from the first two characters, so "70/75" counts as 70. With lDevDM
    // the row may be larger than ordered; otherwise it must equal nDM1.
    const double d = row.empty() ? 0 : leadingNumber(row[kDiam].text().substr(0, 2));
    const bool diameterFits = oProduct->lDevDM ? d >= s.nDM1 && (s.nDM3 <= 0 || d >= s.nDM3) : d == s.nDM1;
    if (!diameterFits) return false;
    reached[kDiameter] = true;
    const double addFrom = column(row, kAddFrom), grad = column(row, kAddGrad);
    if ((add100 < addFrom || add100 > column(row, kAddTo)) && !ownAddition) return false;
    if (grad > 0 && grad != 9) {
      // grad is the number of steps per dioptre; 0 and 9 skip this test. With grad 4 and a start
      // of 75, addition 1.60 leaves 85.5 mod 25 = 10.5 and the row is refused.
      const double rest = std::fmod(std::abs((add + 0.005) * 100) - addFrom, 100 / grad);
      if (rest > 0.5 && !ownAddition) return false;
    }
    reached[kAddition] = true;
    return prism100 <= column(row, kPrismTo);
  };
  // Taken over all rows, whether they fit or not, and turned from hundredths into whole units. An
  // early return above leaves the previous value in place.
  nMaxPrism = 0;
  if (oProduct->aRange)
    for (const Value& row : *oProduct->aRange)
      if (row.isArray()) nMaxPrism = std::max(nMaxPrism, column(*row.array(), kPrismTo) / 100);
  if (oProduct->aRange)
    for (auto it = oProduct->aRange->rbegin(); it != oProduct->aRange->rend(); ++it)
      if (it->isArray() && rowPasses(*it->array())) return true;

  // The entries follow the order of Stage and must change with it. Without any range rows no flag
  // is set, so the cylinder failure -1101 is reported.
  static constexpr std::pair<double, long> kStageFailures[] = {
      {-1101, 8022}, {-1102, 8035}, {-1103, 8035}, {-1104, 8036}};
  for (int stage = 0; stage < kStages; ++stage)
    if (!reached[stage])
      return fail(kStageFailures[stage].first, side + ": " + text(kStageFailures[stage].second));
  // Some row passed every stage up to the addition, so the prism is what is left to refuse.
  return fail(-1105, side + ": " + text(8037));
}

}  // namespace orv::order
