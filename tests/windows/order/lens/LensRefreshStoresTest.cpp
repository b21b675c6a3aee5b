// The refresh and the refraction check on a small catalogue, once in the
// DBF tables and once in the SQL ZU6 tables of MariaDB: a panel choice fills
// both lens lists in catalogue order, and a sphere typed and left by a real
// focus move keeps, drops or clears the chosen lens of that side.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LensCatalogueFixture.h"
#include "catalogue/Zu6Tables.h"
#include "data/dbf/DBF_Table.h"
#include "data/sql/SQL_Select.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "platform/dbf/WorkAreas.h"
#include "support/RecordingMessageSink.h"
#include "support/TestDatabase.h"
#include "tables/DbfFirstStart.h"
#include "tables/DbfTables.h"
#include "uisupport/UiHarness.h"

namespace orv::windows::order {
namespace {

using test::CatalogueLens;
using test::DbfCatalogue;
using test::Fields;
using test::kLenses;
using test::lensRange;
using test::lensType;
using test::settings;

std::vector<std::string> keys(ui::XG_DesignComboBox* list) {
  std::vector<std::string> out;
  for (const platform::Value& k : list->aKey) out.push_back(platform::trimRight(k.text()));
  return out;
}

// One box, naming the table whose walk was cut short.
::testing::AssertionResult oneBoxNaming(const std::vector<std::string>& shown, const std::string& table) {
  if (shown.size() == 1 && shown[0].find(table) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(shown) << " do not name " << table << " once";
}

// The road on one store: the page is made and the catalogue filled by the caller.
void lensRoad(test::RefreshPage& r) {
  auto& p = r.page;
  r.filters->main = {"0", "", "2", "", "", ""};  // single vision, plastic
  r.filters->rangeOn = true;                     // the lists follow the lens ranges
  p.fillLensInfo();
  // In the order of the catalogue lookup, after the empty entry.
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A1", "A2"}));
  EXPECT_EQ(keys(p.LensTypeL), (std::vector<std::string>{"", "A1", "A2"}));
  EXPECT_EQ(p.LensTypeR->currentIndex(), 0);

  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  const auto typeAndLeave = [&](const char* sphere) {
    ::orv::test::focus(p.SphereR);
    ::orv::test::processEvents();
    // A right option as a product offered it: a reset product takes it back.
    p.lAddOn1R->enable();
    p.lAddOn1R->setData(true);
    p.SphereR->setData(sphere);
    ::orv::test::focus(p.CylinderR);
    ::orv::test::processEvents();
  };
  bool found = false;
  p.LensTypeR->setKey(p.LensTypeR->aKey[1], &found);
  ASSERT_TRUE(found);
  typeAndLeave("-2");  // A1 only: the choice stays, its diameters are refilled
  EXPECT_EQ(p.SphereR->getData(), "-2.00");
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A1"}));
  EXPECT_EQ(lens::keyText(p.LensTypeR).substr(0, 2), "A1");
  EXPECT_GT(p.DiamR->count(), 1);
  EXPECT_TRUE(p.lAddOn1R->isenabled());  // the product and its options stay
  EXPECT_TRUE(p.lAddOn1R->getData());

  typeAndLeave("600");  // +6.00: A2 only, the chosen A1 goes with its product
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A2"}));
  EXPECT_EQ(p.LensTypeR->currentIndex(), 0);
  // The right product is reset: its options and diameters go.
  EXPECT_FALSE(p.lAddOn1R->isenabled());
  EXPECT_FALSE(p.lAddOn1R->getData());
  EXPECT_EQ(keys(p.DiamR), (std::vector<std::string>{""}));

  typeAndLeave("-10");  // no lens: one empty entry
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{""}));
  EXPECT_FALSE(p.lAddOn1R->isenabled());
  EXPECT_FALSE(p.lAddOn1R->getData());
  // The left side was not asked.
  EXPECT_EQ(keys(p.LensTypeL), (std::vector<std::string>{"", "A1", "A2"}));
}

TEST(LensRefreshDbf, PanelChoiceAndTypedSphereOnTheDbfCatalogue) {
  test::RefreshPage r("", "", {}, true);
  DbfCatalogue catalogue(r);
  lensRoad(r);
}

// The panel's single-vision plastic lenses, the lists following the ranges.
void singleVisionPlastic(test::RefreshPage& r) {
  r.filters->main = {"0", "", "2", "", "", ""};
  r.filters->rangeOn = true;
}

// Another program empties the lens type index to rebuild it and leaves it
// so: the page says so once for both sides and lists no lens on either.
TEST(LensRefreshDbf, ALensListItsIndexCutShortSaysSoAndListsNoLens) {
  test::RefreshPage r("", "", {}, true);
  DbfCatalogue catalogue(r);
  const data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
  std::filesystem::resize_file(r.env.fixture.dir.path() / "PRODUCT" / types.aIndName.at(0).cFile, 0);
  ::orv::test::MessageRecorder boxes;
  singleVisionPlastic(r);
  {
    // The look-ups wait for the rebuild no longer than this.
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    r.page.fillLensInfo();
  }
  EXPECT_EQ(keys(r.page.LensTypeR), (std::vector<std::string>{""}));
  EXPECT_EQ(keys(r.page.LensTypeL), (std::vector<std::string>{""}));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("LENSTYPE"), std::string::npos) << boxes->texts()[0];
}

