// The supplier strip and logo by design code, edition and graphic type,
// and the option, thickness and tint rows that some designs re-arrange.
#include <gtest/gtest.h>

#include "LensPanelFixture.h"
#include "ui/Colors.h"
#include "ui/Settings.h"
#include "ui/Text.h"

namespace orv::windows::order {
namespace {

using test::at;
using test::designIni;
using test::PanelPage;
using test::visible;

// Each design, edition and graphic type must land on its row of the ladder, where the first
// matching row wins. KUY shows that the row alone does not settle the logo: it stays on row 8
// while the graphic type changes the picture's size and place.
TEST(LensSupplierStrip, TheLadderOnAPage701High) {
  struct Case {
    const char* design;
    const char* edition;
    const char* graphic;
    int row;
    // Relative to the strip, not the page. The y value centres the logo in the 160 pixels: a
    // height of 42 gives 59, and 65 gives 47.5, rounded down to 47. The x value belongs to the row
    // and is often not centred.
    ui::Pos logoAt;
    ui::Size logoSize;
  };
  // Strip height 160; half pixels go down.
  const Case cases[] = {
      {"KWE", "", "", 2, {18, 50}, {130, 60}},
      {"KWE", "YAX", "", 1, {5, 50}, {120, 60}},  // the edition wins
      {"QOD", "", "", 3, {18, 50}, {130, 60}},
      {"XUH", "", "", 4, {18, 59}, {130, 42}},
      {"YUF", "", "", 5, {25, 47}, {91, 65}},
      {"UZU", "ZEQ", "", 6, {5, 50}, {120, 60}},  // an earlier row than the edition's
      {"WUB", "", "ZUJ", 7, {10, 50}, {94, 60}},
      {"WUB", "", "", 7, {20, 47}, {82, 65}},
      {"KUY", "", "QOD", 8, {18, 50}, {130, 60}},
      {"KUY", "", "XUH", 8, {18, 59}, {130, 42}},
      {"KUY", "", "ZUJ", 8, {5, 50}, {120, 60}},
      {"ZO", "", "", 9, {5, 50}, {120, 60}},
      {"UWA", "", "VQR", 10, {10, 50}, {120, 60}},
      {"QAY", "", "", 11, {10, 55}, {130, 49}},
      {"WOX", "", "", 12, {5, 50}, {120, 60}},
      {"ABC", "ZEQ", "", 13, {5, 50}, {120, 60}},
      {"XAJ", "", "", 14, {35, 47}, {52, 65}},
      {"KIWCH", "", "", 15, {25, 50}, {83, 60}},
      {"XOK", "", "", 16, {5, 50}, {120, 60}},
      {"JQX", "", "", 17, {5, 47}, {120, 60}},  // centred for 65 while 60 high
      {"KEJ", "", "", 19, {18, 50}, {130, 60}},
      {"ABC", "", "", 20, {18, 50}, {130, 60}},
      {"", "", "", 20, {18, 50}, {130, 60}},  // an empty code is in no list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.design) + "/" + c.edition + "/" + c.graphic);
    // The edition goes into the design ini and the graphic type into a separate ini text, both
    // under [CONFIGURATION]. Without an edition the whole section is left out, while GRAPHICTYPE
    // is always written, if need be with an empty value.
    std::string extra = *c.edition ? std::string("[CONFIGURATION]\r\nTYPE=") + c.edition + "\r\n" : "";
    PanelPage t(designIni(c.design, "", extra), "",
                std::string("[CONFIGURATION]\r\nGRAPHICTYPE=") + c.graphic + "\r\n");
    auto& p = t.pageOfHeight(701);
    EXPECT_EQ(p.nStripRow, c.row);
    EXPECT_FALSE(visible(p.Logo));
    ASSERT_TRUE(p.SuppBack);
    // The strip starts at 541 and runs to the page's lower edge, so a height of 701 leaves the 160
    // pixels that the logo places are worked out from.
    EXPECT_EQ(at(p.SuppBack), (ui::Pos{1, 541}));
    EXPECT_EQ(ui::currentSize(p.SuppBack), (ui::Size{166, 160}));
    ASSERT_TRUE(p.SupplierIcon);
    EXPECT_EQ(p.SupplierIcon->parentWidget(), p.SuppBack);
    EXPECT_EQ(at(p.SupplierIcon), c.logoAt);
    EXPECT_EQ(ui::currentSize(p.SupplierIcon), c.logoSize);
  }
}

// The strip's top stays at 541, so a page 500 high would give it a height of -41. The height must
// stop at 0, and both widgets must still exist, the logo in its full size.
TEST(LensSupplierStrip, APageLowerThanTheStripGetsAnEmptyStrip) {
  PanelPage t(designIni("KWE"));
  auto& p = t.pageOfHeight(500);
  ASSERT_TRUE(p.SuppBack && p.SupplierIcon);
  EXPECT_EQ(ui::currentSize(p.SuppBack), (ui::Size{166, 0}));
  EXPECT_EQ(ui::currentSize(p.SupplierIcon), (ui::Size{130, 60}));
}

TEST(LensSupplierStrip, OfwPutsTheLogoOnThePageAndNoStrip) {
  PanelPage t(designIni("OFW"));
  auto& p = t.page();
  EXPECT_FALSE(p.SuppBack);
  ASSERT_TRUE(p.SupplierIcon);
  // With no strip to hold it, the logo is a child of the page, so its position counts from the
  // page's corner and not from a strip's.
  EXPECT_EQ(p.SupplierIcon->parentWidget(), &p);
  EXPECT_EQ(at(p.SupplierIcon), (ui::Pos{5, 550}));
}

// Both pages get the same configured background. KWE on row 2 takes it for the strip, whereas ABC
// on the last row keeps the fixed Background colour, so the setting does not reach every row.
TEST(LensSupplierStrip, StripColoursByRow) {
  const std::string shell = "[COLOR]\r\nBACKGROUND=10;20;30\r\n";
  PanelPage kwe(designIni("KWE"), "", shell);
  EXPECT_EQ(kwe.page().SuppBack->palette().color(QPalette::Window), ui::toQColor(ui::rgbColor(10, 20, 30)));
  PanelPage abc(designIni("ABC"), "", shell);
  EXPECT_EQ(abc.page().SuppBack->palette().color(QPalette::Window), ui::toQColor(ui::clr::Background));
}

TEST(LensSupplierRows, KweYufAndWubCaptionsAndSizes) {
  PanelPage kwe(designIni("KWE"));
  Lens& k = kwe.page();
  EXPECT_EQ(ui::caption(k.cEllipse1), ui::langText(114));
  EXPECT_EQ(ui::caption(k.cListe2), ui::langText(7017));
  EXPECT_EQ(ui::currentSize(k.cListe1).w, 56);
  // Edition YAX puts the page on row 1, ahead of KWE's own row 2, so the KWE captions must not
  // appear although the design code is the same.
  PanelPage yax(designIni("KWE", "", "[CONFIGURATION]\r\nTYPE=YAX\r\n"));
  EXPECT_NE(ui::caption(yax.page().cEllipse1), ui::langText(114));
  EXPECT_FALSE(visible(yax.page().cSonder));
  PanelPage yuf(designIni("YUF"));
  EXPECT_EQ(ui::currentSize(yuf.page().cCTOR), (ui::Size{120, 24}));
  PanelPage wub(designIni("WUB"), "", "[CONFIGURATION]\r\nGRAPHICTYPE=ZUJ\r\n");
  EXPECT_EQ(ui::currentSize(wub.page().cCTOL), (ui::Size{174, 24}));
  EXPECT_FALSE(visible(wub.page().lCleanR));
}

TEST(LensSupplierRows, UwaCompactsExceptWithTheConfigurablePanel) {
  PanelPage uwa(designIni("UWA"));
  EXPECT_FALSE(visible(uwa.page().lCleanL));
  // One entry under [SELECTION] is enough to switch on the configurable panel. UWA then leaves its
  // option rows alone, and lCleanL, hidden on the page above, stays in view.
  PanelPage var(designIni("UWA"), "", "[SELECTION]\r\nITEM01=1;SV;Single\r\n");
  EXPECT_TRUE(visible(var.page().lCleanL));
  PanelPage qay(designIni("QAY"));
  EXPECT_FALSE(visible(qay.page().cClean2));
}

TEST(LensSupplierRows, ZeqTakesTheUvCleanAndHardOptionsOff) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    // ADDON_MULTI has to stand before the [CONFIGURATION] header, because a key after it would
    // belong to that section. With it, the combined option cUVClean remains and lUVHardClean is
    // set; without it both are off, and the single options are hidden either way.
    PanelPage t(designIni(
        "ABC", "", std::string(multi ? "ADDON_MULTI=YES\r\n" : "") + "[CONFIGURATION]\r\nTYPE=ZEQ\r\n"));
    auto& p = t.page();
    // The option refresh of the first lens-list filling decides their enabled
    // state afresh; they stay out of sight.
    for (QWidget* c :
         {static_cast<QWidget*>(p.lUVR), static_cast<QWidget*>(p.lHardL), static_cast<QWidget*>(p.cClean1),
          static_cast<QWidget*>(p.cUV2), static_cast<QWidget*>(p.lCleanR)})
      EXPECT_FALSE(visible(c)) << c->objectName().toStdString();
    EXPECT_EQ(visible(p.cUVClean), multi);
    EXPECT_EQ(p.lUVHardClean, multi);
  }
}

