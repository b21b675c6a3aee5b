// The lens page of a new SQL installation on the test server: the shipped
// settings with SQL storage, the program's tables, the sample catalogue
// imported into them (and into the DBF catalogue the price overview reads).
// The page offers the SQL panel, its boxes narrow the lens list as on DBF,
// and a progressive of the sample is chosen and priced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LensFixture.h"
#include "catalogue/Zu6Tables.h"
#include "catalogue/zu6/Zu6Sample.h"
#include "catalogue/zu6/Zu6SqlImport.h"
#include "config/DefaultSettings.h"
#include "config/TIniFile.h"
#include "platform/Paths.h"
#include "platform/Pub.h"
#include "platform/Text.h"
#include "platform/dbf/WorkAreas.h"
#include "support/RecordingStatusWindow.h"
#include "support/TestDatabase.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "ui/Controls.h"
#include "ui/Text.h"
#include "uisupport/UiHarness.h"
#include "util/ZipArchive.h"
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

class DefaultInstallSql : public ::orv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    env = std::make_unique<test::LensEnv>();
    // The shipped settings, switched to SQL storage as the shop does it.
    for (const auto& f : config::defaults::files())
      if (!f.name.starts_with("LANG_")) env->fixture.dir.write(f.name, f.bytes);
    pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
    pub().oLensIni->SetString("MEROVANT", "DATAACCESS", "SQL");
    pub().oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pub().oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    env->fixture.dir.write("TABLE.INI", "");
    pub().oTableIni = std::make_shared<config::TIniFile>("TABLE.INI");
    pub().cPubServerType = "MYSQL";
    createSchema();
    pub().oSQLConnection = connect();
    const config::TIniFile& ini = *pub().oLensIni;
    pub().aPubSupp = ini.getArray("PRODUCT", "SUPPLIER");

    // The sample into the SQL catalogue tables.
    std::filesystem::create_directories(env->fixture.dir.path() / "IMPORT");
    std::filesystem::create_directories(env->fixture.dir.path() / "SAMPLESQL");
    std::vector<std::string> names;
    for (const auto& f : catalogue::zu6::sample::files()) {
      env->fixture.dir.write("SAMPLESQL/" + std::string(f.name), f.bytes);
      names.push_back("SAMPLESQL\\" + std::string(f.name));
    }
    ASSERT_TRUE(util::ZIPFILE(names, "sample.zip"));
    ::orv::test::RecordingStatusWindow status;
    catalogue::zu6::Zu6SqlImportOptions o;
    o.cArchive = "sample.zip";
    o.cSupplier = catalogue::zu6::sample::kSupplier;
    o.oStatus = &status;
    o.lMsg = false;
    ASSERT_TRUE(catalogue::zu6::IMP_SQL_ZU6(o));

    // The DBF catalogue a first start makes, for the price overview.
    tables::createMissingTables(ini, catalogue::zu6TableFields);
    ASSERT_TRUE(catalogue::zu6::sample::importSampleCatalogue());
    ASSERT_TRUE(tables::OPEN_DBF_TABLE(tables::startupTableList(ini), ini));
  }
  void TearDown() override {
    if (env) {
      env->lens.reset();
      env->order.reset();
      if (pub().oLensIni) tables::closeStartupTables(*pub().oLensIni);
      platform::dbf::workAreas().closeAll();
    }
    if (pub().oSQLConnection) pub().oSQLConnection->destroy();
    pub().oSQLConnection.reset();
    env.reset();
    DbTest::TearDown();
  }

  void refraction(const char* eye, const char* sphere, const char* cylinder, const char* axis,
                  const char* addition) {
    auto& p = *env->lens;
    const std::string e(eye);
    const auto field = [&](const char* name) { return ui::findControl<ui::XG_DesignSLE>(&p, name + e); };
    field("Sphere")->setData(sphere);
    field("Cylinder")->setData(cylinder);
    field("Axis")->setData(axis);
    field("Addition")->setData(addition);
  }
  // The entry of that key chosen as a user does: its action runs.
  static void choose(ui::XG_DesignComboBox* list, const std::string& key) {
    const std::vector<std::string> listed = keys(list);
    const auto at = std::find(listed.begin(), listed.end(), key);
    ASSERT_NE(at, listed.end()) << key << " in " << ::testing::PrintToString(listed);
    const int index = static_cast<int>(at - listed.begin());
    list->setCurrentIndex(index);
    emit list->activated(index);
    ::orv::test::processEvents();
  }

  // The road's refraction, a progressive as the user clicks it, PR15 with the
  // sample's coating in 70 mm on both sides: the price window's total.
  std::string pricedProgressive() {
    auto& p = *env->lens;
    env->order->cSupp = catalogue::zu6::sample::kSupplier;
    refraction("R", "-2.00", "-0.50", "90", "2.00");
    refraction("L", "-1.75", "-0.25", "85", "2.00");
    ui::XG_DesignRadioBox* progressive = p.panelBox("lProgressiv");
    ::orv::test::click(progressive);
    ::orv::test::processEvents();
    EXPECT_TRUE(progressive->getData());
    EXPECT_FALSE(p.panelBox("lSingle")->getData());
    for (ui::XG_DesignComboBox* list : {p.LensTypeR, p.LensTypeL}) {
      EXPECT_TRUE(has(keys(list), "PR15")) << ::testing::PrintToString(keys(list));
      EXPECT_FALSE(has(keys(list), "SV15"));
    }
    choose(p.LensTypeR, "PR15");
    choose(p.LensTypeL, "PR15");
    choose(p.CoatR, "AR0001");
    choose(p.CoatL, "AR0001");
    choose(p.DiamR, "7000");
    choose(p.DiamL, "7000");
    // The price window is modal: read its total once it shows, then close it.
    std::string total = "no price window";
    QTimer::singleShot(0, [&total] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PRODPRICE" && w->isVisible()) {
          total = ui::caption(ui::findControl(w, "SUM1"));
          w->deleteLater();
        }
    });
    EXPECT_TRUE(p.showPrice());
    return total;
  }

  std::unique_ptr<test::LensEnv> env;
};

