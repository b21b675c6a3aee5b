// The per-side checks of lens values, diameters, shape values and option
// combinations.
#include <algorithm>
#include <cmath>

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/CheckEditions.h"
#include "order/check/CheckSupport.h"
#include "order/check/Order_Check.h"
#include "order/check/Order_Check_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/ClassInfo.h"
#include "shape/records/Form_Header.h"
namespace orv::order {

using catalogue::LensProduct;
using check::limitPair;
using check::Limits;
using check::text;
using platform::allTrim;
using platform::equalsExact;
using platform::leadingNumber;
using platform::Value;

namespace {

// The comparison is exact, without tolerance, and a null list contains nothing.
bool inList(const platform::ArrayPtr& list, double value) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [value](const Value& v) { return v.number() == value; });
}

// A method of the shape records that another area binds; NIL while no area
// offers it.
Value callShape(const std::shared_ptr<platform::Object>& object, std::string_view name,
                std::initializer_list<Value> args) {
  // A failed call also ends as NIL and its error is dropped, so callers must cope with a result
  // that is not there.
  if (!object || !object->classInfo().findMethod(name)) return {};
  platform::EvalResult r = platform::callMethod(Value(object), name, args);
  return r.ok() ? r.value : Value();
}

}  // namespace

// Runs the value checks in a fixed order and stops at the first failure. The material, base curve
// and polar tests read oProduct, which holds catalogue data once checkRefraction has read it. The
// method can also change the order, by adding a cut-to-order component.
bool Order_Check_Side::checkLensValues() {
  if (!oOrderSide || !oOrderSide->lOrder) return true;
  Order_Side& s = *oOrderSide;
  Order_Check& owner = check();
  const std::string side = sideText();
  const std::string type = owner.oIndividual ? owner.oIndividual->cType : std::string();
  const bool shape = owner.oForm && owner.oForm->lForm;
  // A range check of the plausibility limits; a key without two numbers
  // configures no limit.
  auto range = [&](const config::Settings& ini, const char* section, const char* key, double value,
                   const std::string& tag, double code) {
    const auto limits = limitPair(ini.numbers(section, key));
    // True means passed. The short circuit matters: fail sets the error as a side effect, so it
    // may be reached just when limits exist and the value lies outside them.
    return !limits || !limits->outside(value) || fail(code, check::rangeMessage(tag, cRL, 7022, *limits, 1));
  };

  // With a shape present, PD and height are tested on the shape side by checkFormValues against
  // the same two keys.
  if (!shape) {
    // A PD of 0 normally means not entered and is skipped. These types need one, so 0 is tested as
    // well and fails if the limits exclude it.
    const bool pdAlways =
        check::isListed(type, "VOB QEV KYB QOS QOD QO1 QO2 QO3 QO4 QO5 QO7 KY2 UQ5 UQ1 YB1 ZAW TG0 ZIT") ||
        check::containsWord(type, "VOB") ||
        (equalsExact(type, "WU2") && check::wu2NeedsCentringData(edition()));
    if ((s.nPD != 0 || pdAlways) &&
        !range(config::lensSettings(), "PLAUSIBILITY", "PD", s.nPD, text(27), -1401))
      return false;
    if (s.nDH != 0 && !range(config::lensSettings(), "PLAUSIBILITY", "HEIGHT", s.nDH, text(20), -1402))
      return false;
    if (s.nDecentX != 0 &&
        !range(config::lensSettings(), "PLAUSIBILITY", "DECX", s.nDecentX, text(40) + " X", -1204))
      return false;
    if (s.nDecentY != 0 &&
        !range(config::lensSettings(), "PLAUSIBILITY", "DECY", s.nDecentY, text(40) + " Y", -1205))
      return false;
  }
  // Material "1" is refused for frame type "3" unless the setting allows it. Some editions also
  // demand bevel "7", and a missing shape side then counts as a failure.
  if (shape && equalsExact(oProduct->cMaterial, "1")) {
    if (equalsExact(owner.oForm->cFTyp, "3") &&
        !config::lensSettings().logical("PLAUSIBILITY", "ALLOWMINERALRIMLESS", false))
      return fail(-1408, text(10381));
    if (check::mineralShapesNeedBevel7(edition()) && !(oFormSide && equalsExact(oFormSide->cBevP, "7")))
      return fail(-1408, text(10407));
  }
  // For this supplier PD and height go together: a height without PD fails with -1401, a PD
  // without height with -1402. A corneal vertex distance needs the PD too, and its limits apply
  // just when component "50" is ordered. Without an individual side it counts as 0.
  if (owner.oOrder && equalsExact(allTrim(owner.oOrder->cSupplier), "QO")) {
    const double cvd = oIndSide ? oIndSide->nCVD : 0;
    if (s.nPD == 0 && s.nDH > 0) return fail(-1401, side + ": " + text(10175));
    if (s.nPD > 0 && s.nDH == 0) return fail(-1402, side + ": " + text(10176));
    if (cvd > 0 && s.nPD == 0) return fail(-1401, side + ": " + text(10175));
    if (!check::componentCode("50", s).empty() &&
        !range(config::individualSettings(), "QO2", "CVD", cvd, text(93), -1711))
      return false;
  }
  const config::Edition ed = edition();
  const bool cutToOrderEdge = check::minimumEdgeNeedsCutToOrder(ed);
  // Minimum edge and minimum centre thickness exclude each other, so one order line can fix one of
  // them at most.
  if (s.nMinEdg != 0 && s.nMinCtr > 0) return fail(-1201, text(8048));
  if (s.nMinEdg != 0) {
    if (!range(config::lensSettings(), "PLAUSIBILITY", "ETHK", s.nMinEdg, text(24), -1202)) return false;
    if (cutToOrderEdge && !s.lCTO) {
      // The return value is dropped because the order is still to be completed below; whether to
      // stop is decided at the end of this block.
      fail(-1503, "Mindestranddicke ohne Durmalin");
      // The cut-to-order line takes the place of an existing one, else the
      // first free slot: a component the user ordered is never overwritten.
      platform::Array& codes = *s.aCode;
      // A component line is an array whose second element is its kind; "20" marks cut to order.
      auto isCto = [](const Value& v) {
        return v.isArray() && v.array()->size() > 1 && equalsExact((*v.array())[1].text(), "20");
      };
      auto isFree = [](const Value& v) {
        return v.isNil() || (v.isArray() && (v.array()->empty() || v.array()->front().text().empty()));
      };
      auto slot = std::find_if(codes.begin(), codes.end(), isCto);
      if (slot == codes.end()) slot = std::find_if(codes.begin(), codes.end(), isFree);
      if (slot != codes.end())
        *slot = Value(
            std::make_shared<platform::Array>(platform::Array{Value("530"), Value("20"), Value("530")}));
      // With the flag set, a second run of the check no longer enters this block and goes on to
      // the range tests.
      s.lCTO = true;
      const bool leftOrdered = owner.oOrder && owner.oOrder->oSideL && owner.oOrder->oSideL->lOrder;
      // The left side, or a right side without an ordered left lens, stops here. A right side with
      // a left lens goes on with -1503 still in nError, so a true result does not mean the code is
      // 0.
      if (cRL != "R" || !leftOrdered) return false;
    }
  }
  // A cut-to-order lens is tested even with a minimum edge of 0, so leaving the value out fails
  // when the limits start above 0.
  if (s.lCTO && cutToOrderEdge &&
      !range(config::lensSettings(), "PLAUSIBILITY", "ETHK", s.nMinEdg, text(24), -1202))
    return false;
  if (s.nMinCtr != 0 && !range(config::lensSettings(), "PLAUSIBILITY", "CTHK", s.nMinCtr, text(1), -1203))
    return false;

  auto baseCurveFails = [&] { return fail(-1711, check::lang().getErrorText(8038, side, text(6))); };
  const bool listed = inList(oProduct->aBase, s.nBasCurv);
  // A base curve of 0 means none was chosen and passes, unless the product's default is negative,
  // which makes a choice compulsory. An empty product list switches this test off.
  if (oProduct->aBase && !oProduct->aBase->empty() &&
      equalsExact(config::lensSettings().text("CONFIGURATION", "BASECURVE"), "YES") && !listed &&
      (s.nBasCurv > 0 || oProduct->nBaseDefault < 0))
    return baseCurveFails();
  // Here an empty list does not exempt the lens: any positive base curve missing from the
  // product's list fails, whatever the BASECURVE setting says.
  if (check::baseCurveFromProductList(ed) && !listed && s.nBasCurv > 0) return baseCurveFails();

  if (check::checksFrameForPolarAndGroove(ed)) {
    // Record type, frame and edge come from the order's own header and shape record, while the
    // flag shape above looks at the check's oForm. Without an order they stay empty and match none
    // of the cases.
    const std::string recType = owner.oOrder ? allTrim(owner.oOrder->cRecType) : std::string();
    const auto& form = owner.oOrder ? owner.oOrder->oForm : nullptr;
    const std::string frame = form ? form->cFTyp : std::string(), edge = form ? form->cETyp : std::string();
    if (oProduct->lPolar) {
      if (equalsExact(recType, "E") && equalsExact(frame, "3") && equalsExact(edge, "3"))
        return fail(-1308, text(10408));
      if (equalsExact(recType, "S") && equalsExact(frame, "3")) {
        if (equalsExact(edge, "2")) return fail(-1308, text(10409));
        if (equalsExact(edge, "3")) return fail(-1308, text(10417));
      }
    }
    // Stands outside the polar block, so it applies to every lens of record type "E".
    if (equalsExact(recType, "E") && s.nBasCurv > 5) return fail(-1711, text(10410));
    const double groove = oFormSide ? oFormSide->nGWidth : 0;
    const double defaultGroove = config::lensSettings().decimal("DEFAULTS", "GWIDTH", 0);
    const double offset = config::lensSettings().decimal("DEFAULTS", "GWIDTHOFFSET", 0);
    // A groove that differs from the default needs enough edge around it. With default 0.5, offset
    // 1.0 and a groove of 0.8 the edge must be at least 1.8: 1.5 fails with text 10412, and 0, no
    // value given, with 10411.
    if (shape && !oProduct->lStock && groove > 0 && groove != defaultGroove && s.nMinEdg < groove + offset)
      return fail(-1202, text(s.nMinEdg == 0 ? 10411 : 10412));
  }
  return true;
}