TEST(LensSupplierRows, KiwThicknessRowWithItsNote) {
  // A page of design ABC supplies the normal places, so the test checks the shift of 8 pixels and
  // keeps holding if the common layout moves.
  PanelPage plain(designIni("ABC"));
  const ui::Pos edge = lens::posOf(plain.page().EdgeThR), caption = at(plain.page().cBasiskurve2);
  PanelPage t(designIni("KIWCH"));
  auto& p = t.page();
  EXPECT_EQ(lens::posOf(p.EdgeThR), (ui::Pos{edge.x, edge.y + 8}));
  EXPECT_EQ(at(p.cBasiskurve2), (ui::Pos{caption.x, caption.y + 8}));
  ASSERT_TRUE(p.oThickNote);
  EXPECT_EQ(ui::caption(p.oThickNote), "* " + ui::langText(10089));
  EXPECT_EQ(at(p.oThickNote), (ui::Pos{178, 56}));
  ASSERT_TRUE(p.oEditionPicture);
  EXPECT_EQ(at(p.oEditionPicture), (ui::Pos{178, 252}));
  // The asterisk added to the caption refers to the note, whose text starts with the same sign.
  // The two have to change together.
  EXPECT_EQ(ui::caption(p.cRanddicke1), ui::langText(24) + " *");
  EXPECT_FALSE(visible(p.cSonder));
}

