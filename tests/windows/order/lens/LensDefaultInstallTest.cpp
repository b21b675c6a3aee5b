// The lens page of a new installation: the settings a first start writes and
// the sample catalogue it imports, nothing set by hand. The page must offer
// its panel, list the sample's lenses and find a progressive for an addition.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/selection/Order_Info.h"
#include "catalogue/selection/Order_Info_Side.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "windows/selection/SelectionPanel.h"

namespace orv::windows::order {
namespace {

std::vector<std::string> keys(ui::XG_DesignComboBox* list) {
  std::vector<std::string> out;
  for (const platform::Value& k : list->aKey) out.push_back(platform::allTrim(k.text()));
  return out;
}

bool has(const std::vector<std::string>& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

class DefaultInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped settings as they stand, over what the page fixture wrote
    // (the language files it wrote are the shipped ones).
    for (const auto& f : config::defaults::files())
      if (!f.name.starts_with("LANG_")) env.fixture.dir.write(f.name, f.bytes);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    // The catalogue tables as a first start makes, fills and opens them.
    const config::TIniFile& ini = *pub().oLensIni;
    const std::vector<std::string> made = tables::createMissingTables(ini, catalogue::zu6TableFields);
    ASSERT_TRUE(std::find(made.begin(), made.end(), "LENSTYPE") != made.end());
    pub().aPubSupp = ini.getArray("PRODUCT", "SUPPLIER");
    ASSERT_TRUE(catalogue::zu6::sample::importSampleCatalogue());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(tables::startupTableList(ini), ini));
  }
  void TearDown() override {
    env.lens.reset();
    env.order.reset();
    tables::closeStartupTables(*pub().oLensIni);
    platform::dbf::workAreas().closeAll();
  }

  void refraction(const char* eye, const char* sphere, const char* cylinder, const char* axis,
                  const char* addition) {
    auto& p = *env.lens;
    const std::string e(eye);
    const auto field = [&](const char* name) { return ui::findControl<ui::XG_DesignSLE>(&p, name + e); };
    field("Sphere")->setData(sphere);
    field("Cylinder")->setData(cylinder);
    field("Axis")->setData(axis);
    field("Addition")->setData(addition);
  }

  test::LensEnv env;
};

TEST_F(DefaultInstall, TheStandardPanelOffersTheSamplesLenses) {
  auto& p = env.page();
  EXPECT_EQ(env.logged("no selection panel"), 0);
  EXPECT_EQ(p.cSelection, "VQR");
  ASSERT_TRUE(qobject_cast<selection::SelectionPanel*>(p.oSelection.data()));
  // The first state: single vision in plastic, brand and net-price lenses.
  for (const char* box : {"lSingle", "lPlastic", "lMarke", "lNetto"})
    EXPECT_TRUE(p.panelBox(box)->getData()) << box;
  EXPECT_EQ(p.oOrderDlg->selectionInfo()->oSideR->cType, "MN");
  const std::vector<std::string> right = keys(p.LensTypeR);
  for (const char* code : {"SV15", "SV16AS", "SV15PH"}) EXPECT_TRUE(has(right, code)) << code;
  EXPECT_FALSE(has(right, "PR15"));
  EXPECT_EQ(keys(p.LensTypeL), right);

  // Brand alone leaves out the net-price lens, net prices alone the brand ones.
  p.panelBox("lGlass")->setData(true);
  p.fillLensInfo();
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));
  p.panelBox("lNetto")->setData(false);
  p.fillLensInfo();
  EXPECT_FALSE(has(keys(p.LensTypeR), "SVMI15"));
  p.panelBox("lNetto")->setData(true);
  p.panelBox("lMarke")->setData(false);
  p.fillLensInfo();
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));
}

TEST_F(DefaultInstall, AProgressiveForAnAdditionInQuarterSteps) {
  auto& p = env.page();
  ASSERT_TRUE(p.panelBox("lProgressiv"));
  p.panelBox("lProgressiv")->setData(true);
  struct Case {
    const char* sphere;
    const char* cylinder;
    const char* addition;
    bool listed;
  };
  const Case cases[] = {
      {"-2.00", "-0.50", "2.00", true},  {"-1.75", "-0.25", "0.75", true}, {"+8.00", "-4.00", "3.50", true},
      {"-10.00", "-4.00", "1.25", true}, {"-2.00", "0.00", "3.75", false}, {"+8.25", "0.00", "2.00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sphere) + " " + c.cylinder + " add " + c.addition);
    refraction("R", c.sphere, c.cylinder, "90", c.addition);
    refraction("L", c.sphere, c.cylinder, "85", c.addition);
    p.fillLensInfo();
    EXPECT_EQ(has(keys(p.LensTypeR), "PR15"), c.listed);
    EXPECT_EQ(has(keys(p.LensTypeL), "PR15"), c.listed);
  }

  // The progressive of the road, in its two diameters.
  refraction("R", "-2.00", "-0.50", "90", "2.00");
  p.fillLensInfo();
  const std::vector<std::string> listed = keys(p.LensTypeR);
  const auto at = std::find(listed.begin(), listed.end(), "PR15");
  ASSERT_NE(at, listed.end());
  bool found = false;
  p.LensTypeR->setKey(p.LensTypeR->aKey[static_cast<size_t>(at - listed.begin())], &found);
  ASSERT_TRUE(found);
  p.fillDiameter("R", false);
  const std::vector<std::string> diameters = keys(p.DiamR);
  EXPECT_TRUE(has(diameters, "6500")) << ::testing::PrintToString(diameters);
  EXPECT_TRUE(has(diameters, "7000")) << ::testing::PrintToString(diameters);
}

}  // namespace
}  // namespace orv::windows::order
