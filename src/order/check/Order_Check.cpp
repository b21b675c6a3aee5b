/*
 * Checks an order together with its form and individual data, and stops at the first failure,
 * whose code stays in nError. Check is the full run: it clears old results, takes both eyes
 * through the side steps, then looks at the form, the diameters and the order as a whole, and
 * gathers warnings last. The two side objects hold the lens products that the order-wide checks
 * read, so those checks depend on the side steps before them. The edition and the settings decide
 * which rules apply. The single checks can also be called by name through the class table.
 */
#include "order/check/Order_Check.h"

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "order/OrderStorage.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "order/check/CheckEditions.h"
#include "order/check/CheckSupport.h"
#include "order/check/Order_Check_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/ClassRegistry.h"
#include "platform/runtime/Object.h"
#include "shape/records/Form_Header.h"

namespace orv::order {

using catalogue::LensProduct;
using check::componentCode;
using check::lensCodeOf;
using check::text;
using platform::allTrim;
using platform::equalsExact;
using platform::Value;

namespace {

platform::Value methodResult(bool ok) { return Value(ok); }

}  // namespace

const platform::ClassInfo& Order_Check::staticClassInfo() {
  using C = Order_Check;
  using Call = std::function<Value(C&, platform::CallArgs&)>;
  // Built once, on the first call, and shared by all objects. The strings are the names callers
  // use at run time, so renaming a C++ member must not change them.
  static const platform::ClassInfo info =
      platform::ClassBuilder<C>("Order_Check")
          .member("oOrder", &C::oOrder)
          .member("oForm", &C::oForm)
          .member("oIndividual", &C::oIndividual)
          .member("oCheckSideR", &C::oCheckSideR)
          .member("oCheckSideL", &C::oCheckSideL)
          .member("cErrSide", &C::cErrSide)
          .member("nError", &C::nError)
          .member("cError", &C::cError)
          .member("cErrCode", &C::cErrCode)
          .member("lWarning", &C::lWarning)
          .member("cWarning", &C::cWarning)
          .member("lCalc", &C::lCalc)
          .member("lRefraction", &C::lRefraction)
          .member("lCheckDuplicate", &C::lCheckDuplicate)
          .member("aParameter", &C::aParameter)
          .member("aParText", &C::aParText)
          .member("aCheck", &C::aCheck)
          .member("cProgType", &C::cProgType)
          .member("cProdCheck", &C::cProdCheck)
          .method("init", Call([](C& c, platform::CallArgs& a) {
                    // The cast gives null for an object of another class, and init then behaves as
                    // if no order had been passed.
                    c.init(std::dynamic_pointer_cast<Order_Header>(a[0].object()));
                    return Value(c.shared_from_this());
                  }))
          .method("setObject", Call([](C& c, platform::CallArgs& a) {
                    // Casting each argument by its position means that an object of the wrong
                    // class counts as not given, so setObject falls through to the next one.
                    c.setObject(std::dynamic_pointer_cast<Order_Header>(a[0].object()),
                                std::dynamic_pointer_cast<shape::records::Form_Header>(a[1].object()),
                                std::dynamic_pointer_cast<individual::Individual_Header>(a[2].object()));
                    return Value(c.shared_from_this());
                  }))
          .method("Check",
                  Call([](C& c, platform::CallArgs& a) { return methodResult(c.Check(a[0].text())); }))
          .method("CheckForm", Call([](C& c, platform::CallArgs&) { return methodResult(c.CheckForm()); }))
          .method("CheckIndividual",
                  Call([](C& c, platform::CallArgs&) { return methodResult(c.CheckIndividual()); }))
          .method("CheckSpecial",
                  Call([](C& c, platform::CallArgs&) { return methodResult(c.CheckSpecial()); }))
          .method("CheckFormdata",
                  Call([](C& c, platform::CallArgs&) { return methodResult(c.CheckFormdata()); }))
          .method("CheckWarnings",
                  Call([](C& c, platform::CallArgs&) { return methodResult(c.CheckWarnings()); }))
          .build();
  return info;
}

// Two steps are needed because init calls shared_from_this, which works only once a shared_ptr
// owns the object; a constructor could not do it.
std::shared_ptr<Order_Check> Order_Check::create(const std::shared_ptr<Order_Header>& order) {
  auto c = std::make_shared<Order_Check>();
  c->init(order);
  return c;
}

Order_Check& Order_Check::init(const std::shared_ptr<Order_Header>& order) {
  lCalc = false;
  lRefraction = true;
  lCheckDuplicate = config::lensSettings().logical("PREPROCESS", "CHECKDUPLICATE", false);
  aParameter = std::make_shared<platform::Array>();
  aParText = std::make_shared<platform::Array>();
  aCheck = std::make_shared<platform::Array>();
  // With a null order the records already held stay as they are; the sides are still created
  // below, but are not loaded.
  if (order) {
    oOrder = order;
    oForm = order->oForm;
    oIndividual = order->oIndividual;
  }
  auto self = std::static_pointer_cast<Order_Check>(shared_from_this());
  // Both sides get a pointer to this object and their eye's letter, and must exist before their
  // setObject can be called.
  oCheckSideR = std::make_shared<Order_Check_Side>(self, "R");
  oCheckSideL = std::make_shared<Order_Check_Side>(self, "L");
  if (order) {
    oCheckSideR->setObject();
    oCheckSideL->setObject();
  }
  lWarning = false;
  const config::Edition installed = config::edition();
  cProgType = installed.configuration();
  cProdCheck = installed.productCheck();
  return *this;
}

// The first argument that is not null wins: order, then form, then individual. An order brings its
// own form and individual data, so the other two arguments are ignored beside it. With a form
// alone, oOrder and oIndividual keep their values.
Order_Check& Order_Check::setObject(const std::shared_ptr<Order_Header>& order,
                                    std::shared_ptr<shape::records::Form_Header> form,
                                    std::shared_ptr<individual::Individual_Header> individual) {
  // Has to come before the assignments: on an object without sides it runs init, which would
  // overwrite a newly set oForm with that of the order already held.
  makeSides();
  if (order) {
    oOrder = order;
    oForm = order->oForm;
    oIndividual = order->oIndividual;
  } else if (form) {
    oForm = std::move(form);
  } else if (individual) {
    oIndividual = std::move(individual);
  }
  // Each eye's record builds its parameter string from its values.
  if (oIndividual && !oIndividual->cType.empty())
    for (const auto& eye : {oIndividual->oSideR, oIndividual->oSideL})
      if (eye) eye->setParameter();
  // The sides are refreshed last, when the records and the parameter strings are in place.
  if (oCheckSideR) oCheckSideR->setObject();
  if (oCheckSideL) oCheckSideL->setObject();
  return *this;
}

// Rebuilds nothing while both sides exist, because init also resets the flags and a caller's lCalc
// would be lost before each check. Passing oOrder on lets the new sides load an order that was
// already set.
void Order_Check::makeSides() {
  // An object made by name starts without init.
  if (!oCheckSideR || !oCheckSideL) init(oOrder);
}

// Returns false in every case so that a check can record its failure and leave in one statement.
// An empty side leaves cErrSide untouched; within Check it was cleared at the start, so an
// order-wide failure names no eye unless a side was set before.
bool Order_Check::fail(double code, std::string message, const std::string& side) {
  nError = code;
  cError = std::move(message);
  if (!side.empty()) cErrSide = side;
  return false;
}

// Returns true when nothing failed, even if there are warnings. A mode of "E" leaves out the
// duplicate search; the other checks do not depend on the mode.
bool Order_Check::Check(const std::string& mode) {
  makeSides();
  // One check object serves many orders (the DBF order import): nothing of
  // an earlier run may show through, neither a result nor a side's product.
  nError = 0;
  cError.clear();
  cErrSide.clear();
  lWarning = false;
  cWarning.clear();
  for (Order_Check_Side* s : {oCheckSideR.get(), oCheckSideL.get()}) {
    s->nError = 0;
    s->cError.clear();
    // Each side gets a new, cleared product rather than a reused one, so a side that loads no lens
    // in this run cannot show the lens of the previous order.
    s->oProduct = std::make_shared<LensProduct>(s->cRL);
    s->oProduct->clear();
  }

  using Step = bool (*)(Order_Check_Side&);
  // Each step runs for both eyes before the next one starts. If the right eye fails
  // checkRefraction and the left fails checkProducts, the left eye's product failure is the one
  // reported.
  static constexpr Step kSideSteps[] = {
      [](Order_Check_Side& s) { return s.checkProducts(); },
      [](Order_Check_Side& s) { return s.checkRefraction(); },
      [](Order_Check_Side& s) { return s.checkLensValues(); },
      [](Order_Check_Side& s) { return s.checkCombination(); },
  };
  // True means failed, the reverse of what the step returns. The eye and its code are taken over
  // here because the step leaves its result on the side object.
  auto sideFailed = [this](Order_Check_Side& s, Step step) {
    if (step(s)) return false;
    cErrSide = s.cRL;
    nError = s.nError;
    return true;
  };
  for (Step step : kSideSteps)
    if (sideFailed(*oCheckSideR, step) || sideFailed(*oCheckSideL, step)) return false;
  if (!CheckForm()) return false;
  // Kept out of the table above because it follows CheckForm: bad form values are reported before
  // a diameter is judged.
  Step diameter = [](Order_Check_Side& s) { return s.checkDiameter(); };
  if (sideFailed(*oCheckSideR, diameter) || sideFailed(*oCheckSideL, diameter)) return false;
  // Without an order the run ends here, with only the eyes and the form checked. The code below
  // uses oOrder without testing it again.
  if (!oOrder) return true;

  // A reference of blanks only counts as missing. The rule is off unless the setting is exactly
  // YES, and it does not apply while lCalc is set.
  if (equalsExact(config::lensSettings().text("PLAUSIBILITY", "REFERENCE"), "YES") && !lCalc &&
      allTrim(oOrder->cReference).empty())
    return fail(-1501, text(8023), "");

  // A duplicate is only a warning: the order still goes through every later
  // check, and the warning survives the order warnings that follow.
  std::string duplicate, searchCut;
  // The search comes last in the condition, so storage is asked only when the setting is on and
  // the mode allows it. It also fills searchCut, which stays empty when no search ran.
  if (lCheckDuplicate && !equalsExact(mode, "E") && duplicateFound(searchCut))
    duplicate = "Duplicate order (Custnumb,Reference,Lenscode - check last " +
                platform::numberToText(oOrder->nDupDays, 3) + " days). ";
  // Puts the duplicate text in front of the warnings already there. It runs twice: first so that
  // the warning is present even if a later check fails, and again after CheckWarnings, which
  // empties cWarning. That emptying is also why the text does not appear twice.
  auto keepDuplicate = [&] {
    if (duplicate.empty()) return;
    cWarning = duplicate + cWarning;
    lWarning = true;
  };
  // A search that could not finish is no "no duplicate".
  if (!searchCut.empty()) return fail(-1504, searchCut, "");
  if (!duplicate.empty()) keepDuplicate();

  // The order decides which failure is reported when several apply, since the first false skips
  // the rest.
  if (!CheckFormdata() || !CheckIndividual() || !CheckSpecial()) return false;
  CheckWarnings();
  keepDuplicate();
  return true;
}

// An order without a form, or with lForm off, passes. Otherwise the bridge-independent values of
// the form come first and the values of each eye after them, right before left.
bool Order_Check::CheckForm() {
  makeSides();
  using check::Limits;
  if (!oForm || !oForm->lForm) return true;
  // The range is tested only when the setting yields a pair of limits; without one, any nDbl
  // passes.
  if (auto dbl = check::limitPair(config::lensSettings().numbers("PLAUSIBILITY", "DBL"));
      dbl && dbl->outside(oForm->nDbl))
    return fail(-1403, check::rangeMessage(text(39), std::nullopt, 7022, *dbl, 1), "B");
  if (equalsExact(oForm->cETyp, "-1") || equalsExact(oForm->cFTyp, "-1")) return fail(-1408, text(7171), "B");
  // Code, message and eye are copied from the side, because checkFormValues leaves them there and
  // callers read them from this object.
  for (Order_Check_Side* s : {oCheckSideR.get(), oCheckSideL.get()}) {
    if (s->checkFormValues()) continue;
    cErrSide = s->cRL;
    cError = s->cError;
    nError = s->nError;
    return false;
  }
  return true;
}

namespace {

// The shape message with a tag: text 8047 with no side.
std::string tagged(long tagText) { return check::lang().getErrorText(8047, "", text(tagText)); }

// A missing side counts as not ordered, so callers need no null test of their own.
bool ordered(const std::shared_ptr<Order_Side>& side) { return side && side->lOrder; }

}  // namespace

// Holds the rules that link the record type, the shape and the products. General shape rules come
// first, then those for types E, G and S, and the rule for CTO components closes the method.
// Without an order there is nothing to check.
bool Order_Check::CheckFormdata() {
  makeSides();
  if (!oOrder) return true;
  const LensProduct& right = *oCheckSideR->oProduct;
  const LensProduct& left = *oCheckSideL->oProduct;
  const std::string recType = allTrim(oOrder->cRecType);
  const bool shape = oForm && oForm->lForm;
  const std::string tracer = oForm ? oForm->cTracerTyp.substr(0, 3) : std::string();
  const std::string type = oIndividual ? oIndividual->cType : std::string();
  // Looks at the products of both eyes, so one matching lens is enough to refuse the whole order.
  auto eitherProduct = [&](auto test) { return test(right) || test(left); };
  auto materialOne = [](const LensProduct& p) { return equalsExact(p.cMaterial, "1"); };
  auto descrHas = [](const char* word) {
    return [word](const LensProduct& p) { return check::containsWord(platform::upper(p.cDescr), word); };
  };

  bool checkShape = config::lensSettings().logical("PLAUSIBILITY", "CHECKSHAPE", true);
  const bool checkShapeGlazed = config::lensSettings().logical("PLAUSIBILITY", "CHECKSHAPEGLAZ", true);
  const config::Edition ed = edition();
  // The edition overrides the CHECKSHAPE setting, but only for type E; type G has its own switch,
  // which stays as configured.
  if (check::edgedOrdersNeedNoShape(ed)) checkShape = false;

  // A product that needs a shape fails without one whatever the two shape switches say, because
  // this line comes before they are used.
  if ((right.lForm || left.lForm) && !shape) return fail(-1502, text(8024), "");
  if (equalsExact(recType, "E")) {
    if (!shape && checkShape) return fail(-1502, tagged(15), "");
    if (check::edgingRefusesTavu(ed) && (check::occursIn(type, "QO1") || eitherProduct(descrHas("TAVU"))))
      return fail(-1502, text(10171), "");
    if (check::edgingRefusesDravelon(ed) &&
        (check::containsWord(type, "ZOR") || eitherProduct(descrHas("DRAVELON"))))
      return fail(-1502, text(10171), "");
    if (check::edgingRefusesMineralRimless(ed) && oForm && equalsExact(oForm->cFTyp, "3") &&
        (equalsExact(oForm->cETyp, "33") || equalsExact(oForm->cETyp, "3")) && eitherProduct(materialOne))
      return fail(-1502, text(10190), "");
    if (check::edgingRefusesMineral(ed) && eitherProduct(materialOne)) return fail(-1502, text(10171), "");
  }
  if (equalsExact(recType, "E") && equalsExact(tracer, "TBL")) return fail(-1502, text(8049), "");
  if (equalsExact(recType, "G")) {
    if (!shape && checkShapeGlazed) return fail(-1502, tagged(60), "");
    if (equalsExact(tracer, "TBL") && check::glazingRefusesTableauShape(ed))
      return fail(-1502, text(8049), "");
    if (check::glazingRefusesMineral(ed) && eitherProduct(materialOne)) return fail(-1502, text(10171), "");
  }
  const bool frameNumber = !platform::isEmptyText(oOrder->cFrameNo);
  if (config::lensSettings().logical("CONFIGURATION", "SPECTACLE", false) &&
      config::lensSettings().logical("CONFIGURATION", "FRAMEPAGE", true) && frameNumber &&
      !check::occursIn(recType, "EGS"))
    return fail(-1804, text(10189), "");
  // The hex escape ends at the h, which is no hex digit. A letter from a to f in that place would
  // be read as part of the escape and change the byte.
  if (oOrder->oForm && oOrder->oForm->lForm && oForm && platform::isEmptyText(oForm->cFTyp) &&
      check::shapedOrdersNeedFrameType(ed))
    return fail(-1408, "Bitte Fassungtyp ausw\x84hlen", "");
  if (equalsExact(recType, "S")) {
    if (!frameNumber) return fail(-1803, text(10184), "");
    // Both eyes must be ordered, except with cReplace "RE", where one is enough.
    if ((!ordered(oOrder->oSideR) || !ordered(oOrder->oSideL)) && !equalsExact(oOrder->cReplace, "RE"))
      return fail(-1805, text(10185), "");
    std::string category, unread;
    // One call serves two purposes: it looks the frame up and fills category for the sport rule
    // below. If unread has text, that text replaces the usual "not listed" message, so a list that
    // could not be read is not reported as a missing frame.
    if (!check::frameListed(oOrder->cSupplier, oOrder->cFrameNo, &category, unread))
      return fail(-1801, unread.empty() ? text(10183) : unread, "");
    // A one-sided frame job ("RE") names the lens of the side it orders.
    const bool rightOrdered = ordered(oOrder->oSideR);
    // With both eyes ordered the right lens stands for the pair. With neither ordered, which "RE"
    // lets through, this is the left side and may be null, hence the test of side below.
    const Order_Side* side = rightOrdered ? oOrder->oSideR.get() : oOrder->oSideL.get();
    const LensProduct& product = rightOrdered ? right : left;
    if (config::lensSettings().logical("PRODUCT", "CHECKFRAMECOMBI", false) && side &&
        !check::frameLensListed(oOrder->cSupplier, oOrder->cFrameNo, lensCodeOf(*side), unread))
      return fail(-1802, unread.empty() ? text(10186) : unread, "");
    if (check::sportFramesNeedZor(ed) && !check::containsWord(product.cIndType, "ZOR") &&
        check::containsWord(platform::upper(category), "SPORT"))
      return fail(-1804, text(10312), "");
  }
  for (const auto& side : {oOrder->oSideR, oOrder->oSideL})
    if (side && !componentCode("CTO", *side).empty() && !shape)
      return fail(-1503,
                  check::lang().getErrorText(8047, "", config::lensSettings().text("PRODUCT", "TEXT_CTO")),
                  "");
  return true;
}

// The edition selects one set of pair rules and only that set is applied. An order lacking either
// side record passes.
bool Order_Check::CheckSpecial() {
  makeSides();
  if (!oOrder || !oOrder->oSideR || !oOrder->oSideL) return true;
  const Order_Side& r = *oOrder->oSideR;
  const Order_Side& l = *oOrder->oSideL;
  const LensProduct& pr = *oCheckSideR->oProduct;
  const LensProduct& pl = *oCheckSideL->oProduct;
  const bool both = r.lOrder && l.lOrder;
  // Fails only when the tenth character of cControl is '1' and an ordered eye's product has an
  // nRefrEntry other than 100. With '1' there and a right product at 25, the result is -1109. The
  // length test guards the index, so a shorter cControl counts as unmarked.
  auto hundredths = [&] {
    const bool marked = oOrder->cControl.size() >= 10 && oOrder->cControl[9] == '1';
    const bool refused = (r.lOrder && pr.nRefrEntry != 100) || (l.lOrder && pl.nRefrEntry != 100);
    return !(marked && refused) || fail(-1109, "Produkt ist nicht in 1/100 dpt bestellbar", "");
  };

  const check::PairRules rules = check::pairRules(edition());
  if (rules == check::PairRules::SameLensAndOptions) {
    if (both) {
      const std::string leftCode = allTrim(lensCodeOf(l));
      bool refused = false;
      if (pr.aLensCode && !pr.aLensCode->empty()) {
        for (const Value& v : *pr.aLensCode)
          if (equalsExact(allTrim(v.text()), leftCode)) refused = true;
      } else {
        // Used when the right product has no code list or an empty one: the first three characters
        // must agree, so "ABC1" goes with "ABC9" but not with "ABD1".
        refused = !equalsExact(lensCodeOf(r).substr(0, 3), lensCodeOf(l).substr(0, 3));
      }
      if (refused) return fail(-1901, text(8029), "");
    }
    if ((pr.lFictiv || pl.lFictiv) && !both) return fail(-1901, text(10306), "");
    if (both) {
      static constexpr std::pair<const char*, int> kSameOptions[] = {
          {"TINT", 8030}, {"COAT", 8031}, {"HARD", 8032}, {"UV", 8033}};
      // The code counts down with the table: TINT gives -1902, COAT -1903, HARD -1904 and UV
      // -1905, which leaves -1906 for the test after the loop. Reordering or extending the table
      // changes the codes.
      int code = -1902;
      for (const auto& [kind, message] : kSameOptions) {
        if (!equalsExact(componentCode(kind, r), componentCode(kind, l)))
          return fail(code, text(message), "");
        --code;
      }
      // Compares only whether a value is set, not how large it is: 2 and 5 agree, 0 and 5 do not.
      if ((r.nDM3 > 0) != (l.nDM3 > 0)) return fail(-1906, text(8034), "");
    }
    return true;
  }
  // Placed after the first rule set on purpose of effect: same lens and options are demanded even
  // while lCalc is set, the sets below are not.
  if (lCalc) return true;
  if (rules == check::PairRules::CutToOrderAndHundredths) {
    // Only a lens that is ordered can ask for a cut-to-order job.
    const bool withoutCto = (r.lOrder && !pr.lCTO) || (l.lOrder && !pl.lCTO);
    if (oForm && oForm->lForm && !check::occursIn(allTrim(oOrder->cRecType), "E S") && withoutCto)
      return fail(-1503, text(10138), "");
    return hundredths();
  }
  if (rules == check::PairRules::SameStock) {
    if (both && pr.lStock != pl.lStock) return fail(-1901, text(8029), "");
    return true;
  }
  if (rules == check::PairRules::Hundredths) return hundredths();
  return true;
}

bool Order_Check::CheckWarnings() {
  makeSides();
  // Cleared before the early return, so a calculation or an order without both sides ends with no
  // warnings instead of old ones.
  lWarning = false;
  cWarning.clear();
  if (lCalc || !oOrder || !oOrder->oSideR || !oOrder->oSideL) return true;
  const Order_Side& r = *oOrder->oSideR;
  const Order_Side& l = *oOrder->oSideL;
  auto append = [this](const std::string& t) {
    cWarning += t + "\r\n";
    lWarning = true;
  };
  // Zero has no sign here: +2 and -1 are opposite, +2 and 0 are not.
  auto opposite = [](double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); };
  if (r.lOrder && l.lOrder) {
    // Each comparison that holds adds its own line, in table order, so one order can collect
    // several. They make sense only for a pair, hence the test that both eyes are ordered.
    const std::pair<bool, int> comparisons[] = {
        {opposite(r.nSphere, l.nSphere), 8017},
        {opposite(r.nCylinder, l.nCylinder), 8018},
        {r.nAddition != l.nAddition, 8019},
        {!platform::equalsPlain(lensCodeOf(r), lensCodeOf(l)), 8020},
        {!equalsExact(componentCode("COAT", r), componentCode("COAT", l)), 8026},
        {!equalsExact(componentCode("TINT", r), componentCode("TINT", l)), 8027},
        {r.nBasCurv != l.nBasCurv, 8028},
    };
    for (const auto& [holds, message] : comparisons)
      if (holds) append(text(message));
  }
  const bool shape = oForm && oForm->lForm;
  const config::Edition ed = edition();
  if (check::warnsAboutRimlessLenses(ed)) {
    // shape is tested first because it implies that oForm is not null.
    const bool rimless = shape && equalsExact(oForm->cFTyp, "3");
    const LensProduct& pr = *oCheckSideR->oProduct;
    const LensProduct& pl = *oCheckSideL->oProduct;
    if (equalsExact(allTrim(oOrder->cRecType), "E") && rimless && pr.lStock && pl.lStock)
      append(text(10269) + "\r\n" + text(10270));
    // One such eye is enough for the warning below, while the stock warning above needs both
    // products in stock.
    auto madeToOrder = [](const Order_Side& s, const LensProduct& p) {
      return s.lOrder && !s.lCTO && !p.lStock;
    };
    if (rimless && (madeToOrder(r, pr) || madeToOrder(l, pl))) {
      cWarning = text(10313) + "\r\n";
      lWarning = true;
    }
  }
  if (check::glazingWithoutShapeRefused(ed) && !shape && equalsExact(allTrim(oOrder->cRecType), "G")) {
    append(check::lang().getErrorText(8047, "", text(60)));
    return false;
  }
  return true;
}

// Needs an order, since oOrder is dereferenced untested. The caller must look at error before
// trusting a false result.
bool Order_Check::duplicateFound(std::string& error) {
  error.clear();
  return orderStorage().duplicateOf(*oOrder, error);
}

// Registration lets an Order_Check be created by name, without init, which is the case makeSides
// covers.
void registerOrderCheckClasses() {
  platform::registerClass<Order_Check>();
  platform::registerClass<Order_Check_Side>();
}

}  // namespace orv::order
