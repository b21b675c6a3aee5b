// The prismatic centration shift of the lens page: ticking moves each
// ordered side's PD and height by a quarter of the prism's components from
// the values it remembered, unticking puts them back.
#include <gtest/gtest.h>

#include <string>

#include "LensFixture.h"
#include "ui/controls/XG_DesignCheckBox.h"
#include "ui/controls/XG_DesignSLE.h"

namespace orv::windows::order {
namespace {

using test::editionIni;
using test::LensEnv;

void fields(Lens& p, const char* pd, const char* height) {
  for (ui::XG_DesignSLE* f : {p.PDR, p.PDL}) f->setData(pd);
  for (ui::XG_DesignSLE* f : {p.HeightR, p.HeightL}) f->setData(height);
  for (ui::XG_DesignSLE* f :
       {p.Prism1R, p.Base1R, p.Prism2R, p.Base2R, p.Prism1L, p.Base1L, p.Prism2L, p.Base2L})
    f->setData("");
  p.lRight->setData(true);
  p.lLeft->setData(true);
}

TEST(LensPMZ, MovesFromTheRememberedValues) {
  struct Case {
    bool right;
    const char* prism;
    const char* base;
    const char* pd;
    const char* height;
  };
  const Case cases[] = {
      {true, "2", "0", "32.5", "20.0"},    {false, "2", "0", "31.5", "20.0"},
      {true, "2", "180", "31.5", "20.0"},  {true, "2", "90", "32.0", "19.5"},
      {false, "2", "270", "32.0", "20.5"}, {true, "1", "0", "32.3", "20.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.right ? "R " : "L ") + c.prism + "/" + c.base);
    LensEnv env(editionIni("", "PMZ=YES\r\n"));
    Lens& p = env.page();
    ASSERT_TRUE(p.lPMZ);
    fields(p, "32", "20");
    (c.right ? p.Prism1R : p.Prism1L)->setData(c.prism);
    (c.right ? p.Base1R : p.Base1L)->setData(c.base);
    p.chPMZ->setData(true);
    p.checkPMZ();
    EXPECT_EQ((c.right ? p.PDR : p.PDL)->getData(), c.pd);
    EXPECT_EQ((c.right ? p.HeightR : p.HeightL)->getData(), c.height);
    EXPECT_EQ((c.right ? p.PDL : p.PDR)->getData(), "32.0");  // the other side: no prism
    // Again with the same prism: the same fields, not a second move.
    p.handlePMZ();
    EXPECT_EQ((c.right ? p.PDR : p.PDL)->getData(), c.pd);
    // Unticked: the remembered values come back.
    p.chPMZ->setData(false);
    p.checkPMZ();
    EXPECT_EQ((c.right ? p.PDR : p.PDL)->getData(), "32.0");
    EXPECT_EQ((c.right ? p.HeightR : p.HeightL)->getData(), "20.0");
    EXPECT_EQ(p.nPDR_PMZ, 0);
  }
}

TEST(LensPMZ, UntickedWithNothingRememberedLeavesTheLoadedValues) {
  LensEnv env(editionIni("", "PMZ=YES\r\n"));
  Lens& p = env.page();
  fields(p, "31.5", "22.5");
  // An order loaded ticked: nothing was remembered on this page.
  p.chPMZ->setData(false);
  p.checkPMZ();
  EXPECT_EQ(p.PDR->getData(), "31.5");
  EXPECT_EQ(p.HeightL->getData(), "22.5");
}

TEST(LensPMZ, UnorderedSideAndUntickedBoxStayAndLettersReadAsZero) {
  LensEnv env(editionIni("", "PMZ=YES\r\n"));
  Lens& p = env.page();
  fields(p, "32", "20");
  p.lLeft->setData(false);
  p.Prism1L->setData("2");
  p.Prism1R->setData("abc");
  p.chPMZ->setData(true);
  p.checkPMZ();
  EXPECT_EQ(p.PDL->getData(), "32");  // not ordered: untouched
  EXPECT_EQ(p.PDR->getData(), "32.0");
  p.chPMZ->setData(false);
  p.Prism1R->setData("2");
  p.handlePMZ();  // not ticked: nothing moves
  EXPECT_EQ(p.PDR->getData(), "32.0");
}

}  // namespace
}  // namespace orv::windows::order
