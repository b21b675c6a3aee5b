// Automatic option components of an order side: the options of the sales
// catalogue that follow from the order's data, the prism surcharge, and the
// built-in codes of edition "KVB".
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "config/Edition.h"
#include "config/Memofield.h"
#include "config/Settings.h"
#include "config/TIniFile.h"
#include "data/RecordValue.h"
#include "data/sql/SQL_Update.h"
#include "individual/Individual_Header.h"
#include "individual/Individual_Side.h"
#include "optics/Primitives.h"
#include "order/Customer.h"
#include "platform/Number.h"
#include "platform/RuntimeLog.h"
#include "platform/Text.h"
#include "production/order/OrderControl.h"
#include "production/order/OrderEditionRules.h"
#include "production/order/Order_Control_Header.h"
#include "production/order/Order_Control_Side.h"
#include "shape/records/Form_Header.h"

namespace orv::production {

using platform::allTrim;
using platform::Array;
using platform::containsText;
using platform::EmptyNeedle;
using platform::Value;

namespace {

// "Occurs in": a substring of it; an empty text occurs nowhere.
bool occursIn(std::string_view text, std::string_view list) {
  return containsText(list, text, EmptyNeedle::NotContained);
}

// Element i (0-based) of an entry or option record as text.
std::string element(const Value& row, size_t i) {
  // A value that is no array, a short row and an element that is neither text nor number give an
  // empty text, so callers compare without checking the row first.
  if (!row.isArray() || !row.array() || row.array()->size() <= i) return {};
  const Value& v = (*row.array())[i];
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}

double number(const std::string& text) { return platform::leadingNumber(text); }

// The 1-based positions of the options of the sales catalogue that the
// automatic rules use; 0 when the option is not configured.
struct OptionPositions {
  std::map<std::string, size_t> first;    // by oType
  std::map<std::string, size_t> variant;  // EDGE records by variant
  // Every PRSMAX record is kept, in catalogue order, because each holds its own prism range; the
  // first one also sets the threshold in prismComponents.
  std::vector<size_t> prsmax;

  explicit OptionPositions(const Array& options) {
    static const char* const kTypes[] = {"CTO",    "MONT",   "EDGE",  "ENGRAV", "DEVCUR",
                                         "DEVTHK", "DECENT", "PRISM", "WRAP"};
    static const char* const kVariants[] = {"FULMAN", "RIMMAN", "NYLMAN", "FULEDI", "RIMEDI", "NYLEDI"};
    for (size_t i = 0; i < options.size(); ++i) {
      // As the rules here read an option record: element 1 is the code, 2 the type, 3 the edging
      // variant or a range's lower bound, 4 the range's upper bound.
      const std::string type = element(options[i], 2);
      const size_t pos = i + 1;
      if (type == "PRSMAX") prsmax.push_back(pos);
      for (const char* t : kTypes)
        if (type == t) first.emplace(t, pos);  // the first record wins
      // An EDGE record can stand in both maps: under its type for the plain edging rule and under
      // its variant for the rule by frame. Here too the first record of a variant wins.
      if (type == "EDGE")
        for (const char* v : kVariants)
          if (element(options[i], 3) == v) variant.emplace(v, pos);
    }
  }
  size_t of(const std::string& type) const {
    const auto it = first.find(type);
    return it == first.end() ? 0 : it->second;
  }
  size_t ofVariant(const std::string& v) const {
    const auto it = variant.find(v);
    return it == variant.end() ? 0 : it->second;
  }
};

// Appends and rewrites entries of a side's component list, writing the rows
// when asked to.
class ComponentList {
 public:
  // Creates the side's list when there is none and pads it to kSlots entries, so that slot numbers
  // up to kSlots can be indexed. The side is held by reference and must outlive this object.
  ComponentList(Order_Control_Side& side, bool insert) : side_(side), insert_(insert) {
    if (!side_.aCode) side_.aCode = std::make_shared<Array>();
    Array& code = *side_.aCode;
    if (code.size() < static_cast<size_t>(Order_Control_Side::kSlots))
      code.resize(Order_Control_Side::kSlots);
    // The number of used slots in front of the first empty one.
    pos_ = 0;
    while (pos_ < Order_Control_Side::kSlots && !code[static_cast<size_t>(pos_)].isNil()) ++pos_;
  }