// Settles the diameters first and then tests them against the shape, the product and the elliptic
// rules. Even with set false the method writes to the shape side, storing the decentration and
// passing on the safety margins.
bool Order_Check_Side::checkDiameter(bool set) {
  if (!oOrderSide || !oOrderSide->lOrder) return true;
  Order_Side& s = *oOrderSide;
  Order_Check& owner = check();
  if (set) {
    const std::vector<double> d = oProduct->setDiameter(s.nDM1, s.nDM2, s.nDM3, s.nDM3 > 0);
    if (d.size() >= 3) {
      s.nDM1 = d[0];
      // DM2 stays as entered when a horizontal decentration is given. Fewer than three values from
      // the product leave all the diameters unchanged.
      if (s.nDecentX == 0) s.nDM2 = d[1];
      s.nDM3 = d[2];
    }
  }
  if (s.nPD > 0 && oFormSide) {
    // Without a result of at least two numbers the old decentration is kept.
    const Value dec = callShape(oFormSide, "CalcDecentration", {});
    if (dec.isArray() && dec.array()->size() >= 2) {
      oFormSide->nDecX = (*dec.array())[0].number();
      oFormSide->nDecY = (*dec.array())[1].number();
    }
  }
  if (owner.oForm && owner.oForm->lForm && oFormSide) {
    const double margin =
        config::lensSettings().decimal("SHAPE", s.lCTO ? "SAFETY_MARGIN_CTO" : "SAFETY_MARGIN_STD", 0);
    // Both margins are handed over before CalcMinDM is asked for the minimum, so keep this order
    // of the three calls.
    callShape(owner.oForm, "setSafetyMargin", {Value(margin)});
    callShape(oFormSide, "setSafetyMarginPow",
              {Value(s.nSphere), Value(s.nCylinder), Value(leadingNumber(s.cAxis)), Value(s.lCTO),
               Value(oProduct->lStock)});
    const bool oval = s.nDM3 > 0 && check::ovalMinimumDiameter(edition());
    const double minimum =
        callShape(oFormSide, "CalcMinDM", {oval ? Value("O") : Value(), Value(), Value(s.lCTO)}).number();
    // Compares the unrounded values but shows rounded ones: a minimum of 70.6 against 70 is
    // reported as 71 > 70.
    if (minimum > s.nDM1)
      return fail(-1601, sideText() + ": " + text(8043) + ". " +
                             platform::numberToText(platform::roundHalfAway(minimum, 0), 3) + " > " +
                             platform::numberToText(platform::roundHalfAway(s.nDM1, 0), 2));
  }
  const Limits product{oProduct->nMinDM, oProduct->nMaxDM};
  if (config::lensSettings().logical("PLAUSIBILITY", "CHECKDIAMETER", true) && product.outside(s.nDM1))
    return fail(-1602, check::rangeMessage(text(9), cRL, 7022, product, 1));
  const bool elliptic = check::alwaysChecksEllipticDiameters(edition()) ||
                        config::lensSettings().logical("PRODUCT", "CHECKELLH", false);
  // From here on nDM3 is the smaller diameter of an elliptic lens; 0 means the lens is round and
  // is not tested.
  if (elliptic && s.nDM3 > 0) {
    // The message translates the limit into terms of DM1. With a product minimum of 60, DM1 70 and
    // DM3 55, it names 75 as the lower bound: the DM1 that lifts DM3 to 60 at the same difference.
    if (s.nDM3 < product.low)
      return fail(-1602,
                  check::rangeMessage(text(9), cRL, 7022, {product.low + s.nDM1 - s.nDM3, product.up}, 1));
    const double maxDiff = config::lensSettings().decimal("PLAUSIBILITY", "ROF_MAXDIFF", 10);
    // DM3 must be smaller than DM1, but by no more than maxDiff. With DM1 70 and a difference of
    // 10, DM3 may run from 60 to just below 70; the message shows 60 to 69.
    if (s.nDM1 <= s.nDM3 || s.nDM1 - maxDiff > s.nDM3)
      return fail(-1603, check::rangeMessage(text(80), cRL, 7022, {s.nDM1 - maxDiff, s.nDM1 - 1}, 1));
  }
  return true;
}