TEST_F(DefaultInstallSql, TheSqlPanelsBoxesNarrowTheListAsOnDbf) {
  if (IsSkipped()) return;
  auto& p = env->page();
  EXPECT_EQ(env->logged("no panel"), 0) << ::testing::PrintToString(env->log);
  EXPECT_EQ(p.cSelection, "VQR SQL");
  auto* panel = qobject_cast<selection::SelectionPanel*>(p.oSelection.data());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->className(), "_SELECTIONVQR_SQL");
  for (const char* box : {"lSingle", "lPlastic", "lMarke", "lNetto", "lRegular"})
    EXPECT_TRUE(p.panelBox(box)->getData()) << box;

  // The same choices and lists as the standard panel of a DBF installation.
  const std::vector<std::string> right = keys(p.LensTypeR);
  for (const char* code : {"SV15", "SV16AS", "SV15PH"}) EXPECT_TRUE(has(right, code)) << code;
  EXPECT_FALSE(has(right, "PR15"));
  EXPECT_FALSE(has(right, "SVMI15"));
  EXPECT_EQ(keys(p.LensTypeL), right);
  p.panelBox("lGlass")->setData(true);
  p.fillLensInfo();
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));
  EXPECT_FALSE(has(keys(p.LensTypeR), "SV15"));
  p.panelBox("lNetto")->setData(false);
  p.fillLensInfo();
  EXPECT_FALSE(has(keys(p.LensTypeR), "SVMI15"));
  p.panelBox("lNetto")->setData(true);
  p.panelBox("lMarke")->setData(false);
  p.fillLensInfo();
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));

  // The lists come from the SQL catalogue: a lens gone from it is not offered.
  p.panelBox("lPlastic")->setData(true);
  p.panelBox("lMarke")->setData(true);
  p.fillLensInfo();
  ASSERT_TRUE(has(keys(p.LensTypeR), "SV15PH"));
  ASSERT_TRUE(db_->exec("DELETE FROM zu6_lenstype WHERE lenscode = 'SV15PH'")) << db_->diag().message;
  p.fillLensInfo();
  EXPECT_FALSE(has(keys(p.LensTypeR), "SV15PH"));
  EXPECT_TRUE(has(keys(p.LensTypeR), "SV15"));
}

TEST_F(DefaultInstallSql, AProgressiveOfTheSampleChosenAndPriced) {
  if (IsSkipped()) return;
  ASSERT_TRUE(env->page().oSelection);
  EXPECT_EQ(pricedProgressive(), "  279.00");
}

// Product check VQI: its panel with the three lists the page fills, the
// price type list narrowing the lens list, and the same progressive priced.
TEST_F(DefaultInstallSql, TheVqiPanelsListsNarrowTheListAndItsProgressiveIsPriced) {
  if (IsSkipped()) return;
  config::TIniFile& ini = *pub().oLensIni;
  ini.SetString("PRODUCT", "CHECK", "VQI");
  for (const auto& [key, value] :
       {std::pair{"ORDERTYPE01", "R;;10950"}, std::pair{"ORDERTYPE02", "C;;10951"},
        std::pair{"TYPE01", "MNS;All"}, std::pair{"TYPE02", "M;;7010"}, std::pair{"TYPE03", "N;;7012"},
        std::pair{"ORDER01", "N;;7017"}, std::pair{"ORDER02", "E;;15"}})
    ini.SetString("PRODUCT", key, value);
  auto& p = env->page();
  EXPECT_EQ(env->logged("no panel"), 0) << ::testing::PrintToString(env->log);
  EXPECT_EQ(p.cSelection, "VQI SQL");
  auto* panel = qobject_cast<selection::SelectionPanel*>(p.oSelection.data());
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->className(), "_SELECTIONVQI_SQL");
  auto* types = qobject_cast<ui::XG_DesignComboBox*>(panel->member("cType"));
  ASSERT_TRUE(types);
  EXPECT_EQ(keys(types), (std::vector<std::string>{"MNS", "M", "N"}));
  EXPECT_EQ(keys(qobject_cast<ui::XG_DesignComboBox*>(panel->member("cOrderType"))),
            (std::vector<std::string>{"R", "C"}));
  EXPECT_EQ(keys(qobject_cast<ui::XG_DesignComboBox*>(panel->member("cOrder"))),
            (std::vector<std::string>{"N", "E"}));

  // Plastic single vision first; mineral brings the net-price lens, which
  // the brand price type leaves out and the net type keeps.
  const std::vector<std::string> right = keys(p.LensTypeR);
  for (const char* code : {"SV15", "SV16AS", "SV15PH"}) EXPECT_TRUE(has(right, code)) << code;
  EXPECT_FALSE(has(right, "PR15"));
  EXPECT_FALSE(has(right, "SVMI15"));
  p.panelBox("lGlass")->setData(true);
  p.fillLensInfo();
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));
  choose(types, "M");
  EXPECT_FALSE(has(keys(p.LensTypeR), "SVMI15"));
  choose(types, "N");
  EXPECT_TRUE(has(keys(p.LensTypeR), "SVMI15"));
  choose(types, "MNS");
  p.panelBox("lPlastic")->setData(true);
  p.fillLensInfo();

  EXPECT_EQ(pricedProgressive(), "  279.00");
}

}  // namespace
}  // namespace orv::windows::order
