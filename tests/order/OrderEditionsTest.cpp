// The order area's own edition decisions, edition by edition: how the DBF
// store packs and prices an order (PRODUCT CHECK), and the lens page's
// reference captions (the code the page passes).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "config/Edition.h"
#include "order/OrderEditions.h"
#include "order/OrderTextFields.h"

namespace orv::order {
namespace {

// The three packing decisions follow the check code, not the configuration: "QOD" as the check
// turns the header packing on, as the configuration it does nothing. The code must match exactly,
// so "kiw" in small letters selects nothing.
TEST(OrderEditions, StorePackingByProductCheck) {
  struct Row {
    const char* configuration;
    const char* check;
    bool mail, aberlux, ellipseCode;
  };
  for (const Row& r : std::initializer_list<Row>{
           {"", "", false, false, false},
           {"", "XUH", true, false, false},
           {"", "QOD", false, true, false},
           {"", "KIW", false, false, true},
           {"XUH", "", false, false, false},
           {"QOD", "KWE", false, false, false},
           {"KIW", "kiw", false, false, false},
       }) {
    const config::Edition e({}, std::string(r.configuration), r.check);
    EXPECT_EQ(mailBehindRemark(e), r.mail) << r.configuration << "/" << r.check;
    EXPECT_EQ(aberluxHeaderPacking(e), r.aberlux) << r.configuration << "/" << r.check;
    EXPECT_EQ(pricesEllipseByOwnCode(e), r.ellipseCode) << r.configuration << "/" << r.check;
  }
}

// Without a special edition both captions use the same text number, and the second is told apart
// by the suffix " 1". Where an edition gives one of them the commission text, the suffix is empty.
TEST(OrderEditions, ReferenceCaptionsByEdition) {
  constexpr int kReference = 7016, kCommission = 7341;
  struct Row {
    const char* edition;
    int firstWithSecond, firstAlone, second;
    const char* secondSuffix;
  };
  // For "OXU" the first caption changes just when there is a second reference; alone it stays the
  // ordinary one. "oxu" falls back to the defaults, as the case of the letters counts.
  for (const Row& r : std::initializer_list<Row>{
           {"", kReference, kReference, kReference, " 1"},
           {"OXU", kCommission, kReference, kReference, ""},
           {"UWA", kReference, kReference, kCommission, ""},
           {"QAY", kReference, kReference, kCommission, ""},
           {"JQX", kReference, kReference, kReference, " 1"},
           {"oxu", kReference, kReference, kReference, " 1"},
       }) {
    SCOPED_TRACE(r.edition);
    EXPECT_EQ(firstReferenceCaption(r.edition, true).text, r.firstWithSecond);
    EXPECT_EQ(firstReferenceCaption(r.edition, false).text, r.firstAlone);
    EXPECT_EQ(secondReferenceCaption(r.edition).text, r.second);
    EXPECT_EQ(std::string(secondReferenceCaption(r.edition).suffix), r.secondSuffix);
  }
}

}  // namespace
}  // namespace orv::order