namespace {

// A shape value against a limit pair of section PLAUSIBILITY.
struct ShapeRule {
  const char* key;
  // A pointer to member, so a table row can name the field and the rule reads it from whichever
  // side is being checked.
  double shape::records::Form_Side::*value;
  long tag;
  bool withSide;
  long unitText;  // 0: the unit is " %"
  int decimals;
  double code;
};

}  // namespace

// Passes at once without an active shape. Unlike the other checks it leaves the owner's cError
// untouched, so a caller has to fetch the message from this side.
bool Order_Check_Side::checkFormValues() {
  using shape::records::Form_Side;
  Order_Check& owner = check();
  if (!owner.oForm || !owner.oForm->lForm || !oFormSide) return true;
  const Form_Side& f = *oFormSide;
  const std::string side = sideText();
  auto failHere = [this](double code, std::string message) {
    cError = std::move(message);
    nError = code;
    return false;
  };
  auto numbers = [](const char* key) { return config::lensSettings().numbers("PLAUSIBILITY", key); };
  // Without a usable pair of limits the rule passes, so an unconfigured key switches its test off.
  auto rule = [&](const ShapeRule& r, const std::vector<double>& limits) {
    const auto pair = limitPair(limits);
    if (!pair || !pair->outside(f.*r.value)) return true;
    const std::string unit = r.unitText ? " " + text(r.unitText) : std::string(" %");
    return failHere(r.code, check::rangeMessageUnit(
                                text(r.tag), r.withSide ? std::optional<std::string_view>(cRL) : std::nullopt,
                                unit, *pair, r.decimals));
  };
  // Tests a lower bound alone, the first number of the key. A box that is missing or too short
  // counts as 0 and so fails as soon as that bound is positive.
  auto box = [&](const char* key, std::size_t index, long caption, double code) {
    const std::vector<double> limits = numbers(key);
    const double value = f.aBox && f.aBox->size() > index ? (*f.aBox)[index].number() : 0;
    if (limits.empty() || value >= limits[0]) return true;
    return failHere(code, side + ": " + text(8046) + ". " + text(caption) + " < " +
                              platform::numberToText(limits[0], 4, 1) + " mm");
  };

  if (!rule({"PD", &Form_Side::nPD, 27, true, 7022, 1, -1401}, numbers("PD")) ||
      !rule({"HEIGHT", &Form_Side::nHeight, 20, true, 7022, 1, -1402}, numbers("HEIGHT")))
    return false;
  // The one shape value with built-in limits: when the key is not configured, -0.5 to 0.5 applies
  // instead of no test.
  const std::vector<double> corr = numbers("CORRSIZ");
  if (!rule({"CORRSIZ", &Form_Side::nCorr, 7239, true, 7022, 1, -1409},
            corr.empty() ? std::vector{-0.5, 0.5} : corr))
    return false;
  if (!box("HBOX", 0, 7132, -1405) || !box("VBOX", 1, 20, -1404)) return false;
  // The bevel position has two meanings: for kinds 1, 3 and 5 it is tested against BEVM1 in the
  // unit of text 7022, for kind 2 against BEVM2 in percent. Other kinds are not tested.
  const std::vector<double> bevel1 = numbers("BEVM1"), bevel2 = numbers("BEVM2");
  if (!bevel1.empty() && check::occursIn(f.cBevP, "1#3#5")) {
    if (!rule({"BEVM1", &Form_Side::nBevM, 36, true, 7022, 1, -1411}, bevel1)) return false;
  } else if (!bevel2.empty() && equalsExact(f.cBevP, "2")) {
    if (!rule({"BEVM2", &Form_Side::nBevM, 36, true, 0, 1, -1411}, bevel2)) return false;
  }
  // Groove width and depth matter just for frame type "3" with an edge type that contains "3";
  // elsewhere leftover values are ignored.
  if (equalsExact(owner.oForm->cFTyp, "3") && check::containsWord(owner.oForm->cETyp, "3") &&
      (!rule({"GWIDTH", &Form_Side::nGWidth, 47, true, 7022, 1, -1406}, numbers("GWIDTH")) ||
       !rule({"GDEPTH", &Form_Side::nGDepth, 48, true, 7022, 1, -1407}, numbers("GDEPTH"))))
    return false;
  static const ShapeRule kOptional[] = {
      {"FPINB", &Form_Side::nFPinB, 110, false, 7022, 1, -1412},
      {"PINB", &Form_Side::nPinB, 111, false, 7022, 1, -1413},
      {"FTILT", &Form_Side::nFTilt, 91, false, 7110, 0, -1414},
  };
  for (const ShapeRule& r : kOptional)
    if (!rule(r, numbers(r.key))) return false;
  // In these editions segment type "4" is accepted with bevel "5" or "7" alone.
  if (check::segmentLensesNeedBevel(edition()) && oProduct && equalsExact(oProduct->cSegType, "4") &&
      !equalsExact(f.cBevP, "5") && !equalsExact(f.cBevP, "7"))
    return failHere(-1410, text(10413));
  return true;
}

