// The printer rule conditions: a rule list entry is one condition code or
// several joined by "+" (all must hold); the first entry that holds names the
// printer id.
#include <array>
#include <string>

#include "config/SplitText.h"
#include "config/TIniFile.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "print/MemberByName.h"
#include "print/PrinterSelection.h"

namespace orv::print {

using platform::Value;

namespace {

constexpr std::string_view kWho = "VQ_checkPrintConditions";

// Holds references to the caller's values, so it must not outlive the call that fills it. The ini
// pointer may be null; code 16 alone reads it.
struct RuleInput {
  const config::TIniFile* ini;
  const Value& order;
  const Value& orderSide;
  const Value& productionSide;
  std::string_view category;
  bool recalc;
  const Value& errors;
  const Value& productCodes;
};

std::string text(const Value& object, std::string_view name) { return memberText(object, name, kWho); }
double number(const Value& object, std::string_view name) { return memberNumber(object, name, kWho); }
bool flag(const Value& object, std::string_view name) { return memberFlag(object, name, kWho); }

// An error record is {number, ...}: below 0 an error, above 0 a warning.
bool anyError(const Value& errors, int sign) {
  // Anything but an array counts as no error and no warning, so codes 02 and 03 then rest on their
  // other tests.
  if (!errors.isArray()) return false;
  for (const Value& record : *errors.array()) {
    // Records without a number in front are passed over; a number of 0 matches neither sign.
    if (!record.isArray() || record.array()->empty() || !record.array()->front().isNumber()) continue;
    const double n = record.array()->front().number();
    if (sign < 0 ? n < 0 : n > 0) return true;
  }
  return false;
}

// Compares whole values, so "SP" does not satisfy a test for "S"; codes 07 and 08 depend on that.
bool isOneOf(std::string_view value, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (platform::equalsExact(value, c)) return true;
  return false;
}

// Code 16: a product code of the side in the rule section RULE_<piece>.
bool productCodeListed(const RuleInput& in, std::string_view piece) {
  // Without a printer file there are no lists to read, so code 16 does not hold.
  if (!in.ini) return false;
  // The piece is used as written, so "16A", whose leading number is 16, reads RULE_16A. That lets
  // one rule list hold several product code rules.
  const std::string section = "RULE_" + std::string(piece);
  const std::vector<std::string> lensCodes = in.ini->getArray(section, "LENSCODE", ";");
  const std::vector<std::string> optionCodes = in.ini->getArray(section, "OPTIONCODE", ";");
  if (!in.productCodes.isArray()) return false;
  const auto listed = [](const std::vector<std::string>& list, const std::string& code) {
    for (const std::string& entry : list)
      if (platform::equalsExact(entry, code)) return true;
    return false;
  };
  for (const Value& record : *in.productCodes.array()) {
    // A record is {kind, ..., code (element 5)}; anything shorter names no code.
    if (!record.isArray() || record.array()->size() < 5) continue;
    const platform::Array& r = *record.array();
    if (!r[4].isText()) continue;
    // The record's code is trimmed before the comparison, the list entries are not trimmed here.
    const std::string code = platform::allTrim(r[4].text());
    const bool lens = r[0].isText() && platform::equalsExact(r[0].text(), "WARE");
    // A lens record is checked against LENSCODE alone when that list has entries. With an empty
    // LENSCODE it falls through to OPTIONCODE like other records.
    if (lens && !lensCodes.empty()) {
      if (listed(lensCodes, code)) return true;
    } else if (!optionCodes.empty() && listed(optionCodes, code)) {
      return true;
    }
  }
  return false;
}

using Condition = bool (*)(const RuleInput&);

// Codes 02 to 19, indexed by code; 00, 01 and the rest have none.
constexpr std::array<Condition, 20> kConditions = {
    nullptr,
    nullptr,
    /* 02 */
    [](const RuleInput& in) {
      // A negative number on the production side or the order is enough, as is an error record
      // below 0 or a recalculation.
      return number(in.productionSide, "nErrorNumb") < 0 || number(in.order, "nErrorNumb") < 0 ||
             anyError(in.errors, -1) || in.recalc;
    },
    /* 03 */
    [](const RuleInput& in) {
      // Codes 02 and 03 can hold together, since their numbers come from several sources; the
      // order of the rule list then decides.
      return number(in.productionSide, "nErrorNumb") > 0 || number(in.order, "nErrorNumb") > 0 ||
             anyError(in.errors, 1);
    },
    /* 04 */
    [](const RuleInput& in) { return !platform::isEmptyText(text(in.productionSide, "cConsumCode")); },
    /* 05 */ [](const RuleInput& in) { return flag(in.orderSide, "lCTO"); },
    /* 06 */ [](const RuleInput& in) { return !platform::isEmptyText(text(in.productionSide, "cCalcType")); },
    /* 07 */ [](const RuleInput& in) { return isOneOf(in.category, {"S"}); },
    /* 08 */ [](const RuleInput& in) { return isOneOf(in.category, {"SP"}); },
    /* 09 */ [](const RuleInput& in) { return flag(in.order, "lForm"); },
    /* 10 */ [](const RuleInput& in) { return !platform::isEmptyText(text(in.order, "cRemark")); },
    /* 11 */ [](const RuleInput& in) { return isOneOf(text(in.order, "cRecType"), {"I"}); },
    /* 12 */ [](const RuleInput& in) { return isOneOf(text(in.order, "cRecType"), {"R"}); },
    /* 13 */
    [](const RuleInput& in) {
      return isOneOf(text(in.order, "cOrdCat"), {"E", "ED"});
    },
    /* 14 */
    [](const RuleInput& in) {
      return isOneOf(in.category, {"M", "MP"});
    },
    /* 15 */
    [](const RuleInput& in) {
      // The record type is searched for inside "E#G#S", so "E", "G" and "S" match. An empty type
      // must count as not contained, or the condition would hold for orders without a type.
      return platform::containsText("E#G#S", text(in.order, "cRecType"), platform::EmptyNeedle::NotContained);
    },
    /* 16 is read with its piece as written */ nullptr,
    /* 17 */
    [](const RuleInput& in) {
      const std::string material = text(in.productionSide, "cMaterial");
      // The empty test has to come first, because material[0] is only meaningful for a text with
      // characters. The text is not trimmed, so "M" must be the very first character.
      return !platform::isEmptyText(material) && material[0] == 'M';
    },
    /* 18 */
    [](const RuleInput& in) {
      return isOneOf(in.category, {"S", "SP"}) && platform::equalsExact(text(in.orderSide, "cStock"), "R");
    },
    /* 19 */ [](const RuleInput& in) { return isOneOf(text(in.order, "cOrdType"), {"L"}); },
};

// The piece as a number written in two digits: "7", "07" and " 07" are "07".
std::string normalisedCode(std::string_view piece) {
  return platform::numberToTextZero(platform::leadingNumber(piece), 2, 0);
}

// Takes the code in both forms: the two digits choose the condition, the written piece goes to
// code 16 for its section name. Code 16 is therefore handled before the table, where its entry is
// null.
bool holds(const RuleInput& in, const std::string& code, std::string_view piece) {
  if (code == "16") return productCodeListed(in, piece);
  // Only two plain digits pass, which keeps the index between 0 and 99.
  if (code.size() != 2 || code[0] < '0' || code[0] > '9' || code[1] < '0' || code[1] > '9') return false;
  const size_t n = static_cast<size_t>(code[0] - '0') * 10 + static_cast<size_t>(code[1] - '0');
  // The size test must precede the table access: "19" gives 19 and is the last valid index, "20"
  // stops here, and "00" meets a null entry.
  return n < kConditions.size() && kConditions[n] && kConditions[n](in);
}

}  // namespace

// Tries the entries in list order and returns the id of the first one whose pieces all hold.
// SelectPrinter uses that id as part of an INI section name.
std::string VQ_checkPrintConditions(const config::TIniFile* printerIni, const std::vector<std::string>& rules,
                                    const Value& order, const Value& orderSide, const Value& productionSide,
                                    std::string_view category, bool recalc, const Value& errors,
                                    const Value& productCodes) {
  const RuleInput in{printerIni, order, orderSide, productionSide, category, recalc, errors, productCodes};
  for (const std::string& entry : rules) {
    std::string result;
    bool entryHolds = false;
    for (const std::string& piece : config::SPLITTEXT(entry, "+")) {
      const std::string code = normalisedCode(piece);
      entryHolds = holds(in, code, piece);
      // One failing piece rejects the whole entry, and the search goes on with the next.
      if (!entryHolds) {
        result.clear();
        break;
      }
      // Builds the id from two-digit codes, keeping a code 16 piece as written: the entry "7+16A"
      // grows to "+07" and then "+07+16A", returned as "07+16A".
      result += "+" + (code == "16" ? piece : code);
    }
    // Cuts the leading "+". An entry without pieces leaves entryHolds false, so substr(1) is not
    // reached with an empty result.
    if (entryHolds) return result.substr(1);
  }
  // The general printer id when no entry holds, also for an empty rule list.
  return "01";
}

}  // namespace orv::print
