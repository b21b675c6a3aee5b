/*
 * Feeds pairs of codes, one for the configuration and one for the product check, into an edition
 * and compares the catalogue decisions drawn from it with a table. Some decisions are read from
 * the record that catalogueExtras returns, the others from free functions that take the edition or
 * its configuration. Rows share nothing, so a new decision needs a column in Row, its values in
 * the table and an expectation in the loop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/LensProductEdition.h"
#include "catalogue/Zu6Dictionary.h"
#include "config/Edition.h"

namespace orv::catalogue {
namespace {

// Each decision as the product readers made it: which key they asked and
// whether a part of a list counted.
struct Row {
  const char* what;
  // The same code can count under one key and not under the other: KIW as productCheck sets four
  // flags and as configuration none, while XAJ sets filterField under either.
  const char* configuration;
  const char* productCheck;
  // The table fills these flags by position, so a column inserted in the middle shifts the values
  // after it, and a trailing one left out silently reads as false.
  bool stockRx, infoRows, exactEdges, madeToOrder, readingAddition;
  bool freeForm, filterField, tintsByText, base99None, framesByFunction, wubFrames;
};

TEST(LensProductEdition, EachEditionDecidesByItsKey) {
  const Row rows[] = {
      // what            conf   check  stkRx info  exact made  add    free  filt  text  b99   frame wub
      {"check KIW", "", "KIW", true, true, true, true, false, false, false, false, false, false, false},
      {"type KIW", "KIW", "", false, false, false, false, false, false, false, false, false, false, false},
      {"check XUH", "", "XUH", false, false, false, false, true, false, false, false, false, false, false},
      {"check UWA", "", "UWA", false, false, false, false, false, true, false, false, false, false, false},
      {"check QAY", "", "QAY", false, false, false, false, false, true, false, false, false, false, false},
      {"a part of the list", "", "A#Q", false, false, false, false, false, true, false, false, false, false,
       false},
      {"type UWA", "UWA", "", false, false, false, false, false, false, false, false, false, false, false},
      {"check XAJ", "", "XAJ", false, false, false, false, false, false, true, false, false, false, false},
      {"type XAJ", "XAJ", "", false, false, false, false, false, false, true, false, false, false, false},
      {"type KWE", "KWE", "", false, false, false, false, false, false, false, true, false, false, false},
      {"check KWE", "", "KWE", false, false, false, false, false, false, false, false, false, false, false},
      {"type JQX", "JQX", "", false, false, false, false, false, false, false, false, true, true, false},
      {"check JQX", "", "JQX", false, false, false, false, false, false, false, false, false, false, false},
      {"type WUB", "WUB", "", false, false, false, false, false, false, false, false, false, false, true},
      {"no codes", "", "", false, false, false, false, false, false, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const config::Edition e(std::nullopt, std::string(r.configuration), r.productCheck);
    const CatalogueExtras& x = catalogueExtras(e);
    EXPECT_EQ(x.stockRxFromLensCode, r.stockRx);
    EXPECT_EQ(x.stockFromInfoRows, r.infoRows);
    EXPECT_EQ(x.edgeOptionsByExactCode, r.exactEdges);
    EXPECT_EQ(x.madeToOrderByMinimumDiameter, r.madeToOrder);
    EXPECT_EQ(x.readingAdditionFromSettings, r.readingAddition);
    EXPECT_EQ(freeFormByType3(e), r.freeForm);
    EXPECT_EQ(tintsByFilterField(e), r.filterField);
    EXPECT_EQ(sortsTintsByText(e), r.tintsByText);
    EXPECT_EQ(baseCurve99MeansNone(e), r.base99None);
    EXPECT_EQ(describesFramesByFunction(e), r.framesByFunction);
    // Only the configuration is passed here, and any layout other than Wub counts as false.
    EXPECT_EQ(zu6FrameSettings("", "", e.configuration()).layout == Zu6FrameLayout::Wub, r.wubFrames);
  }
}

}  // namespace
}  // namespace orv::catalogue