TEST(LensSupplierRows, XokTintColumns) {
  PanelPage plain(designIni("ABC"));
  const ui::Pos coat = lens::posOf(plain.page().CoatR);
  // TINTPERC=YES is what the test sets to get the percentage lists. TintPercR then shares the line
  // at y 92 with the left tint list: it spans 504 to 554 and TintL starts at 696.
  PanelPage t(designIni("XOK", "XOK", "TINTPERC=YES\r\n"));
  auto& p = t.page();
  ASSERT_TRUE(p.oStatXOK1 && p.oStatXOK6);
  EXPECT_EQ(ui::caption(p.oStatXOK2), ui::langText(10294));
  EXPECT_EQ(at(p.oStatXOK6), (ui::Pos{820, 300}));
  ASSERT_TRUE(p.TintPercR);
  EXPECT_EQ(lens::posOf(p.TintPercR), (ui::Pos{504, 92}));
  EXPECT_EQ(lens::sizeOf(p.TintPercR).w, 50);
  EXPECT_EQ(lens::posOf(p.TintL), (ui::Pos{696, 92}));
  // The coating list sits 24 pixels lower than on the ABC page, measured against that page and not
  // against a fixed number.
  EXPECT_EQ(lens::posOf(p.CoatR), (ui::Pos{coat.x, coat.y + 24}));
  EXPECT_FALSE(visible(p.lHardR));
  EXPECT_FALSE(p.lUVHardClean);
}

// The lens type list and the left stock option move up by the same 24 pixels against design ABC.
// The separator is fixed instead, running from 264 to 360.
TEST(LensSupplierRows, JqxCompactOptionBlock) {
  PanelPage plain(designIni("ABC"));
  const ui::Pos type = lens::posOf(plain.page().LensTypeR), stock = at(plain.page().lStockL);
  PanelPage t(designIni("JQX"));
  auto& p = t.page();
  EXPECT_EQ(lens::posOf(p.LensTypeR), (ui::Pos{type.x, type.y - 24}));
  EXPECT_EQ(at(p.lStockL), (ui::Pos{stock.x, stock.y - 24}));
  EXPECT_EQ(ui::caption(p.cEllipse2), "Oval");
  // The caption comes back with the single byte 0x81, not a UTF-8 sequence. The hex escape ends at
  // the t, which is no hex digit; a letter from a to f there would be read into it.
  EXPECT_EQ(ui::caption(p.cEntspiegelung), "Verg\x81tung");
  EXPECT_EQ(at(p.Strich3), (ui::Pos{576, 264}));
  EXPECT_EQ(ui::currentSize(p.Strich3), (ui::Size{1, 96}));
  EXPECT_FALSE(visible(p.cUVClean));
  EXPECT_FALSE(p.lUVHardClean);
}

}  // namespace
}  // namespace orv::windows::order