  // The first slot (1-based, from slot `from` on) whose code is c; 0 for none.
  int find(const std::string& c, int from = 1) const {
    // Only element 0 is compared, and the search goes on past empty slots. `from` is 1-based and
    // must be at least 1.
    const Array& code = *side_.aCode;
    for (size_t i = static_cast<size_t>(from - 1); i < code.size(); ++i)
      if (!code[i].isNil() && element(code[i], 0) == c) return static_cast<int>(i) + 1;
    return 0;
  }

  // Adds c with type t unless a slot holds c already; an empty code is never added.
  void add(const std::string& c, const std::string& t) {
    // Callers rely on both checks: an option that is not configured arrives here as an empty code,
    // and running the rules again on the same list does not repeat a charge.
    if (c.empty() || find(c) > 0) return;
    append(c, t);
  }

  // Adds c with type t at the next free slot.
  void append(const std::string& c, const std::string& t) {
    // With all slots used the component is only logged; list and rows stay as they are and the
    // remaining rules still run.
    if (pos_ >= Order_Control_Side::kSlots) {
      platform::runtimeLog("Automatic components: every slot of side " + side_.cRL + " of order " +
                           orderNumber() + " is used, " + c + " is not added");
      return;
    }
    // Raised first, so pos_ is then the 1-based slot of the new entry: from 3 it goes to 4, the
    // entry lands at index 3 and the row is inserted as component 4.
    ++pos_;
    const Value entry = Value::newArray({Value(c), Value(t), Value(c)});
    (*side_.aCode)[static_cast<size_t>(pos_ - 1)] = entry;
    if (insert_) side_.insertComponent(pos_, entry);
  }

  // Takes a slot number as find returns it, never 0. The whole entry is replaced and pos_ stays,
  // since no further slot is used.
  void rewrite(int slot, const std::string& c, const std::string& t) {
    const Value entry = Value::newArray({Value(c), Value(t), Value(c)});
    (*side_.aCode)[static_cast<size_t>(slot - 1)] = entry;
    if (insert_) side_.updateComponent(slot, entry);
  }

  // Element i of the lens entry in slot 1.
  std::string lens(size_t i) const { return element((*side_.aCode)[0], i); }

 private:
  std::string orderNumber() const {
    const auto order = side_.controlOrder();
    return order ? allTrim(order->cOrdNumb) : std::string();
  }

