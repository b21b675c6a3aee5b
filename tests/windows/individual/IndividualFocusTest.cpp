// Where the focus goes: the window's first field by type, edition, shape and
// the right side, and the field of a failed individual check.
#include <gtest/gtest.h>

#include "IndividualFixture.h"
#include "order/check/Order_Check.h"
#include "ui/AppFocus.h"
#include "windows/individual/Individual.h"

namespace orv::windows::individual {
namespace {

// One row of the opening test. The three flags are the right side's box, the host's shape flag and
// the last constructor argument of Individual; rows that leave out the ini text get none.
struct Opening {
  const char* type;
  const char* edition;
  bool right, shape, aravore;
  const char* field;  // "" for the page itself
  std::string individualIni = {};
};

TEST(IndividualFocus, FirstFieldByTypeEditionShapeAndSide) {
  const Opening cases[] = {
      {"QEV", "KWE", false, false, false, "PDL"},
      {"QEV", "KWE", true, false, false, "PDR"},
      {"WU2", "KWE", true, true, false, "FACEFORM"},
      {"WU2", "ABC", true, true, false, "HSAK"},
      {"WU2", "ABC", true, false, false, "HSAK"},
      {"KI2", "ABC", true, false, true, "CAP"},
      {"KI2", "ABC", true, false, false, "READDIST"},
      {"KI4", "ABC", true, false, false, "FACEFORM"},
      {"KI2", "ABC", true, false, false, "INITIAL", "[KI2]\r\nINITIALS=YES\r\n"},
      {"DU0", "ABC", true, false, false, ""},
      {"QOS", "ABC", true, true, false, ""},
      {"QOS", "ABC", false, false, false, "PDL"},
      {"QOD", "ABC", false, true, false, "HSAKL"},
      {"XIQ", "ABC", true, true, false, "INSETR"},
      {"ZUV", "ABC", true, false, false, "INITIAL"},
  };
  for (const Opening& c : cases) {
    // The row index tells apart rows with equal type and edition, such as the two QEV rows of KWE.
    SCOPED_TRACE(std::string(c.type) + " " + c.edition + " " + std::to_string(&c - cases));
    IndividualEnv env(c.edition, c.individualIni);
    FakeOrderWindow host;
    host.right->setData(c.right);
    // The left side is on in each row, so switching the right one off moves the QEV focus from PDR
    // to PDL.
    host.left->setData(true);
    host.form->lForm = c.shape;
    host.productR = individualProduct(c.type);
    Individual w(&host, c.type, "L1", host.productR, c.aravore);
    ASSERT_TRUE(w.lValid);
    // Clearing the focus first means that the target checked below can only come from setFocus.
    ui::SETAPPFOCUS(nullptr);
    w.setFocus(true);
    // An empty field name selects the page's own widget. A misspelt name gives null, and the
    // assertion stops it from matching a focus that was never set.
    QWidget* expected = *c.field ? w.control(c.field) : w.oIndDlg.data();
    ASSERT_TRUE(expected);
    EXPECT_EQ(ui::appFocusTarget(), expected);
  }
}

// One row of the failed-check test: the code and side put into the check, and the control that has
// to receive the focus.
struct Failed {
  const char* type;
  const char* edition;
  int code;
  const char* side;
  const char* field;  // nullptr: the focus stays
};

TEST(IndividualFocus, FieldOfTheFailedCheckByCodeAndSide) {
  const Failed cases[] = {
      {"QEV", "ABC", -1401, "L", "PDL"},
      {"QEV", "ABC", -1705, "R", nullptr},
      {"KYB", "ABC", -1705, "R", "HEAD"},
      // The combined page of KWE comes before the type's own page.
      {"QEV", "KWE", -1703, "R", "FACEFORM"},
      {"KI3", "ABC", -1704, "L", "HSAL"},
      {"KI3", "ABC", -1715, "R", "DERCR"},
      {"QOD", "ABC", -1719, "R", "MID"},
      {"XAJ", "ABC", -1703, "R", nullptr},
      {"XAJ", "ABC", -1401, "R", "PDR"},
      {"KWV", "KWE", -1402, "L", "HEIGHTNULLL"},
      {"KWV", "ABC", -1402, "L", nullptr},  // the combined page has no plain height field
      {"ZUW", "ABC", -1703, "R", nullptr},
  };
  for (const Failed& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.edition + " " + std::to_string(c.code));
    // Built anew for each row, before the host and the window, so it is also destroyed after them.
    IndividualEnv env(c.edition);
    FakeOrderWindow host;
    host.productR = individualProduct(c.type);
    Individual w(&host, c.type, "L1", host.productR, false);
    ASSERT_TRUE(w.lValid);
    auto check = ::orv::order::Order_Check::create();
    // No check is run. Code and side are set by hand, so the test covers just the mapping in
    // HandleFocus.
    check->nError = c.code;
    check->cErrSide = c.side;
    // The title serves as a known starting point. Rows with a null field pass only if the focus is
    // still there afterwards, as for KWV -1402 L, which finds HEIGHTNULLL under KWE but nothing
    // under ABC.
    QWidget* before = w.control("cIndividual");
    ui::SETAPPFOCUS(before);
    w.HandleFocus(*check);
    if (c.field) {
      ASSERT_TRUE(w.control(c.field));
      EXPECT_EQ(ui::appFocusTarget(), w.control(c.field));
    } else {
      EXPECT_EQ(ui::appFocusTarget(), before);
    }
  }
}

}  // namespace
}  // namespace orv::windows::individual