// The ranges index emptied so after the lists were filled: a sphere typed
// and left says so and leaves that side's list empty.
TEST(LensRefreshDbf, ARangeCheckItsIndexCutShortSaysSoAndListsNoLens) {
  test::RefreshPage r("", "", {}, true);
  DbfCatalogue catalogue(r);
  auto& p = r.page;
  singleVisionPlastic(r);
  p.fillLensInfo();
  ASSERT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A1", "A2"}));
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  ::orv::test::focus(p.SphereR);
  ::orv::test::processEvents();
  const data::DBF_Table& ranges = *tables::dbfTable("LENSRANGE");
  std::filesystem::resize_file(r.env.fixture.dir.path() / "PRODUCT" / ranges.aIndName.at(0).cFile, 0);
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    p.SphereR->setData("-2");
    ::orv::test::focus(p.CylinderR);
    ::orv::test::processEvents();
  }
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{""}));
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_NE(boxes->texts()[0].find("LENSRANGE"), std::string::npos) << boxes->texts()[0];
}

// The page's other lookups of the lens lists, each with the index another
// program empties after the lists were filled: the fine-step box, the
// balance box of the edition that looks the lens up again, and the elliptic
// box refilling the diameters from the ranges. Each says so in one box
// naming the table and leaves nothing half behind.
TEST(LensRefreshDbf, ALookupItsIndexCutShortSaysSoOnce) {
  struct Case {
    const char* name;
    const char* edition;
    const char* extra;                  // the page's settings
    const char* progType;               // the program's type
    const char* table;                  // whose index is emptied
    ui::XG_DesignCheckBox* Lens::*box;  // the box the user ticks
  };
  const Case cases[] = {
      {"fine step", "VAR", "125DPT=YES\r\n", "", "LENSTYPE", &Lens::lAchtel},
      {"balance", "", "", "QOD", "LENSTYPE", &Lens::lBalanceR},
      {"diameters", "", "FILLDIAMETER=YES\r\n", "", "LENSRANGE", &Lens::lEllipticR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RefreshPage r(c.edition, c.extra, {}, true, c.progType);
    DbfCatalogue catalogue(r);
    auto& p = r.page;
    singleVisionPlastic(r);
    p.fillLensInfo();
    ASSERT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A1", "A2"}));
    p.LensTypeR->setData(2);
    p.show();
    ASSERT_TRUE(::orv::test::showActive(&p));
    const data::DBF_Table& t = *tables::dbfTable(c.table);
    std::filesystem::resize_file(r.env.fixture.dir.path() / "PRODUCT" / t.aIndName.at(0).cFile, 0);
    ::orv::test::MessageRecorder boxes;
    {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      ::orv::test::click((p.*c.box)->oStat);
      ::orv::test::processEvents();
    }
    EXPECT_TRUE(oneBoxNaming(boxes->texts(), c.table));
    EXPECT_EQ(keys(c.table == std::string("LENSRANGE") ? p.DiamR : p.LensTypeR),
              (std::vector<std::string>{""}));
  }
}

// The picture of the refreshed page for the docs: ORV_LENS_REFRESH_PNG=OUT.png
// under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensRefreshDbf, PictureOfTheRefreshedPage) {
  test::RefreshPage r("", "", {}, true);
  DbfCatalogue catalogue(r);
  auto& p = r.page;
  r.filters->main = {"0", "", "2", "", "", ""};
  r.filters->rangeOn = true;
  p.SphereR->setData("-2.00");
  p.SphereL->setData("+1.50");
  p.fillLensInfo();
  EXPECT_EQ(keys(p.LensTypeR), (std::vector<std::string>{"", "A1"}));
  EXPECT_EQ(keys(p.LensTypeL), (std::vector<std::string>{"", "A1", "A2"}));
  p.LensTypeR->setData(2);
  p.LensTypeL->setData(3);
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  if (const char* out = std::getenv("ORV_LENS_REFRESH_PNG")) {
    EXPECT_TRUE(p.grab().save(QString::fromLocal8Bit(out)));
  }
}

class LensRefreshSql : public ::orv::test::DbTest {};

TEST_F(LensRefreshSql, PanelChoiceAndTypedSphereOnTheSqlCatalogue) {
  if (IsSkipped()) return;
  createSchema();
  pub().cPubServerType = "MYSQL";
  auto connection = connect();
  int sort = 0;
  for (const CatalogueLens& l : kLenses) {
    for (const Fields& f : {lensType(l, "00" + std::to_string(++sort)), lensRange(l)}) {
      const bool range = f.size() > 7;
      std::string cols, marks;
      std::vector<data::RecordValue> values;
      for (const auto& [name, value] : f) {
        cols += (cols.empty() ? "" : ",") + name;
        marks += marks.empty() ? "?" : ",?";
        values.emplace_back(value);
      }
      data::SQL_Select s(connection);
      s.executeStmt(std::string("INSERT INTO ") + (range ? "zu6_lensrange" : "zu6_lenstype") + " (" + cols +
                        ") VALUES (" + marks + ")",
                    false, values);
      ASSERT_EQ(s.nError, 0) << s.cErrorText;
    }
  }
  test::RefreshPage r("", "", {}, true);
  r.env.fixture.dir.write("MEROVANT.INI", settings("SQL"));
  pub().oLensIni = std::make_shared<config::TIniFile>("MEROVANT.INI");
  pub().oSQLConnection = connection;
  r.info().init(connection);
  r.env.order->cSupp = r.info().cSupplier = "LUM";
  lensRoad(r);
}

}  // namespace
}  // namespace orv::windows::order
