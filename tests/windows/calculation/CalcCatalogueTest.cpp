// The comparison lens types and diameters from the sample catalogue, as the
// comparison page offers them for an order's two sides.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/LensProduct.h"
#include "catalogue/SampleCatalogue.h"
#include "config/DefaultSettings.h"
#include "config/VQ_Language.h"
#include "data/dbf/DBF_Table.h"
#include "order/Order_Header.h"
#include "order/Order_Side.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/RecordingMessageSink.h"
#include "tables/DbfTables.h"
#include "ui/dialogs/StatusDlg.h"
#include "uisupport/UiHarness.h"
#include "windows/calculation/Calc.h"
#include "windows/calculation/CalcPages.h"
#include "windows/calculation/Calculation.h"

namespace orv::windows::calculation {
namespace {

using platform::Value;

// One box, naming the table whose walk was cut short.
::testing::AssertionResult oneBoxNaming(const std::vector<std::string>& shown, const std::string& table) {
  if (shown.size() == 1 && shown[0].find(table) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(shown) << " do not name " << table << " once";
}

class CalcCatalogue : public test::SampleDbfCatalogue {
 protected:
  void SetUp() override {
    SampleDbfCatalogue::SetUp();
    if (HasFatalFailure()) return;
    setting("MEROVANT", "DATAACCESS", "DBASE");
    for (const auto& f : config::defaults::files())
      if (f.name == "SHELL.INI" || f.name == "LANG_en.INI" || f.name == "LANG_de.INI")
        dir_.write(f.name, f.bytes);
    pubValues->oShellIni = std::make_shared<config::TIniFile>("SHELL.INI");
    dir_.write("USER.INI", "[LANGUAGE]\nLANG_GUI=en\n");
    pubValues->oUserIni = std::make_shared<config::TIniFile>("USER.INI");
    pubValues->oLang = std::make_shared<config::VQ_Language>();
    installCalculationPages();
    calc = new Calculation(&host, nullptr, {0, 0}, {1000, 720});
    calc->create();
    host.show();
    page = dynamic_cast<Calc*>(calc->oCalcDlg.data());
    ASSERT_NE(page, nullptr);
  }
  void TearDown() override {
    Calculation::setPageBuilder({});
    delete calc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SampleDbfCatalogue::TearDown();
  }
  // A single-vision plastic order; a side's sphere of 0 leaves it unordered.
  // The window reads each side's product from the catalogue by its lens code.
  void load(double sphereR, double sphereL, const char* lens = "SV15") {
    ASSERT_TRUE(calc->LoadOrder({}, Value(order(sphereR, sphereL, lens))));
    test::click(page->lLens2->oStat);
    test::processEvents();
  }
  static std::shared_ptr<order::Order_Header> order(double sphereR, double sphereL, const char* lens) {
    auto o = order::Order_Header::create();
    o->clear();
    o->cSupplier = "LUM";
    const double spheres[] = {sphereR, sphereL};
    order::Order_Side* sides[] = {o->oSideR.get(), o->oSideL.get()};
    for (int i = 0; i < 2; ++i) {
      sides[i]->lOrder = spheres[i] != 0;
      sides[i]->nSphere = spheres[i];
      sides[i]->nDM1 = 65;
      (*sides[i]->aCode)[0] = Value::newArray({lens, "01", ""});
    }
    return o;
  }
  std::vector<std::string> keys(ui::XG_DesignComboBox* box) const {
    std::vector<std::string> out;
    for (const Value& k : box->aKey) out.push_back(platform::trimRight(k.text()));
    return out;
  }

  // Another program empties an index of the catalogue to rebuild it and
  // leaves it so: a material ticked says so in one box naming the table and
  // offers no type, none of either side half looked up.
  static void cutShort(const char* alias) {
    const data::DBF_Table& t = *tables::dbfTable(alias);
    std::filesystem::resize_file(std::filesystem::path("PRODUCT") / t.aIndName.at(0).cFile, 0);
  }
  void materialTickedBesideRebuild(const char* alias) {
    cutShort(alias);
    test::MessageRecorder boxes;
    {
      const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
      test::click(page->lGlass2);
      test::processEvents();
    }
    EXPECT_TRUE(oneBoxNaming(boxes->texts(), alias));
    for (ui::XG_DesignComboBox* box : {page->oLensTypR2, page->oLensTypL2, page->oDiameterR2})
      EXPECT_EQ(keys(box), std::vector<std::string>{""});
  }

  QWidget host;
  QPointer<Calculation> calc;
  Calc* page = nullptr;
};

TEST_F(CalcCatalogue, TypesOfTheTickedMaterialThatBothSidesOffer) {
  load(1.0, -1.0);
  EXPECT_TRUE(page->lLens2->getData());
  EXPECT_TRUE(page->lPlastic2->getData());
  const std::vector<std::string> both = keys(page->oLensTypR2);
  EXPECT_EQ(both, (std::vector<std::string>{"SV15", "SV15PH", "SV16AS", "SVTX15"}));
  EXPECT_EQ(keys(page->oLensTypL2), both);
  // The order's own lens is the one picked, with its diameter.
  EXPECT_EQ(platform::trimRight(page->oLensTypR2->getKey().text()), "SV15");
  EXPECT_EQ(page->oDiameterR2->getKey().text(), "65    ");

  // Glass offers another range.
  test::click(page->lGlass2);
  test::processEvents();
  ASSERT_TRUE(page->lGlass2->getData());
  EXPECT_EQ(keys(page->oLensTypR2), (std::vector<std::string>{"SVMI15"}));

  // A pick on the right goes to the left and into the comparison order.
  test::click(page->lPlastic2);
  test::processEvents();
  page->oLensTypR2->setKey(Value(std::string("SV16AS")));
  page->HandleType("R");
  EXPECT_EQ(platform::trimRight(page->oLensTypL2->getKey().text()), "SV16AS");
  EXPECT_EQ(platform::trimRight((*(*page->oOrderCmp->oSideL->aCode)[0].array())[0].text()), "SV16AS");
}

TEST_F(CalcCatalogue, OneSideOrderedLocksTheOther) {
  load(1.0, 0);
  EXPECT_FALSE(page->oLensTypR2->aKey.size() < 2);
  EXPECT_FALSE(page->oLensTypL2->isEnabled());
  EXPECT_FALSE(page->oDiameterL2->isEnabled());
}

// Without a ticked material the lookup would be unrestricted: only the blank
// entries are offered.
TEST_F(CalcCatalogue, NoMaterialTickedOffersNoType) {
  load(1.0, -1.0, "NOSUCH");  // no product: no material
  EXPECT_TRUE(page->lLens2->getData());
  EXPECT_FALSE(page->lPlastic2->getData());
  EXPECT_FALSE(page->lGlass2->getData());
  EXPECT_FALSE(page->lPolycarb2->getData());
  EXPECT_EQ(keys(page->oLensTypR2), std::vector<std::string>{""});
  EXPECT_EQ(keys(page->oDiameterL2), std::vector<std::string>{""});
}

TEST_F(CalcCatalogue, TheLensListItsIndexCutShortSaysSoAndOffersNoType) {
  load(1.0, -1.0);
  ASSERT_EQ(keys(page->oLensTypR2).size(), 4u);
  materialTickedBesideRebuild("LENSTYPE");
}

TEST_F(CalcCatalogue, TheRangesTheirIndexCutShortSaySoAndOfferNoType) {
  load(1.0, -1.0);
  ASSERT_EQ(keys(page->oLensTypR2).size(), 4u);
  materialTickedBesideRebuild("LENSRANGE");
}

// A lens read cut short so would be calculated wrong: a comparison lens
// picked says so, the run does not start, the order's load refuses.
TEST_F(CalcCatalogue, ALensReadItsIndexCutShortSaysSo) {
  load(1.0, -1.0);
  cutShort("LENSTYPE");
  const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
  {
    test::MessageRecorder boxes;
    page->oLensTypR2->setKey(Value(std::string("SV16AS")));
    page->HandleType("R");
    EXPECT_TRUE(oneBoxNaming(boxes->texts(), "LENSTYPE"));
  }
  {
    // The run reads the comparison lenses again: it is not started.
    test::MessageRecorder boxes;
    EXPECT_TRUE(calc->CalcOrder().isNil());
    EXPECT_TRUE(oneBoxNaming(boxes->texts(), "LENSTYPE"));
    EXPECT_TRUE(calc->findChildren<ui::StatusDlg*>().empty());
  }
  test::MessageRecorder boxes;
  EXPECT_FALSE(calc->LoadOrder({}, Value(order(1.0, -1.0, "SV15"))));
  EXPECT_TRUE(oneBoxNaming(boxes->texts(), "LENSTYPE"));
}

}  // namespace
}  // namespace orv::windows::calculation
