/*
 * Finds a price in the rows a product object already holds and reports a miss through an error
 * code and text. The lens lookup tries a flat price first, then picks a range for the diameter and
 * searches the price groups in three passes, from the closest match to the loosest. In each search
 * the first fitting row wins, so the stored order of the rows decides between several that fit.
 * The readers at the top replace missing members and short rows with empty values, which spares
 * the lookups any checks of shape. The registration wraps both lookups for callers by name and
 * copies their results out through pointers.
 */
#include "catalogue/PreloadedPrices.h"

#include <cmath>

#include "config/LanguageText.h"
#include "config/VQ_Language.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/FunctionRegistry.h"
#include "platform/runtime/Object.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

// The rows of an array member; none when the member is missing or no array.
Array rowsOf(const Value& object, const char* member) {
  const platform::EvalResult r = platform::getMember(object, member);
  return r.ok() && r.value.isArray() ? *r.value.array() : Array{};
}

std::string textOf(const Value& object, const char* member) {
  const platform::EvalResult r = platform::getMember(object, member);
  return r.ok() && r.value.isText() ? r.value.text() : std::string();
}

// Element i (from 1) of a row.
Value item(const Value& row, std::size_t i) {
  if (!row.isArray() || row.array()->size() < i) return Value();
  return (*row.array())[i - 1];
}

// A numeric element becomes trimmed text, so a diameter may be held as a number or as text and
// still be compared as text.
std::string itemText(const Value& row, std::size_t i) {
  const Value v = item(row, i);
  return v.isText() ? v.text()
                    : (v.isNumber() ? platform::allTrim(platform::numberToText(v.number())) : std::string());
}

double itemNumber(const Value& row, std::size_t i) {
  const Value v = item(row, i);
  return v.isNumber() ? v.number() : platform::leadingNumber(v.isText() ? v.text() : std::string());
}

// Only the first two characters count: "65/70" is compared as 65.
double twoDigits(const std::string& diameter) { return platform::leadingNumber(diameter.substr(0, 2)); }

// Does nothing without a price record, so a caller that wants no notes can pass NIL.
void note(const Value& priceSide, const char* member, const char* value) {
  if (priceSide.isObject()) platform::setMember(priceSide, member, Value(value));
}

}  // namespace

bool GETLENSPRICE_ARRAY(const Value& product, const std::string& diameter, double sphere, double cylinder,
                        const Value& cylinderGroups, double& price, const Value& priceSide, long& errorCode,
                        std::string& errorText, const std::string& side) {
  price = 0;
  const Array groups = rowsOf(product, "aPrice");
  // The flat price applies only when the 99 group is the sole one; range, sphere and cylinder are
  // then not looked at. Beside other groups, a 99 row goes through the ordinary passes below.
  if (groups.size() == 1 && twoDigits(itemText(groups[0], 2)) == 99) {
    price = itemNumber(groups[0], 6);
    note(priceSide, "cPriceDM1", "99");
    note(priceSide, "cPriceDM2", "");
    note(priceSide, "cPriceDM3", "");
    note(priceSide, "cPriceForm", "A");
    note(priceSide, "cPGSph", "99");
    note(priceSide, "cPGTor", "99");
    return true;
  }
  std::string rangeDiameter;
  // Takes the first range that is large enough, not the smallest. For diameter 68, ranges 65, 70,
  // 75 give 70, while 65, 75, 70 would give 75, so the result relies on ascending rows.
  for (const Value& range : rowsOf(product, "aRange"))
    if (twoDigits(itemText(range, 1)) >= twoDigits(diameter)) {
      rangeDiameter = itemText(range, 1);
      break;
    }
  if (rangeDiameter.empty()) {
    errorCode = -4008;
    errorText =
        side + " " + config::text(99) + ": " + config::text(8059) + ": " + textOf(product, "cLensCode");
    return false;
  }
  // Without a base cylinder group, coversBase is false for every row and the passes go by the
  // actual cylinder alone.
  const bool withBase = cylinderGroups.isArray() && !cylinderGroups.array()->empty();
  const double base = withBase ? itemNumber(cylinderGroups, 1) : 0;
  // The sphere is compared without its sign, so -4.00 and +4.00 both fit a group up to 4. The
  // cylinder is compared as passed.
  auto sphereIn = [&](const Value& row) { return std::fabs(sphere) <= itemNumber(row, 4); };
  auto covers = [&](const Value& row) { return sphereIn(row) && cylinder <= itemNumber(row, 5); };
  // Lets the base group stand in for the actual cylinder: with base 2, a group up to cylinder 2 is
  // accepted for a lens of cylinder 3, provided the sphere fits.
  auto coversBase = [&](const Value& row) { return withBase && sphereIn(row) && base <= itemNumber(row, 5); };
  auto take = [&](const Value& row) {
    price = itemNumber(row, 6);
    return true;
  };
  // Range "70/75" matches only groups of that same text by exact, but also "70/80" by prefix.
  const std::string exact = platform::allTrim(rangeDiameter);
  const std::string prefix = rangeDiameter.substr(0, 2);
  // In this pass the actual cylinder and the base count equally, so an earlier row that fits by
  // base wins over a later one that fits by cylinder.
  for (const Value& row : groups)
    if (platform::allTrim(itemText(row, 2)) == exact && (covers(row) || coversBase(row))) return take(row);
  // With only the prefix to go by, all rows are tried with the actual cylinder before the next
  // pass accepts one by base. Merging the two loops would change which price wins.
  for (const Value& row : groups)
    if (itemText(row, 2).starts_with(prefix) && covers(row)) return take(row);
  for (const Value& row : groups)
    if (itemText(row, 2).starts_with(prefix) && coversBase(row)) return take(row);
  errorCode = -4009;
  errorText = side + " Lens: No price group found";
  return false;
}