  Order_Control_Side& side_;
  bool insert_;
  int pos_ = 0;
};

// The option code of the record at a 1-based position.
std::string optCode(const Array& options, size_t pos) {
  // Position 0 gives an empty code, which add ignores.
  return pos ? element(options[pos - 1], 1) : std::string();
}

// Each rule needs its option in the catalogue as well as the matching order data. All of them go
// through add, so a code already on the side is left with the type it has.
void optionRules(Order_Control_Side& side, const Order_Control_Header& order, const Array& options,
                 const OptionPositions& at, ComponentList& list) {
  const std::string recType = allTrim(order.cRecType);
  const config::Edition edition = config::edition();
  const auto& form = order.oForm;
  const std::string fTyp = form ? form->cFTyp : std::string();
  const std::string eTyp = form ? form->cETyp : std::string();
  const auto& ind = side.oIndividSide;

  if (at.of("CTO") && side.lCTO) list.add(optCode(options, at.of("CTO")), "20");

  // "EG" leaves out record type S, which therefore takes the plain EDGE code in the second branch,
  // as do all three types in editions without variants by frame.
  if (at.of("EDGE") && occursIn(recType, "EG") && edgingVariantByFrame(edition)) {
    const bool edi = order.cEntryType == "E";
    // The FUL variant holds unless the form says otherwise: entry type "E" with frame type 3 and
    // edge type 3 gives NYLEDI. A variant missing from the catalogue adds nothing; there is no
    // fallback to the plain EDGE code.
    std::string variant = edi ? "FULEDI" : "FULMAN";
    if (fTyp == "3" && eTyp == "2")
      variant = edi ? "RIMEDI" : "RIMMAN";
    else if (fTyp == "3" && eTyp == "3")
      variant = edi ? "NYLEDI" : "NYLMAN";
    list.add(optCode(options, at.ofVariant(variant)), "27");
  } else if (at.of("EDGE") && occursIn(recType, "E#S#G")) {
    list.add(optCode(options, at.of("EDGE")), "27");
  }

  // Editions that go by the laboratory's frame type get their mounting code from kvbComponents
  // instead.
  if (at.of("MONT") && occursIn(recType, "G#S") && !componentsByLabFrameType(edition))
    list.add(optCode(options, at.of("MONT")), "23");
  if (at.of("DECENT") && (side.nDecentX != 0 || side.nDecentY != 0))
    list.add(optCode(options, at.of("DECENT")), "55");
  if (at.of("DEVCUR") && side.nBasCurv > 0) list.add(optCode(options, at.of("DEVCUR")), "56");
  if (at.of("DEVTHK") && (side.nMinCtr > 0 || side.nMinEdg > 0))
    list.add(optCode(options, at.of("DEVTHK")), "58");
  // Blanks are no initials: there would be nothing to engrave.
  if (at.of("ENGRAV") && ind && !allTrim(ind->cInitial).empty())
    list.add(optCode(options, at.of("ENGRAV")), "68");
  if (at.of("WRAP") && ind && ind->lFaceForm && order.oIndividual && order.oIndividual->cType == "ZUWSP1")
    list.add(optCode(options, at.of("WRAP")), "69");
}

// Leaves at most one new or rewritten surcharge entry per call: type 54 from a PRSMAX range above
// the threshold, otherwise type 53 from the PRISM option.
void prismComponents(Order_Control_Side& side, const Array& options, const OptionPositions& at,
                     ComponentList& list) {
  if (!at.of("PRISM") && at.prsmax.empty()) return;
  if (!(side.nPrism1 > 0 || side.nPrism2 > 0)) return;
  if (componentsByLabFrameType(config::edition()) && list.lens(2).substr(0, 5) == "XXXXX") return;

  // A single positive prism counts as it is. Only when both are positive are they combined with
  // their bases; the resulting base is not used.
  double prism = side.nPrism1 > 0 ? side.nPrism1 : side.nPrism2;
  if (side.nPrism1 > 0 && side.nPrism2 > 0) {
    double base = 0;
    optics::CALCCOMBPRISM(side.nPrism1, number(side.cBase1), side.nPrism2, number(side.cBase2), &prism,
                          &base);
  }

  bool higher = false;
  if (!at.prsmax.empty()) {
    // The first range's lower bound is the threshold, and 0 counts as 3. The comparison is strict:
    // with threshold 3, a prism of 3 takes the PRISM option and 3.5 goes to the ranges.
    double threshold = number(element(options[at.prsmax.front() - 1], 3));
    if (threshold == 0) threshold = 3;
    higher = threshold < prism;
  }
  if (higher) {
    for (size_t pos : at.prsmax) {
      const Value& rec = options[pos - 1];
      // Both bounds are inclusive and the first match ends the search: with ranges 3 to 5 and 5 to
      // 8, a prism of 5 takes the first.
      if (number(element(rec, 3)) <= prism && prism <= number(element(rec, 4))) {
        const std::string c = element(rec, 1);
        if (c.empty()) return;
        // The lens slot never counts as holding the surcharge.
        if (const int slot = list.find(c, 2)) {
          // Rewritten rather than skipped as add would do, so the entry ends up with type 54
          // whatever type it had.
          list.rewrite(slot, c, "54");
        } else {
          list.append(c, "54");
        }
        return;
      }
    }
    // A prism above the threshold that fits no range gets no surcharge at all; the PRISM option is
    // not used in its place.
    return;
  }
  // Reached when the prism does not exceed the threshold or the catalogue has no PRSMAX record.
  if (!at.of("PRISM")) return;
  const std::string c = optCode(options, at.of("PRISM"));
  if (c.empty()) return;
  // Slot 1 is the lens: a prism code there is not the surcharge entry.
  if (const int slot = list.find(c, 2)) {
    list.rewrite(slot, c, "53");
  } else {
    list.append(c, "53");
  }
}

std::string upperTrim(std::string_view text) { return platform::upper(allTrim(text)); }

// The codes here are fixed and do not come from the catalogue. The product must already be read,
// since its description, group and stock flag decide some of them.
void kvbComponents(Order_Control_Side& side, Order_Control_Header& order,
                   const catalogue::LensProduct& product, const std::shared_ptr<order::Customer>& customer,
                   ComponentList& list) {
  const std::string recType = allTrim(order.cRecType);
  // An empty memo field serves orders without one, so the reads below need no null check.
  const config::Memofield noMemo;
  const config::Memofield& memo = order.oMemoSpecial ? *order.oMemoSpecial : noMemo;
  const std::string ft = memo.getString("KVB_FRAMETYPE");
  const std::string fTyp = order.oForm ? order.oForm->cFTyp : std::string();
  const std::string eTyp = order.oForm ? order.oForm->cETyp : std::string();
  const std::string& mat = side.cMat_Ext;
  const bool reglaze = memo.getLogical("KVB_REGLAZE", false);

  // Mounting by the laboratory's frame type.
  if (occursIn(recType, "G#S")) {
    std::string code;
    // The order of the tests matters: a laboratory frame type matched earlier wins over the form's
    // types. Frame type B gives SU26 even when the form has frame type 3 and edge type 3, which
    // alone would lead to SU25 or SU24.
    if (ft == "B") {
      code = "SU26";
    } else if (ft == "C") {
      code = "ZZ01";
    } else if (occursIn(ft, "A#G")) {
      code = "SW57";
    } else if (ft == "H") {
      code = mat == "1" ? "HE49" : "HE50";
    } else if (ft == "X") {
      code = "PL48";
    } else if (ft == "S" || (fTyp == "3" && occursIn("3", eTyp))) {
      code = mat == "1" ? "SU25" : "SU24";
    } else if (occursIn(ft, "R#F") || (fTyp == "3" && occursIn("2", eTyp))) {
      // Upper case on this side lets the upper-case names below match however the description is
      // written.
      const std::string descr = platform::upper(product.cDescr);
      const bool frLens = mat == "4" || containsText(descr, "TRILOGY", EmptyNeedle::NotContained) ||
                          containsText(descr, "KVBLITE FR", EmptyNeedle::NotContained) ||
                          containsText(descr, "HMAR FR", EmptyNeedle::NotContained) ||
                          containsText(descr, "ASPH FR", EmptyNeedle::NotContained) ||
                          occursIn(list.lens(0), "FRSS#FRX_#FRXS");
      // The customer's own code comes first, then the FR lenses, then material 2 or 3 or drilled
      // holes. If none applies the code stays empty and no mounting is added.
      if (customer && allTrim(customer->cInvAdr) == "85728")
        code = "RM20";
      else if (frLens)
        code = reglaze ? "RM30" : "RM29";
      else if (occursIn(mat, "23") || number(memo.getString("KVB_DRILLHOLES")) > 0)
        code = reglaze ? "RG31" : "RM31";
    } else if (ft == "O") {
      code = "WR56";
    }
    list.add(code, "23");
  }

  // Half pair. Each charge is added once, however often the order is saved.
  if (occursIn(recType, "G#S")) {
    // A pair is half when the opposite side is missing or not ordered: a right side with no
    // ordered left side gets HP43, unless the product group is "0".
    const auto& right = order.oSideR;
    const auto& left = order.oSideL;
    const bool half =
        (side.cRL == "R" && !(left && left->lOrder)) || (side.cRL == "L" && !(right && right->lOrder));
    if (half && product.cGroup != "0") list.add("HP43", "63");
  }
  // Toughening.
  if (product.lStock && std::fabs(side.nCylinder) > 2 && list.lens(2).substr(0, 2) == "PS")
    list.add("CY02", "64");
  // Individual lenses of type ZUW.
  if (order.oIndividual && order.oIndividual->cType == "ZUW") {
    const auto& ind = side.oIndividSide;
    if (ind && (ind->lPanto || ind->lFaceForm || ind->nCVD != 0)) list.add("ISP3", "98");
    // This depends on the order's memo alone, so XXL is added even when the side has no individual
    // data.
    if (memo.getLogical("KVB_MAXDEC")) list.add("XXL", "98");
  }
  // 5, 6 Edging.
  if (occursIn(recType, "E")) {
    // Frame type R gives CE67 for every material; otherwise material 1 selects the CG codes and
    // the others the CE codes. The remote-edging codes below apply only to orders that are not of
    // record type E.
    std::string code = mat == "1" ? "CG65" : "CE65";
    if (ft == "S")
      code = mat == "1" ? "CG66" : "CE66";
    else if (ft == "R")
      code = "CE67";
    list.add(code, "27");
  } else if (memo.getLogical("KVB_REMOTEEDGEUNCUT")) {
    list.add(ft == "S" ? "ER44" : ft == "R" ? "ER43" : "ER42", "27");
  }
  // A returned job's lens is not charged again.
  if (memo.getLogical("KVB_RETURNEDJOB", false) && order.oComponent) {
    // Works on the stored row of component 001 of this side, not on the list, so the list's insert
    // flag has no influence. Without such a row nothing is changed.
    const data::SqlWhere key = data::SqlWhere::keys({order.cOrdNumb, side.cRL, "001"});
    if (data::RecordPtr rec = order.oComponent->fetchRecord(key)) {
      rec->set("Price1", 0.0);
      rec->set("SpecPrice", "P");
      rec->set("Price2", 99999999.0);
      order.oComponent->update(rec, key);
    }
  }
  // Dispensing fee.
  if (customer && customer->oMemoLog && customer->oMemoLog->getLogical("NONOPTICAL", false) &&
      upperTrim(memo.getString("KVB_PACKNAME")) == "SELECT")
    list.add("DF00", "65");
}

}  // namespace

// Handles the right side before the left. A missing side, or one that is not an
// Order_Control_Side, fails the cast and is skipped; the result is always 0.
int addComponents(Order_Control_Header& order, std::optional<bool> insert,
                  const std::shared_ptr<order::Customer>& customer) {
  for (const auto& s : {order.oSideR, order.oSideL})
    if (auto side = std::dynamic_pointer_cast<Order_Control_Side>(s))
      addComponents_new(*side, insert, customer);
  return 0;
}

void addComponents_new(Order_Control_Side& side, std::optional<bool> insert,
                       const std::shared_ptr<order::Customer>& customer) {
  // This pointer keeps the order alive for the whole run, as the rules work with references into
  // it.
  const std::shared_ptr<Order_Control_Header> order = side.controlOrder();
  if (!order) return;
  const Array noOptions;
  const Array& options = order->aOptOther ? *order->aOptOther : noOptions;
  const OptionPositions at(options);
  catalogue::LensProduct product(side.cRL, order->oConnection);
  // Rows are written unless the caller passes false; then only the list in memory changes.
  const bool doInsert = insert.value_or(true);

  if (!side.lOrder) return;
  // Read straight from the list, because ComponentList may be built only after the checks: its
  // constructor would create and pad the list of a side that is not to be touched.
  const std::string lensCode =
      side.aCode && !side.aCode->empty() ? element((*side.aCode)[0], 0) : std::string();
  if (lensCode.empty()) return;
  if (noComponentsForOrderTypeW(config::edition()) && order->cOrdType == "W") return;
  ComponentList list(side, doInsert);
  product.clear();
  product.read_Product(order->cSupplier, lensCode, "B");

  // The order decides who gets the slots and the type: when a catalogue rule has already placed a
  // code, add in kvbComponents leaves that entry alone.
  optionRules(side, *order, options, at, list);
  prismComponents(side, options, at, list);
  if (componentsByLabFrameType(config::edition())) kvbComponents(side, *order, product, customer, list);
}

}  // namespace orv::production
