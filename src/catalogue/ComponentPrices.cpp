/*
 * Adds up the catalogue prices of the parts asked for, one lookup at a time. The lens pass runs
 * before the option pass because it finds out which sides have a cylinder beyond the base group,
 * and the option pass adds a surcharge for those. Codes whose row has no price are collected
 * beside the sums, so a caller can tell a price of 0 from a missing one.
 */
#include "catalogue/ComponentPrices.h"

#include <algorithm>
#include <cmath>

#include "catalogue/LensPrice.h"
#include "catalogue/OptionPrice.h"
#include "catalogue/ProductCodes.h"
#include "catalogue/ProductTexts.h"
#include "data/dbf/WalkWatch.h"
#include "platform/Text.h"

namespace orv::catalogue {

using platform::Array;
using platform::Value;

namespace {

// The first group (from 1) whose bound is set and reaches the value; 0 when none does.
int groupOf(const Value& bounds, double value) {
  // With bounds 2, 4, 6 a value of 3 gives group 2, and 7 gives 0. Bounds are expected in rising
  // order, as the first that fits wins.
  if (!bounds.isArray() || !bounds.array()) return 0;
  const Array& b = *bounds.array();
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].isNumber() && b[i].number() > 0 && b[i].number() >= value) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

ComponentPrices componentPrices(const ComponentPriceQuery& q) {
  const data::WalkWatch watch;
  ComponentPrices out;
  // Clamped so that a level of 0 reads the first price and 9 the sixth; at() then turns the level,
  // counted from 1, into an index.
  const size_t level = static_cast<size_t>(std::clamp(q.level, 1, 6));
  const auto at = [level](const Array& row) {
    return level <= row.size() && row[level - 1].isNumber() ? row[level - 1].number() : 0.0;
  };
  const Array cylinderGroups =
      q.cylinderGroups.isArray() && q.cylinderGroups.array() ? *q.cylinderGroups.array() : Array();
  // Whether a side's cylinder lies beyond the base group: the lens lookup tells.
  std::vector<bool> highCylinder(q.sides.size(), false);

  if (q.lenses)
    for (size_t i = 0; i < q.sides.size(); ++i) {
      const ComponentSide& s = q.sides[i];
      // A side without a chosen lens adds no lens price and keeps its highCylinder mark false, but
      // its options are still priced below.
      if (!s.lensChosen) continue;
      const std::string diameter = s.diameter.empty() ? std::string("40") : s.diameter;
      bool substituted = false, missing = false, high = false;
      Array prices, balance;
      GETLENSPRICE_DBF_ZU6(q.supplier, s.lensType, diameter, s.sphere, s.cylinder, q.addition, substituted,
                           cylinderGroups, high, prices, balance, &missing);
      // Kept for the option pass. When only options are asked for, this loop does not run and no
      // cylinder surcharge is added.
      highCylinder[i] = high;
      // The lookup leaves six zeros when it finds no price, so the sum below stays unchanged.
      if (missing) out.lenses.unpriced.push_back(s.lensType);
      out.lenses.sum += at(prices);
    }

  if (q.options)
    for (size_t i = 0; i < q.sides.size(); ++i) {
      const ComponentSide& s = q.sides[i];
      bool singleVision = true;
      std::string material = "1";
      GETPRODTEXT_ZU6(q.supplier, s.lensType, "L", singleVision, material);
      // The catalogue lookup asks whether the lens is spherical (no cylinder).
      const bool spherical = s.cylinder == 0;
      // Adds the option's price; only: when the lookup found a row.
      const auto option = [&](const std::string& code, bool onlyFound) {
        Array prices;
        bool missing = false;
        const bool found = GETOPTIONPRICE_DBF_ZU6(q.supplier, code, s.lensType, material, singleVision,
                                                  spherical, prices, &missing);
        if (missing) out.options.unpriced.push_back(code);
        if (found || !onlyFound) out.options.sum += at(prices);
      };
      if (!s.tint.empty()) option(s.tint, false);
      if (!s.coat.empty()) option(s.coat, false);
      if (s.cto) option(platform::padR(GETCTOCODE(q.supplier), 6), false);
      if (s.prism) {
        const int n = groupOf(q.prismGroups, *s.prism);
        option(n > 0 ? "P" + std::to_string(n) : std::string("P6"), true);
      }
      if (highCylinder[i]) {
        // Group 1 is the base, so the codes lag by one: with bounds 2, 4, 6 a cylinder of -3 falls
        // in group 2 and takes "Z1", one of -7 lies beyond every bound and takes "Z3".
        const int n = groupOf(q.cylinderGroups, std::fabs(s.cylinder));
        option(n > 1 ? "Z" + std::to_string(n - 1) : std::string("Z3"), true);
      }
    }

  // The frame's price is always its first one.
  if (q.frame) {
    std::string description, second;
    Array prices;
    GETFRAMEPRICE_DBF_ZU6(q.supplier, q.frame->code, description, second, prices, q.frame->replacement);
    out.frame = !prices.empty() && prices[0].isNumber() ? prices[0].number() : 0;
  }
  // Read last, since the watch was set up before the first lookup and covers them all.
  out.cutShort = watch.error();
  return out;
}

}  // namespace orv::catalogue
