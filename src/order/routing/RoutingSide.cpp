/*
 * Tests one side of an order against the restrictions of one rule and tells whether they hold,
 * with the reasons for a miss going to the log. Stock, material, the numeric ranges, the addition
 * and the base curve come first and return at the first miss. The filled component slots are then
 * walked once, where a miss clears a flag and the walk goes on, and the calculation type is tested
 * last. Material and calculation type are read from the production record, the other values from
 * the side.
 */
#include "order/routing/RoutingSide.h"

#include <cmath>

#include "optics/Primitives.h"
#include "order/Order_Side.h"
#include "platform/Number.h"
#include "platform/Text.h"
#include "platform/runtime/Object.h"

namespace orv::order::routing {

using platform::allTrim;
using platform::leadingNumber;

namespace {

struct Slot {
  std::string code, type;
};

// Filled slots only; a slot without a type counts as an option.
std::vector<Slot> filledSlots(const Order_Side& side) {
  std::vector<Slot> slots;
  if (!side.aCode) return slots;
  for (const platform::Value& v : *side.aCode) {
    // Passing over empty arrays here is what allows a[0] to be read below.
    if (!v.isArray() || !v.array() || v.array()->empty()) continue;
    const platform::Array& a = *v.array();
    slots.push_back({a[0].text(), a.size() > 1 ? a[1].text() : std::string()});
  }
  return slots;
}

// A text member of the production record; anything else reads as empty.
std::string textMember(const platform::Value& object, std::string_view name) {
  const platform::EvalResult r = platform::getMember(object, name);
  return r.ok() ? r.value.text() : std::string();
}

// Bounds and values are compared in whole hundredths: a transposed sphere
// such as 0.19999999999999998 is 0.20 to the lab.
long long hundredths(double value) { return std::llround(value * 100); }

// The range must hold two entries, which the callers check first. Both bounds belong to the range:
// with "0.25" to "2.00", a value of 2.004 rounds to 200 and is inside, 2.006 rounds to 201 and is
// outside.
bool outside(double value, const std::vector<std::string>& range) {
  const long long v = hundredths(value);
  return v < hundredths(leadingNumber(range[0])) || v > hundredths(leadingNumber(range[1]));
}

}  // namespace

bool checkRoutingRulesSide(RoutingLog& log, const Order_Side& side, const platform::Value& production,
                           const SideRule& rule) {
  log.Log("check side : " + side.cRL, 5);
  auto fail = [&log](const std::string& line) {
    log.Log(line, 5);
    return false;
  };

  if (!rule.aStockRX.empty() && !inList(rule.aStockRX, allTrim(side.cStock)))
    return fail("StockRX not matching : " + side.cStock);
  if (!rule.aMaterialGroup.empty()) {
    const std::string material = textMember(production, "cMaterial");
    if (!inList(rule.aMaterialGroup, allTrim(material))) return fail("Material not matching : " + material);
  }
  // A range counts only with exactly two entries; with any other number it restricts nothing.
  if (rule.aDiameterRange.size() == 2 && outside(side.nDM1, rule.aDiameterRange))
    return fail("Diameter not matching : " + decimalText(side.nDM1));
  if (rule.aSphereRange.size() == 2 || rule.aCylinderRange.size() == 2) {
    // One conversion serves both ranges, with the sphere at index 0 and the cylinder at index 1.
    // The log lines show these converted values, not the ones stored in the side.
    const std::vector<double> plus = optics::TRANSFORMCYLINDER(side.nSphere, side.nCylinder, 0, "P");
    if (rule.aSphereRange.size() == 2 && outside(plus[0], rule.aSphereRange))
      return fail("Sphere not matching : " + decimalText(plus[0]));
    if (rule.aCylinderRange.size() == 2 && outside(plus[1], rule.aCylinderRange))
      return fail("Cylinder not matching : " + decimalText(plus[1]));
  }
  if (!rule.aAddition.empty()) {
    // Entries match as numbers, not as text: "2", "2.0" and "2.00" all become 200.
    bool found = false;
    for (const std::string& e : rule.aAddition)
      found = found || hundredths(leadingNumber(e)) == hundredths(side.nAddition);
    if (!found) return fail("Addition not matching : " + decimalText(side.nAddition));
  }
  // Any text other than "YES" or "NO", the empty one included, leaves the base curve unrestricted.
  if ((rule.cForcedBaseCurve == "YES" && !(side.nBasCurv > 0)) ||
      (rule.cForcedBaseCurve == "NO" && side.nBasCurv > 0))
    return fail("forced basecurve " + rule.cForcedBaseCurve +
                " not matching : " + decimalText(side.nBasCurv));

  // From here on a miss clears the result instead of returning, so one run can log several misses.
  bool result = true;
  int options = 0;
  const std::vector<Slot> slots = filledSlots(side);
  for (const Slot& s : slots) {
    const std::string code = allTrim(s.code);
    if (s.type == "01") {
      if (!rule.aLensCode.empty() && !inList(rule.aLensCode, code)) {
        log.Log("Lenscode not matching : " + s.code, 5);
        result = false;
      }
      if (!rule.aLensCodeExcl.empty() && inList(rule.aLensCodeExcl, code)) {
        log.Log("Lenscode exclude : " + s.code, 5);
        result = false;
      }
      // Lens slots stop here, so they never count as options and never meet the option lists.
      continue;
    }
    // Ignored slots are not counted and their codes not tested, but hasType below still finds
    // their types.
    if (s.type == "27" || inList(rule.aCompTypeIgnore, allTrim(s.type))) {
      log.Log("Comptype ignored : " + s.type, 5);
      continue;
    }
    ++options;
    if (!rule.aOptCode.empty() && !inList(rule.aOptCode, code)) {
      log.Log("Optioncode not matching : " + s.code, 5);
      result = false;
    }
    if (!rule.aOptCodeExcl.empty() && inList(rule.aOptCodeExcl, code)) {
      log.Log("Optioncode exclude : " + s.code, 5);
      result = false;
    }
  }
  // An option list asks for at least one counted option, unless it has the entry "---". With the
  // list {"A1"} and only a "01" slot, options stays 0 and the rule fails.
  if (!rule.aOptCode.empty() && !inList(rule.aOptCode, "---") && result && options == 0) {
    log.Log("no option - not matching", 5);
    result = false;
  }
  // The rule's entry is trimmed, the slot's type is compared as stored.
  auto hasType = [&slots](const std::string& entry) {
    const std::string wanted = allTrim(entry);
    for (const Slot& s : slots)
      if (s.type == wanted) return true;
    return false;
  };
  for (const std::string& entry : rule.aGnlCompType) {
    if (!hasType(entry)) {
      log.Log("Comptype missing : " + entry, 5);
      result = false;
      break;
    }
  }
  for (const std::string& entry : rule.aGnlCompTypeExcl) {
    if (hasType(entry)) {
      log.Log("Comptype exclude : " + entry, 5);
      result = false;
      break;
    }
  }

  // An empty calculation type also passes when the list has "---" or "VQR".
  if (!rule.aLDS.empty()) {
    const std::string calc = textMember(production, "cCalcType");
    const bool pass =
        inList(rule.aLDS, calc) || (calc.empty() && (inList(rule.aLDS, "---") || inList(rule.aLDS, "VQR")));
    if (!pass) return fail("LDS not matching : " + calc);
  }
  return result;
}

}  // namespace orv::order::routing
