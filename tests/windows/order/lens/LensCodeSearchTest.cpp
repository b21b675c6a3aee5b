// The lens-code quick search: where its row goes and what moves for it, the
// statement sent to the server, and a typed code taken over into the sides
// of the page over the small DBF catalogue.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "LensCatalogueFixture.h"
#include "platform/Text.h"
#include "platform/dbf/DbfTypes.h"
#include "support/RecordingMessageSink.h"
#include "ui/Settings.h"
#include "uisupport/UiHarness.h"
#include "windows/order/lens/LensControls.h"

namespace orv::windows::order {
namespace {

using test::DbfCatalogue;
using test::LensEnv;
using test::RefreshPage;

ui::Pos at(Lens& p, const char* name) { return lens::posOf(ui::findControl(&p, name)); }

struct Moved {
  const char* name;
  int other;  // dy in other editions
  int kwe;    // dy in edition KWE
};
const Moved kMoved[] = {
    {"cRechts", -24, -24},       {"LensTypeR", -24, -24}, {"lAddOn3L", -24, -24},   {"cGeometrie", -20, -20},
    {"DiamGrL", -20, -20},       {"Strich10", -16, -16},  {"cRanddicke1", -16, -6}, {"BaseCurL", -16, -6},
    {"Strich1", -16, -6},        {"Remark", -12, 0},      {"cReferenz", -12, 0},    {"RemarkInt", -10, 0},
    {"lReductionprism", -10, 0}, {"CylinderR", 0, 0},     {"AxisL", 0, 0},
};

TEST(LensCodeSearch, RowMovesTheControlsBelowItByEdition) {
  for (const char* edition : {"", "KWE"}) {
    SCOPED_TRACE(edition);
    const std::string type = std::string("[CONFIGURATION]\r\nTYPE=") + edition + "\r\n";
    LensEnv plainEnv(test::editionIni("", type));
    Lens& plain = plainEnv.page();
    EXPECT_FALSE(plain.lLensSearch);
    EXPECT_EQ(plain.LensSearch, nullptr);
    LensEnv env(test::editionIni("", "SEARCHLENSCODE=YES\r\n" + type));
    Lens& p = env.page();
    ASSERT_TRUE(p.lLensSearch);
    ASSERT_NE(p.LensSearch, nullptr);
    EXPECT_FALSE(p.lLensSearchL);
    EXPECT_EQ(lens::posOf(p.LensSearch), (ui::Pos{404, 380}));
    EXPECT_EQ(lens::posOf(p.TextSearch), (ui::Pos{280, 380}));
    EXPECT_EQ(lens::posOf(p.ErrorSearch), (ui::Pos{470, 380}));
    EXPECT_EQ(ui::caption(p.TextSearch), ui::langText(10305));
    const bool kwe = std::string(edition) == "KWE";
    for (const Moved& m : kMoved) {
      SCOPED_TRACE(m.name);
      const ui::Pos before = at(plain, m.name), after = at(p, m.name);
      EXPECT_EQ(after.x, before.x);
      EXPECT_EQ(after.y - before.y, kwe ? m.kwe : m.other);
    }
    EXPECT_EQ(at(p, "Strich3"), (ui::Pos{576, 264}));
    EXPECT_EQ(lens::sizeOf(ui::findControl(&p, "Strich3")), (ui::Size{1, 96}));
    if (kwe) {
      EXPECT_EQ(lens::sizeOf(ui::findControl(&p, "Strich1")), (ui::Size{1, 60}));
    }
  }
}

TEST(LensCodeSearch, WithoutShiftingTheRowOverlapsAndALeftFieldJoins) {
  LensEnv plainEnv;
  Lens& plain = plainEnv.page();
  LensEnv env(
      test::editionIni("", "SEARCHLENSCODE=YES\r\n[SEARCHLENSCODE]\r\nSHIFTFIELD=NO\r\nSEARCHLEFT=YES\r\n"));
  Lens& p = env.page();
  ASSERT_TRUE(p.lLensSearch && p.lLensSearchL);
  EXPECT_EQ(lens::posOf(p.LensSearchL), (ui::Pos{780, 380}));
  for (const char* name : {"cRechts", "LensTypeR", "Remark", "Strich3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(at(p, name), at(plain, name));
  }
  EXPECT_EQ(lens::sizeOf(ui::findControl(&p, "Strich3")), lens::sizeOf(ui::findControl(&plain, "Strich3")));
}

TEST(LensCodeSearch, BothTintOptionsMoveTheFilterListsTwice) {
  // The percentage lists are made in edition XOK.
  LensEnv plainEnv(test::editionIni("XOK", "TINTPERC=YES\r\nTINTABSO=YES\r\n"));
  Lens& plain = plainEnv.page();
  LensEnv env(test::editionIni("XOK", "TINTPERC=YES\r\nTINTABSO=YES\r\nSEARCHLENSCODE=YES\r\n"));
  Lens& p = env.page();
  ASSERT_TRUE(p.TintFiltR && p.TintPercL);
  EXPECT_EQ(lens::posOf(p.TintFiltR).y - lens::posOf(plain.TintFiltR).y, -48);
  EXPECT_EQ(lens::posOf(p.TintPercL).y - lens::posOf(plain.TintPercL).y, -24);
  // The edition's six captions move with the header row.
  ASSERT_TRUE(p.oStatXOK1 && p.oStatXOK6);
  EXPECT_EQ(lens::posOf(p.oStatXOK6).y - lens::posOf(plain.oStatXOK6).y, -24);
}

TEST(LensCodeSearch, StatementBindsSupplierAndEscapedBeginning) {
  struct Case {
    const char* typed;
    bool active;
    const char* pattern;
  };
  for (const Case& c : {Case{"A1", true, "A1%"}, Case{"A%_", false, "A!%!_%"}, Case{"O'K", true, "O'K%"}}) {
    SCOPED_TRACE(c.typed);
    const Lens::CustomerSearch s = Lens::lensCodeSearch("LUM", c.typed, c.active, "MYSQL");
    EXPECT_EQ(s.statement.find(c.typed), std::string::npos);
    EXPECT_EQ(s.statement.find("LUM"), std::string::npos);
    EXPECT_NE(s.statement.find("FROM sales_lenstype"), std::string::npos);
    EXPECT_EQ(s.statement.find("active = '1'") != std::string::npos, c.active);
    ASSERT_EQ(s.values.size(), 2u);
    EXPECT_EQ(s.values[0], "LUM");
    EXPECT_EQ(s.values[1], c.pattern);
  }
}

// The page over the small catalogue with the search row; both lists offer
// the catalogue's single-vision lenses A1 and A2.
struct SearchPage {
  explicit SearchPage(const std::string& extra = "")
      : r("ABC", "SEARCHLENSCODE=YES\r\n" + extra, {}, true), catalogue(r, extra) {
    r.filters->main = {"0", "", "2", "", "", ""};
    r.filters->rangeOn = true;
    r.page.fillLensInfo();
    // The window's supplier as the field was made with it.
    for (ui::XG_DesignSearchSLE* f : {r.page.LensSearch, r.page.LensSearchL})
      if (f) f->cPreFix = "LUM";
  }
  // Types into the field and picks the first hit, as the user does.
  void type(ui::XG_DesignSearchSLE* field, const std::string& text) {
    field->setData(text);
    ASSERT_TRUE(field->search());
    ASSERT_FALSE(field->aSearch.empty());
    field->select(1);
    orv::test::processEvents();
  }
  std::string chosen(bool right) {
    return platform::allTrim(lens::keyText(right ? r.page.LensTypeR : r.page.LensTypeL));
  }
  RefreshPage r;
  DbfCatalogue catalogue;
};

TEST(LensCodeSearch, TypedCodeSetsBothSidesOrOnlyTheOrderedOne) {
  {
    SearchPage s;
    s.type(s.r.page.LensSearch, " a1 ");
    EXPECT_EQ(s.chosen(true), "A1");
    EXPECT_EQ(s.chosen(false), "A1");
    EXPECT_EQ(platform::allTrim(s.r.product(true).cLensCode), "A1");
    EXPECT_EQ(platform::allTrim(s.r.product(false).cLensCode), "A1");
    EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), "");
  }
  {
    SearchPage s;
    s.r.page.lRight->setData(false);
    s.type(s.r.page.LensSearch, "A2");
    EXPECT_EQ(s.chosen(true), "");
    EXPECT_EQ(s.chosen(false), "A2");
    EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), "");
  }
}