bool GETOPTIONPRICE_ARRAY(const Value& option, double& price, long& errorCode, std::string& errorText,
                          const std::string& component, const std::string& side,
                          const std::string& listNumb) {
  price = 0;
  // An empty or missing list moves on to the next member. A list with rows ends the search with
  // its first row, even if the price there is 0.
  for (const char* member : {"aPriceSpec", "aPrice"}) {
    const Array rows = rowsOf(option, member);
    if (rows.empty()) continue;
    price = itemNumber(rows[0], 1);
    return true;
  }
  errorCode = -4011;
  errorText =
      side + " " + component + ": " + config::text(8059) + " :" + textOf(option, "cCode") + " " + listNumb;
  return false;
}

void registerPreloadedPriceFunctions(platform::FunctionRegistry& r) {
  // Positions 5, 6, 8 and 9 mirror the DBF lens lookup and are not used.
  r.bind("GETLENSPRICE_ARRAY",
         [](const Value& product, const std::string& diameter, double sphere, double cylinder, const Value&,
            const Value&, const Value& groups, const Value&, const Value&, double* price,
            const Value& priceSide, double* errorCode, std::string* errorText, const std::string& side) {
           // The bound callers hold numbers as double while the lookup fills a long, hence the
           // locals in between.
           double p = 0;
           long code = 0;
           std::string text;
           const bool found = GETLENSPRICE_ARRAY(product, diameter, sphere, cylinder, groups, p, priceSide,
                                                 code, text, side);
           *price = p;
           // The price is copied out in either case and is 0 after a miss. The error variables are
           // written only on a miss, so after a success they keep whatever the caller had in them.
           if (!found) {
             *errorCode = static_cast<double>(code);
             *errorText = text;
           }
           return found;
         },
         {"oProduct",
          "cDiameter",
          "nSphere",
          "nCylinder",
          {"nAddition", 0},
          "xUnused",
          "aCylGroups",
          "xUnused2",
          "xUnused3",
          "nPrice",
          "oPriceSide",
          "nError",
          "cError",
          {"cSide", ""}});
  // The three arguments with defaults only shape the error text; leaving them out does not change
  // the price found.
  r.bind("GETOPTIONPRICE_ARRAY",
         [](const Value& option, double* price, double* errorCode, std::string* errorText,
            const std::string& component, const std::string& side, const std::string& listNumb) {
           double p = 0;
           long code = 0;
           std::string text;
           const bool found = GETOPTIONPRICE_ARRAY(option, p, code, text, component, side, listNumb);
           *price = p;
           if (!found) {
             *errorCode = static_cast<double>(code);
             *errorText = text;
           }
           return found;
         },
         {"oOption", "nPrice", "nError", "cError", {"cCompText", ""}, {"cSide", ""}, {"cListNumb", ""}});
}

}  // namespace orv::catalogue
