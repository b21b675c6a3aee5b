// Which editions each decision production makes with an order holds for,
// one row per edition (CONFIGURATION TYPE): a code moved to the wrong
// list shows as its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "production/order/OrderEditionRules.h"

using namespace orv;
using namespace orv::production;

namespace {

// Only the second argument carries the edition code; the other two stay empty, so the rules are
// decided by that code alone.
config::Edition configured(const char* code) { return config::Edition(std::string(), std::string(code), ""); }

// Checks every row against every decision in both directions: a decision that is not named in a
// row must answer false for that edition.
TEST(OrderEditionRules, EachEditionHoldsItsOwnDecisions) {
  struct Row {
    const char* edition;
    // The names must be spelled as in the decisions table below. A misspelt one counts as not held
    // and fails once the function answers true.
    std::set<std::string> holds;
  };
  // Neighbouring codes mark how far a match reaches: KIWCH keeps the type of tints but KIW does
  // not, and JQX_2 goes with JQX while the shorter JQ does not.
  const Row rows[] = {
      {"", {}},
      {"XAF", {"noPriceCheck"}},
      {"KVB", {"noPriceCheck", "labFrameType"}},
      {"KWE", {"noPriceCheck"}},
      {"RYF", {"noPriceCheck"}},
      // Parts of the old lists count as the lists were searched.
      {"F#K", {"noPriceCheck"}},
      {"UWA", {"edgingVariant"}},
      {"QAY", {"edgingVariant"}},
      {"A#Q", {"edgingVariant"}},
      {"OXU", {"noComponentsW", "untranslatedOk"}},
      {"KIWCH", {"tintsKeepType"}},
      {"KIW", {}},
      {"ZIT", {"clientNumber"}},
      // Frames by item and the host's shape also for the editions' variants.
      {"JQX", {"framesByItem"}},
      {"JQX_2", {"framesByItem"}},
      {"JQ", {}},
      {"TUZ", {"hostShape"}},
      {"TUZW", {"hostShape"}},
  };
  using Decision = bool (*)(const config::Edition&);
  // Pairs each function with the name used in the rows. A new decision needs a line here, or its
  // name in a row is not checked at all.
  const std::pair<const char*, Decision> decisions[] = {
      {"noPriceCheck", skipsPriceCheck},          {"edgingVariant", edgingVariantByFrame},
      {"labFrameType", componentsByLabFrameType}, {"noComponentsW", noComponentsForOrderTypeW},
      {"tintsKeepType", keepsEntryTypeOfTints},   {"untranslatedOk", untranslatedComponentIsNoError},
      {"clientNumber", outsideNumberFromClient},  {"framesByItem", framesByItemNumber},
      {"hostShape", hostShapeByFrameNumber},
  };
  for (const Row& row : rows)
    for (const auto& [name, decides] : decisions)
      EXPECT_EQ(decides(configured(row.edition)), row.holds.count(name) == 1)
          << name << " for " << row.edition;
}

TEST(OrderEditionRules, TheControlTreatsEachEditionsOrdersByItsRow) {
  // The rows fill these members by position, so their order here and the order of the values below
  // must change together.
  struct Row {
    const char* edition;
    bool shape, shapeErrors, missingKeeps;
    RemarkRule remark;
    bool defaultCustomer, guw, limits, outsideInterface, edi;
  };
  using enum RemarkRule;
  // The empty edition gives the defaults. WO shares them although WOQ has settings of its own, so
  // the beginning of a code is not enough. WYK sets all three shape columns and DEQ just the
  // first, which keeps checking a shape apart from treating its faults as errors.
  const Row rows[] = {
      {"", false, false, false, BySetting, false, false, false, false, false},
      {"WYK", true, true, true, BySetting, false, false, false, false, false},
      {"DEQ", true, false, false, BySetting, false, false, false, false, false},
      {"WOQ", false, false, false, ExemptWhenReference, false, true, false, false, false},
      {"XAF", false, false, false, Exempt, true, false, true, false, false},
      {"OXU", false, false, false, Exempt, false, false, false, false, true},
      {"KWE", false, false, false, Holds, false, false, false, false, false},
      {"JIX", false, false, false, BySetting, false, false, false, true, false},
      {"WO", false, false, false, BySetting, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    // The rule is worked out once per edition and then compared member by member, each with the
    // edition in the message, so one wrong column does not hide the others.
    const ControlRule c = controlRule(configured(r.edition));
    EXPECT_EQ(c.checksShape, r.shape) << r.edition;
    EXPECT_EQ(c.shapeFaultsAreErrors, r.shapeErrors) << r.edition;
    EXPECT_EQ(c.missingShapeKeepsStatus, r.missingKeeps) << r.edition;
    EXPECT_EQ(c.remark, r.remark) << r.edition;
    EXPECT_EQ(c.defaultCustomer, r.defaultCustomer) << r.edition;
    EXPECT_EQ(c.guwUsers, r.guw) << r.edition;
    EXPECT_EQ(c.individualLimits, r.limits) << r.edition;
    EXPECT_EQ(c.holdsForOutsideInterface, r.outsideInterface) << r.edition;
    EXPECT_EQ(c.alwaysEdiControl, r.edi) << r.edition;
  }
}

}  // namespace