TEST(LensCodeSearch, LeftFieldSetsTheLeftSideOnly) {
  SearchPage s("[SEARCHLENSCODE]\r\nSEARCHLEFT=YES\r\n");
  ASSERT_NE(s.r.page.LensSearchL, nullptr);
  s.type(s.r.page.LensSearchL, "A2");
  EXPECT_EQ(s.chosen(false), "A2");
  EXPECT_EQ(s.chosen(true), "");
  // The right list stays empty: the message names that side.
  EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), ui::langText(7002) + ": " + ui::langText(8007));
}

TEST(LensCodeSearch, CodeTheListDoesNotOfferOrTheCatalogueLacksGivesTheMessage) {
  SearchPage s;
  // P1 is in the catalogue, but the single-vision lists leave it out.
  s.type(s.r.page.LensSearch, "P1");
  EXPECT_EQ(s.chosen(true), "");
  EXPECT_EQ(s.chosen(false), "");
  EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), ui::langText(8007));
  // A code the catalogue lacks leaves the sides as they are.
  s.r.page.LensSearch->cSelected = data::RecordValue(std::string("ZZ"));
  s.r.page.fillLensCode("R");
  EXPECT_EQ(s.chosen(true), "");
  EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), ui::langText(8007));
}

// Another program empties the lens type index to rebuild it after the
// search found the code: the pick says so in one box naming the table, sets
// neither side and does not call the code missing.
TEST(LensCodeSearch, APickWhoseReadItsIndexCutShortSaysSoAndSetsNoSide) {
  SearchPage s;
  ui::XG_DesignSearchSLE* field = s.r.page.LensSearch;
  field->setData("A1");
  ASSERT_TRUE(field->search());
  ASSERT_FALSE(field->aSearch.empty());
  const data::DBF_Table& types = *tables::dbfTable("LENSTYPE");
  std::filesystem::resize_file(s.r.env.fixture.dir.path() / "PRODUCT" / types.aIndName.at(0).cFile, 0);
  ::orv::test::MessageRecorder boxes;
  {
    const platform::dbf::LockDeadline within(std::chrono::milliseconds(500));
    field->select(1);
    orv::test::processEvents();
  }
  const std::vector<std::string> shown = boxes->texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("LENSTYPE"), std::string::npos) << shown[0];
  EXPECT_EQ(s.chosen(true), "");
  EXPECT_EQ(s.chosen(false), "");
  EXPECT_EQ(ui::caption(s.r.page.ErrorSearch), "");
}

// The picture for the docs: the row with its drop list open after "A" was
// typed; ORV_LENS_CODE_SEARCH_PNG=OUT.png under Xvfb with QT_QPA_PLATFORM=xcb.
TEST(LensCodeSearch, PictureWithTheDropListOpen) {
  SearchPage s;
  Lens& p = s.r.page;
  p.show();
  ASSERT_TRUE(::orv::test::showActive(&p));
  p.LensSearch->setData("A");
  ASSERT_TRUE(p.LensSearch->search());
  EXPECT_TRUE(p.LensSearch->listOpen());
  EXPECT_EQ(p.LensSearch->aSearch.size(), 2u);
  orv::test::processEvents();
  if (const char* out = std::getenv("ORV_LENS_CODE_SEARCH_PNG")) {
    // The screen, so the drop list (a window of its own) is in the picture.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(out)));
  }
}

}  // namespace
}  // namespace orv::windows::order
