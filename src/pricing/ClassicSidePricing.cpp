// Side pricing from the sales catalogue and the customer's price list, one
// lens and its options, for installations on the classic pricing.
#include <cmath>

#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "data/RecordObject.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"
#include "pricing/Price_Header.h"
#include "pricing/Price_Side.h"

namespace orv::pricing {

using platform::Array;
using platform::ArrayPtr;
using platform::Value;

namespace {

// A missing record or field reads as empty text, so a customer without a promotion list gets empty
// list numbers here.
std::string recordText(const data::RecordPtr& rec, std::string_view name) {
  if (!rec || !rec->has(name)) return {};
  const auto& v = rec->get(name);
  if (v.isText()) return v.text();
  if (v.isNumber()) return data::numberPlain(v.number());
  return {};
}

Value member(const Value& object, std::string_view name) { return platform::getMember(object, name).value; }

bool callTrue(const Value& object, std::string_view name, std::initializer_list<Value> args) {
  return platform::callMethod(object, name, args).value.logical();
}

// A member that is not an array counts as empty too, so a read that set nothing ends in the same
// error as one that found no rows.
bool emptyArrayMember(const Value& object, std::string_view name) {
  const Value v = member(object, name);
  return !v.isArray() || v.array()->empty();
}

// Index 0 is the list price and index 2 the amount that is added to nPriceSum; a net of 80 gives
// 80, 0, 80, 80, 80.
Value priceRow(double list, double net) { return Value::newArray({list, 0.0, net, net, net}); }

}  // namespace

// Prices the lens in slot 0, then each filled option slot, and returns 0 or the error number that
// is also left in the header. It stops at the first error; amounts already added to nPriceSum are
// not taken back.
int Price_Side::getPrice_Sales() {
  Price_Header& h = *oPrice;
  const bool right = cRL == "R";
  const std::string sideLabel = config::text(right ? 7004 : 7005);
  // Turns a minus cylinder into the plus form: sphere -2 with cylinder -1 becomes sphere -3 with
  // cylinder 1. A cylinder of 0 or more leaves the sphere as it is.
  const double sphere = nCylinder < 0 ? nSphere + nCylinder : nSphere;
  const double cylinder = std::fabs(nCylinder);
  // The second diameter is appended without a separator, and only when it is above 0.
  std::string diameter = platform::numberToText(nDM1, 2);
  if (nDM2 > 0) diameter += platform::numberToText(nDM2, 2);
  const Value& product = right ? h.oProductR : h.oProductL;
  const bool special = platform::allTrim(cSpecPrice) == "P";

  auto fail = [&](int number, const std::string& text) {
    h.nErrorNumb = number;
    h.cErrorText = text;
    h.cErrorSide = cRL;
    return number;
  };
  // Keeps the number and text that the price function handed back and adds just the side, unlike
  // fail, which sets all three.
  auto lookupFailed = [&] {
    h.cErrorSide = cRL;
    return static_cast<int>(h.nErrorNumb);
  };

  // Every per-component array is indexed by the code slot, so a description
  // or list can never land on another component when slots are empty.
  const std::size_t slots = aCode ? aCode->size() : 0;
  // Slots that are skipped later stay as empty values, so the arrays keep the length of aCode.
  aPrice = std::make_shared<Array>(slots);
  aDisc = std::make_shared<Array>(slots);
  aList = std::make_shared<Array>(slots);
  aProd = std::make_shared<Array>(slots);

  const std::string stdNumb = recordText(h.oPriceList, "ListNumb");
  const std::string stdCode = recordText(h.oPriceList, "ListCode");
  const std::string actNumb = recordText(h.oPriceAct, "ListNumb");
  const std::string actCode = recordText(h.oPriceAct, "ListCode");

  // The list that prices a component: the promotion list when it carries the
  // component, else the customer's standard list. Rereads from the promotion list.
  auto chooseList = [&](const Value& reader, const std::string& code, auto reread) {
    // The promotion list is taken only if there is one, the reader finds the component in the
    // lists offered, and the list it found is not the standard one. The reader was loaded with the
    // standard list before, hence the reread when the choice changes.
    Value entry = Value::newArray({stdNumb, stdCode});
    if (!h.cListAct.empty() &&
        callTrue(reader, "getPriceList", {h.cSupplier, code, Value::newArray({actNumb, h.cPriceList})}) &&
        member(reader, "cListNumb").text() != stdNumb) {
      entry = Value::newArray({actNumb, actCode});
      reread();
    }
    return entry;
  };

  // Slot 0 must hold the lens; without it the product is not read and the error below carries an
  // empty code.
  const bool hasLens = slots > 0 && (*aCode)[0].isArray() && !(*aCode)[0].array()->empty();
  const std::string lensCode = hasLens ? (*(*aCode)[0].array())[0].text() : std::string();
  // The product object belongs to the header and outlives this call, so data of an earlier lens is
  // dropped before reading.
  platform::callMethod(product, "clear");
  if (!hasLens || !callTrue(product, "read_SQL_Sales_Product", {h.cSupplier, lensCode, "B", h.cPriceList}))
    return fail(-4005, sideLabel + " " + config::text(99) + ": " + config::text(8056) + ": " + lensCode);
  (*aList)[0] = chooseList(product, lensCode, [&] {
    platform::callMethod(product, "read_SQL_Sales_Product", {h.cSupplier, lensCode, "B", actNumb});
  });
  (*aProd)[0] = member(product, "cDescr").text();
  // The price groups must come from the list chosen above, which may be the promotion list and not
  // the customer's own.
  const std::string lensList = (*(*aList)[0].array())[0].text();

  platform::callMethod(product, "get_DeliveryRanges", {h.cSupplier, lensCode, true});
  if (emptyArrayMember(product, "aRange"))
    return fail(-4006, sideLabel + " " + config::text(99) + ": " + config::text(8058) + ": " + lensCode);
  platform::callMethod(product, "get_PriceGroups", {h.cSupplier, lensCode, lensList});
  if (emptyArrayMember(product, "aPrice"))
    return fail(-4007, sideLabel + " " + config::text(99) + ": " + config::text(8057) + ": " + lensCode +
                           " " + stdCode);

  {
    // No second-cylinder groups on this path: the lookup is given none.
    Value price = 0.0, error = h.nErrorNumb, text = h.cErrorText, unused1, unused2, unused3, flag = false;
    // Arguments go by position. The ref ones are written back by the function; error and text
    // start with the header's values, so a function that leaves them alone changes nothing.
    platform::ArgList args;
    args.add(product).add(diameter).add(sphere).add(cylinder).add(nAddition).ref(unused1).add(Value());
    args.ref(flag).ref(unused2).ref(price).add(
        Value(std::static_pointer_cast<Price_Side>(shared_from_this())));
    args.ref(error).ref(text).add(sideLabel);
    const auto r = platform::functions().call("GETLENSPRICE_ARRAY", args);
    // Copied back before the result is tested, because lookupFailed returns the number from the
    // header.
    h.nErrorNumb = error.number();
    h.cErrorText = text.text();
    if (!r.ok() || !r.value.logical()) return lookupFailed();
    // With a special price the looked-up price stays at index 0 for reference and nPrice fills the
    // rest: a lookup of 100 and a special price of 60 give 100, 60, 60, 60, 60, and 60 goes into
    // the sum.
    const double p = price.number();
    (*aPrice)[0] = special ? Value::newArray({p, nPrice, nPrice, nPrice, nPrice}) : priceRow(p, p);
    if (special) (*aDisc)[0] = Value::newArray();
    h.nPriceSum += (*(*aPrice)[0].array())[2].number();
  }

  // One option object serves all option slots, so it is cleared before each read.
  const Value& option = h.oOption;
  for (std::size_t i = 1; i < slots; ++i) {
    const Value& slot = (*aCode)[i];
    // An empty slot is passed over but keeps its index, so later components do not move up.
    if (!slot.isArray() || slot.array()->empty()) continue;
    const Array& entry = *slot.array();
    const std::string code = entry[0].text();
    const Value type = entry.size() > 1 ? entry[1] : Value("");
    const std::string compText =
        platform::functions().call("GETPRODUCTCODE", {type, Value(), "TEXT"}).value.text();
    platform::callMethod(option, "clear");
    if (!callTrue(option, "read_SQL_Product", {h.cSupplier, code, Value(), h.cPriceList}))
      return fail(-4010, sideLabel + " " + compText + ": " + config::text(8056) + ": " + code);
    (*aList)[i] = chooseList(option, code, [&] {
      platform::callMethod(option, "read_SQL_Product", {h.cSupplier, code, Value(), actNumb});
    });
    (*aProd)[i] = member(option, "cDescr").text();
    // The same list number goes to the price read and to the price function, so both work on the
    // list chosen for this option.
    const std::string listNumb = (*(*aList)[i].array())[0].text();
    platform::callMethod(option, "get_Prices", {h.cSupplier, code, lensCode, listNumb});
    if (emptyArrayMember(option, "aPrice"))
      return fail(-4011,
                  sideLabel + " " + compText + ": " + config::text(8057) + ": " + code + " " + stdCode);

    Value price = 0.0, error = h.nErrorNumb, text = h.cErrorText;
    platform::ArgList args;
    args.add(option).ref(price).ref(error).ref(text).add(compText).add(sideLabel).add(listNumb);
    const auto r = platform::functions().call("GETOPTIONPRICE_ARRAY", args);
    h.nErrorNumb = error.number();
    h.cErrorText = text.text();
    if (!r.ok() || !r.value.logical()) return lookupFailed();
    // For example, an option of 15 under a special side price becomes 15, 0, 0, 0, 0 and adds 0 to
    // the sum; otherwise it adds 15.
    const double p = price.number();
    // A special price of the side covers its options.
    (*aPrice)[i] = special ? Value::newArray({p, 0.0, 0.0, 0.0, 0.0}) : priceRow(p, p);
    if (special) (*aDisc)[i] = Value::newArray();
    h.nPriceSum += (*(*aPrice)[i].array())[2].number();
  }
  return 0;
}

}  // namespace orv::pricing