namespace {

// Both codes are padded to the same width, so trailing blanks do not decide the match: "AB" equals
// "AB " at width 3. Rows too short for the column are passed over.
bool rowMatches(const platform::ArrayPtr& rows, std::size_t column, const std::string& code, int width) {
  if (!rows) return false;
  const std::string wanted = platform::padR(code, width);
  return std::any_of(rows->begin(), rows->end(), [&](const Value& row) {
    return row.isArray() && row.array()->size() > column &&
           platform::padR((*row.array())[column].text(), width) == wanted;
  });
}

}  // namespace

// First tests each option alone against the product, then tint and coating against each other. It
// does not look at lOrder, so a caller must leave out a lens that is not ordered, and the product
// must have been read before.
bool Order_Check_Side::checkCombination() {
  if (!oOrderSide) return true;
  const Order_Side& s = *oOrderSide;
  LensProduct& p = *oProduct;
  const std::string side = sideText();
  const std::string supplier = check().oOrder ? check().oOrder->cSupplier : std::string();
  const std::string tint = check::componentCode("TINT", s), coat = check::componentCode("COAT", s);
  const std::string hard = check::componentCode("HARD", s), uv = check::componentCode("UV", s);
  const std::string cto = check::componentCode("CTO", s);
  auto formA = [&](double code, long message) { return fail(code, side + ": " + text(message)); };
  // An option the catalogue does not know is shown by its bare code, so the message is never left
  // without a name.
  auto description = [&](const std::string& code) {
    const check::OptionFacts facts = check::readOption(supplier, code, true);
    return facts.found ? facts.descr : code;
  };
  // Without a tag, as for cut to order, the option's own description also stands in for the
  // caption.
  auto formB = [&](double code, const std::string& option, std::optional<long> tag) {
    const std::string shown = description(option);
    return fail(code, check::lang().getErrorText(8038, side, tag ? text(*tag) : shown) + ": " + shown);
  };

  // The options follow one pattern: leaving one out fails if the product demands it, giving one
  // fails if the product does not offer it. Tint and coating are looked up in lists, hard coating
  // and UV go by a flag.
  if (tint.empty()) {
    if (p.lTint) return formA(-1301, 8041);
  } else if (!rowMatches(p.aTint, 6, tint, 3)) {
    return formB(-1302, tint, 13);
  }
  if (coat.empty()) {
    if (p.lCoat) return formA(-1303, 8042);
  } else if (!rowMatches(p.aCoat, 0, coat, 6)) {
    return formB(-1304, coat, 12);
  }
  if (hard.empty()) {
    if (p.lHard) return formA(-1303, 11666);
  } else if (!p.lHardChk) {
    return formB(-1305, hard, 75);
  }
  if (uv.empty()) {
    if (p.lUV) return fail(-1303, side + ": Dieses Glas muss mit UV bestellt werden.");
  } else if (!p.lUVChk) {
    return formB(-1306, uv, 33);
  }
  if (!cto.empty() && !p.lCTO) return formB(-1307, cto, std::nullopt);
  if (!tint.empty()) {
    // Keep this call ahead of the tests below: lCoatChk and aCoatChk are read as the answer for
    // this tint.
    p.checkCombi("T", tint);
    if (p.lCoatChk && coat.empty()) return formA(-1308, 8039);
    if (!coat.empty() && !rowMatches(p.aCoatChk, 0, coat, 6)) return formA(-1308, 8040);
  }
  // The same question from the other side, since a coating may demand or exclude a tint even where
  // the tint's own rules are silent. The tint may stand in column 0 or column 6 of a row.
  if (!coat.empty()) {
    p.checkCombi("C", "", coat, true);
    if (p.lTintChk && tint.empty()) return formA(-1308, 8040);
    if (!tint.empty() && !rowMatches(p.aTintChk, 0, tint, 6) && !rowMatches(p.aTintChk, 6, tint, 6))
      return formA(-1308, 8040);
  }
  if (check::specialCoatingNeedsTint(edition()) && !coat.empty() && tint.empty()) {
    // A coating that is not found in the catalogue passes here; checkProducts is the check that
    // reports unknown codes.
    const check::OptionFacts facts = check::readOption(supplier, coat);
    // The message names the failing side only.
    if (facts.found && facts.special)
      return fail(-1301, side + ": " + check::lang().getErrorText(8025, "", text(13)));
  }
  return true;
}

}  // namespace orv::order
