/*
 * Tests one eye's values against tables of range rows and stops at the first row that fails. A row
 * supplies the value, its skip rules and where its limits are configured; runRows reads the limits
 * and builds the Failure, taking the label from Tag::resolve. parseEntry turns one configured
 * parameter entry into limits and an optional mark.
 */
#include "order/check/IndividualRules.h"

#include "catalogue/LensProduct.h"
#include "config/Settings.h"
#include "individual/Individual_Side.h"
#include "order/check/Order_Check.h"
#include "platform/Number.h"
#include "platform/Text.h"

namespace orv::order::check {

using platform::Value;

const std::string& RuleContext::type5() const {
  static const std::string none;
  return product ? product->cType5 : none;
}

std::string Tag::resolve(const RuleContext& c) const {
  if (fixed) return fixed;
  const long n =
      numberPantoscopic && c.owner.edition().captionsPantoscopicTilt() ? numberPantoscopic : number;
  return joined ? text(n) + " " + text(joined) : text(n);
}

std::optional<Failure> runRows(const std::vector<RangeRow>& rows, RuleContext& c) {
  for (const RangeRow& row : rows) {
    if (row.runs && !row.runs(c)) continue;
    if (row.custom) {
      if (auto failure = row.custom(c)) return failure;
      continue;
    }
    const double value = c.eye.*row.value;
    if ((row.skip == Skip::Zero && value == 0) || (row.skip == Skip::NotPositive && value <= 0)) continue;
    // A row without a flag counts as set, so its flagUse can neither skip nor fail it.
    const bool flagSet = !row.flag || c.eye.*row.flag;
    if (row.flagUse == FlagUse::OnlyWhenSet && !flagSet) continue;

    const config::Settings ini = row.lensIniLimits ? config::lensSettings() : config::individualSettings();
    const std::string section = row.sectionOf ? row.sectionOf(c) : row.section ? row.section : c.type;
    std::vector<double> numbers = ini.numbers(section, row.key);
    // The fallback is read only when the first section gives no numbers at all; a single number
    // there already blocks it.
    if (numbers.empty() && row.fallbackSection) numbers = ini.numbers(row.fallbackSection, row.key);
    const std::optional<Limits> limits = limitPair(numbers);
    const bool unmarked = row.flagUse == FlagUse::FailsWhenUnset && !flagSet;
    // Without two limit numbers no range is configured; an unmarked value
    // still fails, and its message then shows no range.
    if (!unmarked && (!limits || !limits->outside(value))) continue;
    std::optional<std::string_view> side;
    if (row.perEye) side = c.side;
    return Failure{row.code,
                   rangeMessage(row.tag.resolve(c), side, row.unit, limits.value_or(Limits{}), row.decimals),
                   row.perEye ? c.side : "B"};
  }
  return std::nullopt;
}

ConfiguredEntry parseEntry(const Value& entry) {
  ConfiguredEntry e;
  if (!entry.isArray() || entry.array()->empty()) return e;
  const platform::Array& pieces = *entry.array();
  // An entry with one piece is tested but has no limits. "1;5;OPT" gives limits 1 and 5 and is
  // optional; the third piece must match OPT exactly.
  e.tested = true;
  if (pieces.size() >= 2)
    e.limits = Limits{platform::leadingNumber(pieces[0].text()), platform::leadingNumber(pieces[1].text())};
  e.optional = pieces.size() >= 3 && platform::equalsExact(pieces[2].text(), "OPT");
  return e;
}

}  // namespace orv::order::check
